/*
 * Checks how spectrum text becomes a ColourResult through three entry points: LoadSpectrumFile on
 * files in a temporary folder, ReadSpectrumValueText on text in memory, and
 * TSPTankQMgr::AddFromFile, which takes measure files as well. The fixture's Load writes the
 * bytes, starts a new result_ and reads into it, so the checks that follow see that load alone.
 * Where the reason for a refusal is checked, a ReadRefusal carries its code and, for a bad line,
 * the line's number and text.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "data/files/spectrum_value_file.h"
#include "data/queues/queue_entry.h"
#include "data/queues/sp_tank_q.h"
#include "instrument/colour/import_table.h"
#include "tests/data/files/measure_file_support.h"
#include "tests/data/qstring_printing.h"

namespace orva {
namespace {

using test::WriteBytes;

// Each value is its wavelength less 300, so point i holds 80 + i: 80 at 380 nm, 480 at 780 nm. The
// values rise throughout, which puts the peak on the last point.
std::string Points401(const char* lineEnd = "\r\n") {
  std::string text;
  for (int w = 380; w <= 780; ++w) text += std::to_string(w) + "\t" + std::to_string(w - 300) + lineEnd;
  return text;
}

class SpectrumValueFile : public testing::Test {
 protected:
  // Each call overwrites the same s.txt. The write is checked with EXPECT because ASSERT needs a
  // function returning void.
  bool Load(std::string_view bytes, std::int32_t unitCode = 1) {
    const QString path = dir_.filePath(QStringLiteral("s.txt"));
    EXPECT_TRUE(WriteBytes(path, bytes));
    result_ = ColourResultCreate();
    return LoadSpectrumFile(path, *result_, 0, unitCode);
  }
  QTemporaryDir dir_;
  std::unique_ptr<ColourResult> result_;
};

TEST_F(SpectrumValueFile, ScalesTheValuesByTheUnitCode) {
  // Code 0 divides by a thousand, code 2 multiplies by a thousand, and 7 leaves values alone just
  // as 1 does. With code 2 the first point goes from 80 to 80000 and the peak from 480 to 480000.
  const std::pair<std::int32_t, float> units[] = {{1, 1.0f}, {0, 0.001f}, {2, 1000.0f}, {7, 1.0f}};
  for (const auto& [code, factor] : units) {
    ASSERT_TRUE(Load(Points401(), code)) << code;
    EXPECT_EQ(result_->mainSpectrum->end, 780.0f);
    EXPECT_FLOAT_EQ(test::PhysicalPoint(*result_, 0), 80.0f * factor) << code;
    EXPECT_FLOAT_EQ(test::PhysicalPoint(*result_, 400), 480.0f * factor) << code;
    EXPECT_FLOAT_EQ(result_->peakValue, 480.0f * factor);
    EXPECT_EQ(result_->mainSpectrum->count, 401);
    EXPECT_GT(result_->cct, 0u);  // evaluated
  }
}

TEST_F(SpectrumValueFile, SkipsTitleLinesAndReadsLineFeedFiles) {
  EXPECT_TRUE(Load("Wavelength\tValue\r\n" + Points401()));
  EXPECT_EQ(result_->mainSpectrum->count, 401);
  EXPECT_TRUE(Load(Points401("\n")));
  EXPECT_EQ(result_->mainSpectrum->count, 401);
  // Blank, comma and TAB each end the wavelength, so "381,2" is a point at 381 nm and not the
  // number 381.2. After a TAB a comma is a decimal mark instead, as the DecimalComma case shows.
  EXPECT_TRUE(Load("380 1\n381,2\n382\t3\n"));
  EXPECT_EQ(result_->mainSpectrum->count, 3);
  EXPECT_FLOAT_EQ(test::PhysicalPoint(*result_, 2), 3.0f);
}

TEST_F(SpectrumValueFile, ReadsAMeasureFileWithoutPeakKeyAsPoints) {
  // The model and serial lines are passed over like titles, and the unit text stuck to "400nm"
  // does not spoil the wavelength.
  EXPECT_TRUE(Load("Model Name\tTZ840A\r\nSerial Number\t1\r\n400nm(mW/m^2)\t0.5\r\n401nm(mW/m^2)\t1\r\n", 1));
  EXPECT_EQ(result_->mainSpectrum->count, 2);
  EXPECT_FLOAT_EQ(test::PhysicalPoint(*result_, 0), 0.5f);
}

TEST_F(SpectrumValueFile, RefusesDamagedFiles) {
  const std::string points = Points401();
  EXPECT_FALSE(Load(points.substr(0, points.size() - 2)));  // no line end after the last point
  EXPECT_FALSE(Load(points + std::string(200, 'a') + "\r\n"));
  // One character over the longest line accepted, and refused even where a title may stand.
  EXPECT_FALSE(Load(std::string(129, 'a') + "\r\n" + points));
  EXPECT_FALSE(Load("401\t1\r\n400\t1\r\n"));
  // With the falling pair above, this shows that wavelengths must rise strictly: a repeated one is
  // refused too.
  EXPECT_FALSE(Load("400\t1\r\n400\t1\r\n"));
  // 1e39 is a valid number but lies beyond the largest float, about 3.4e38.
  EXPECT_FALSE(Load("400\t1e39\r\n"));
  std::string many;
  // The inclusive bound makes one point more than kImportCapacity. Steps of 0.1 nm (i = 15 gives
  // 101.5) keep the wavelengths rising, so their order is no ground for the refusal.
  for (int i = 0; i <= kImportCapacity; ++i) many += std::to_string(100 + i / 10) + "." + std::to_string(i % 10) + "\t1\r\n";
  EXPECT_FALSE(Load(many));
  // Needs an earlier Load in this test, since result_ is null until Load creates it.
  EXPECT_FALSE(LoadSpectrumFile(dir_.filePath(QStringLiteral("missing.txt")), *result_, 0, 1));
}

TEST_F(SpectrumValueFile, AcceptsALineOf128Characters) {
  // "400", the TAB and "1." make 6 characters, and 122 zeros bring the line to exactly 128; the
  // line end is not counted.
  EXPECT_TRUE(Load("400\t1." + std::string(122, '0') + "\r\n"));
  EXPECT_EQ(result_->mainSpectrum->count, 1);
  EXPECT_EQ(result_->peakWavelength, 400.0f);
}

// A lamp's 401 lines with one line changed: its value is read as written, or the file is refused
// with the line named.
struct LampLineCase {
  const char* name;
  std::string line;  // in place of the line for 479 nm, line 100
  float value;       // read at 479 nm; NaN: refused, naming line 100 and showing it
};

class LampLine : public testing::TestWithParam<LampLineCase> {};

TEST_P(LampLine, IsReadAsWrittenOrRefusedNamingTheLine) {
  const LampLineCase& c = GetParam();
  std::string text;
  // 479 - 380 + 1 = 100 gives the line number, while the point's index is 99. The line end is
  // added here, so a case's line must not bring its own.
  for (int w = 380; w <= 780; ++w) text += (w == 479 ? c.line : std::to_string(w) + "\t" + std::to_string(w - 300)) + "\r\n";
  const std::unique_ptr<ColourResult> result = ColourResultCreate();
  const ReadRefusal why = ReadSpectrumValueText(text, *result, 0, 1);
  // NaN is unequal even to itself, so a comparison with kRefused would never hold.
  if (std::isnan(c.value)) {
    EXPECT_EQ(why.code, ReadRefusalCode::NotPoint);
    EXPECT_EQ(why.line, 100);
    EXPECT_EQ(why.text, QString::fromStdString(c.line));
    return;
  }
  ASSERT_FALSE(why.refused());
  EXPECT_EQ(result->mainSpectrum->count, 401);
  EXPECT_FLOAT_EQ(test::PhysicalPoint(*result, 99), c.value) << "at 479 nm";
}

// NaN can mark a refusal because no readable line yields it: the text "NaN" is itself refused.
constexpr float kRefused = std::numeric_limits<float>::quiet_NaN();

// The case names become part of the test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Lines, LampLine,
    testing::Values(LampLineCase{"BlankAfterTheTab", "479\t 179.25", 179.25f},
                    LampLineCase{"TrailingBlank", "479\t179.2578 ", 179.2578f},
                    LampLineCase{"DecimalComma", "479\t179,25", 179.25f},
                    LampLineCase{"NotANumber", "479\tNaN", kRefused},
                    LampLineCase{"NoValue", "479\t", kRefused},
                    LampLineCase{"TextAfterTheValue", "479\t179.25x", kRefused},
                    LampLineCase{"Infinite", "479\tinf", kRefused},
                    LampLineCase{"BadWavelength", "47x9\t179.25", kRefused}),
    [](const testing::TestParamInfo<LampLineCase>& info) { return std::string(info.param.name); });

TEST(SpectrumValueText, SaysWhyAFileWithoutAMeasurementIsRefused) {
  const std::unique_ptr<ColourResult> result = ColourResultCreate();
  EXPECT_EQ(ReadSpectrumValueText("", *result, 0, 1).code, ReadRefusalCode::NoPoint);
  EXPECT_EQ(ReadSpectrumValueText("no points at all\r\n", *result, 0, 1).code, ReadRefusalCode::NoPoint);
  const ReadRefusal noLineEnd = ReadSpectrumValueText("400\t1\r\n401\t2", *result, 0, 1);
  EXPECT_EQ(noLineEnd.code, ReadRefusalCode::NoLineEnd);
  EXPECT_EQ(noLineEnd.line, 2);
  const ReadRefusal disorder = ReadSpectrumValueText("401\t1\r\n400\t2\r\n", *result, 0, 1);
  EXPECT_EQ(disorder.code, ReadRefusalCode::WavelengthsDisorder);
  EXPECT_EQ(disorder.limit, 1001);
}

TEST_F(SpectrumValueFile, ReadsUtf16TextThroughTheWorkbookRoute) {
  const QString text = QStringLiteral("Wavelength\tValue\r\n400\t1,5\r\n401\t3\r\n");
  std::string bytes = "\xFF\xFE";
  // The length is passed because every second byte of this text is zero and would end a plain C
  // string. utf16() gives units in the host's byte order, which matches the mark above on a
  // little-endian host.
  bytes.append(reinterpret_cast<const char*>(text.utf16()), static_cast<std::size_t>(text.size()) * 2);
  ASSERT_TRUE(Load(bytes));
  EXPECT_EQ(result_->mainSpectrum->count, 2);
  EXPECT_FLOAT_EQ(test::PhysicalPoint(*result_, 0), 1.5f);
}

TEST(SpectrumQueue, LoadsMeasureFilesAndFallsBackToSpectrumFiles) {
  QTemporaryDir dir;
  const QString measure = dir.filePath(QStringLiteral("m.xls"));
  const QString spectrum = dir.filePath(QStringLiteral("s.txt"));
  ASSERT_TRUE(WriteBytes(measure, "Model Name\tTZ970G\r\nSerial Number\tS9\r\nLambdaPV\t10\r\n400\t1\r\n700\t2\r\n"));
  ASSERT_TRUE(WriteBytes(spectrum, "400\t1\r\n700\t2\r\n"));
  TSPTankQMgr queue;
  const TSPTankQItem* fromMeasure = queue.AddFromFile(measure, 1);
  ASSERT_NE(fromMeasure, nullptr);
  EXPECT_EQ(fromMeasure->model.text(), u"TZ970G");
  EXPECT_EQ(fromMeasure->extendedModel, 1);
  // The peak is the LambdaPV value, not the largest cell, which is 2.
  EXPECT_FLOAT_EQ(fromMeasure->result->peakValue, 10.0f);
  const TSPTankQItem* fromSpectrum = queue.AddFromFile(spectrum, 2);
  ASSERT_NE(fromSpectrum, nullptr);
  // The largest value, 2, times 1000 for unit code 2: the code reaches the fallback reader.
  EXPECT_FLOAT_EQ(fromSpectrum->result->peakValue, 2000.0f);
  EXPECT_EQ(queue.AddFromFile(dir.filePath(QStringLiteral("missing.xls")), 1), nullptr);
  EXPECT_EQ(queue.Entries().size(), 2u);
}

// Files a user may pick that hold no measurement: each is refused, saying why, and files nothing.
TEST(SpectrumQueue, AFileWithNothingInItIsRefusedSayingSo) {
  QTemporaryDir dir;
  const QString utf16be = QStringLiteral("380\t1\r\n381\t2\r\n");
  std::string bigEndian = "\xFE\xFF";
  // High byte first; for these ASCII characters it is zero.
  for (const QChar c : utf16be) bigEndian += {'\0', static_cast<char>(c.unicode())};
  const std::pair<const char*, std::string> files[] = {
      {"empty.xls", ""}, {"mark.txt", "\xFF\xFE"}, {"big-endian.txt", bigEndian}, {"title.txt", "Wavelength\tValue\r\n"}};
  // One queue serves all the files, so the final check on Entries covers every refusal.
  TSPTankQMgr queue;
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    const QString path = dir.filePath(QString::fromLatin1(name));
    ASSERT_TRUE(WriteBytes(path, bytes));
    // Declared anew for each file, so a code left by the one before cannot satisfy the check.
    ReadRefusal why;
    EXPECT_EQ(queue.AddFromFile(path, 1, &why), nullptr);
    EXPECT_EQ(why.code, ReadRefusalCode::NoPoint);
  }
  ReadRefusal why;
  EXPECT_EQ(queue.AddFromFile(QStringLiteral(ORVA_FIXTURES_DIR "/workbooks/offset.xlsx"), 1, &why), nullptr);
  EXPECT_EQ(why.code, ReadRefusalCode::NoPoint);
  EXPECT_TRUE(queue.Entries().empty());
}

}  // namespace
}  // namespace orva
