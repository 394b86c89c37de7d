/*
 * Checks what a save of a transmittance table writes, byte by byte where the format matters, and
 * what a load makes of it. Most tests save generated rows and load them again; the damaged and
 * hand-made tables are written directly as text. A load divides each row by its own peak, so the
 * expected values are the saved ones over that peak. A refused save must leave the earlier file as
 * it was, and a refused load the caller's table. The word search and the number text are tested
 * separately at the end.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <string>
#include <vector>

#include "data/files/file_bytes.h"
#include "data/files/general_float_text.h"
#include "data/files/transmit_table_file.h"

namespace orva {
namespace {

struct Rows {
  std::vector<float> reference;
  std::vector<float> sample;
  std::vector<float> ratio;
};

// From seven values on, the peaks are known without a search: 2 + 6 * 0.25 = 3.5 for the reference
// and 1 + 4 * 0.125 = 1.5 for the sample. The tests below divide by these numbers.
Rows MakeRows(int count) {
  Rows rows;
  for (int i = 0; i < count; ++i) {
    rows.reference.push_back(2.0f + static_cast<float>(i % 7) * 0.25f);
    rows.sample.push_back(1.0f + static_cast<float>(i % 5) * 0.125f);
    rows.ratio.push_back(rows.sample.back() / rows.reference.back());
  }
  return rows;
}

// The file's text without its byte-order mark, one char per UTF-16 code unit of ASCII.
std::string AsciiOfUtf16(const std::string& bytes) {
  std::string text;
  // Keeps the low byte of each unit and drops the high one, which loses nothing only while the
  // text is ASCII. Starting at 2 skips the mark.
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) text.push_back(bytes[i]);
  return text;
}

// A failed ASSERT here leaves only this helper; the calling test goes on and fails later at its
// load.
void WriteUtf16(const QString& path, const QString& text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("\xFF\xFE", 2);
  file.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// Each test gets its own fixture and so its own empty folder, which is removed with it; the tests
// can all use the name t.xls.
class TransmitTableFile : public testing::Test {
 protected:
  QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
  QTemporaryDir dir_;
};

TEST_F(TransmitTableFile, WritesUtf16WithItsMarkATabAfterEveryCellAndLineFeeds) {
  const Rows rows = MakeRows(401);
  ASSERT_TRUE(SaveTransmitFile(Path("t.xls"), rows.reference, rows.sample, rows.ratio, u"memo text", 380, 780,
                               NumberSeparators{}));
  const std::string bytes = *ReadFileBytes(Path("t.xls"));
  ASSERT_TRUE(bytes.starts_with("\xFF\xFE"));
  // The high byte of the first letter, which is zero for ASCII and comes second in little-endian
  // order.
  EXPECT_EQ(bytes[3], '\0');  // little-endian code units
  const std::string text = AsciiOfUtf16(bytes);
  EXPECT_EQ(text.find('\r'), std::string::npos);
  std::vector<std::string> lines;
  std::size_t begin = 0;
  // Collects only lines closed by a line feed, four in all; begin is left at the memo, which has
  // none.
  for (std::size_t end; (end = text.find('\n', begin)) != std::string::npos; begin = end + 1) {
    lines.push_back(text.substr(begin, end - begin));
  }
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(text.substr(begin), "memo text");
  EXPECT_TRUE(lines[0].starts_with("Wavelength(nm)\t380nm(mW/m^2)\t381nm(mW/m^2)\t"));
  EXPECT_TRUE(lines[0].ends_with("\t780nm(mW/m^2)\t"));
  EXPECT_TRUE(lines[1].starts_with("A\t2\t2.25\t2.5\t"));
  EXPECT_TRUE(lines[3].starts_with("Ratio\t0.5\t"));
  for (const std::string& line : lines) {
    // One tab after the name and one after each of the 401 values, the last included: 402.
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 402) << line.substr(0, 20);
    EXPECT_TRUE(line.ends_with('\t'));
  }
}

TEST_F(TransmitTableFile, RoundTripGivesTheRowsDividedByTheirPeaks) {
  const Rows rows = MakeRows(401);
  // Written with a decimal comma, which the load has to recognise by itself. The memo contains "A"
  // and "B" as whole words, which must not be taken for the rows.
  ASSERT_TRUE(SaveTransmitFile(Path("t.xls"), rows.reference, rows.sample, rows.ratio, u"A B memo", 380, 780,
                               NumberSeparators{',', '.'}));
  TransmitTable table;
  table.end = 123;
  ASSERT_TRUE(LoadTransmitFile(Path("t.xls"), table));
  EXPECT_EQ(table.start, 380);
  EXPECT_EQ(table.end, 780);
  EXPECT_FLOAT_EQ(table.referencePeak, 3.5f);
  EXPECT_FLOAT_EQ(table.samplePeak, 1.5f);
  for (int i = 0; i < 401; ++i) {
    EXPECT_FLOAT_EQ(table.reference[i], rows.reference[static_cast<std::size_t>(i)] / 3.5f) << i;
    EXPECT_FLOAT_EQ(table.sample[i], rows.sample[static_cast<std::size_t>(i)] / 1.5f) << i;
  }
  EXPECT_EQ(table.ratio[0], 0.0f);  // the ratio row is not read
}

TEST_F(TransmitTableFile, TheEndIsTheLargestMeterEndTheTableHolds) {
  const Rows rows = MakeRows(451);
  // 380 to 770 nm needs 391 values, and the longer rows are accepted. The file goes on to 770, but
  // the end becomes 760, the largest meter end within it.
  ASSERT_TRUE(SaveTransmitFile(Path("t.xls"), rows.reference, rows.sample, rows.ratio, u"", 380, 770, {}));
  TransmitTable table;
  table.end = 700;
  ASSERT_TRUE(LoadTransmitFile(Path("t.xls"), table));
  EXPECT_EQ(table.start, 380);
  EXPECT_EQ(table.end, 760);
  // Index 380 is 380 + 380 = 760 nm, the last wavelength inside the end that was chosen.
  EXPECT_FLOAT_EQ(table.reference[380], rows.reference[380] / 3.5f);

  ASSERT_TRUE(SaveTransmitFile(Path("t.xls"), rows.reference, rows.sample, rows.ratio, u"", 761, 770, {}));
  table.end = 765;
  ASSERT_TRUE(LoadTransmitFile(Path("t.xls"), table));
  EXPECT_EQ(table.start, 761);
  EXPECT_EQ(table.end, 765);  // none of the three: the previous end stays
}

TEST_F(TransmitTableFile, SaveRefusesBadRangesAndShortRowsAndKeepsTheOldFile) {
  // 1101 values are just what -300 to 800 nm would need, so that save is refused for its range and
  // not for short rows.
  const Rows rows = MakeRows(1101);
  ASSERT_TRUE(SaveTransmitFile(Path("t.xls"), rows.reference, rows.sample, rows.ratio, u"old", 380, 780, {}));
  const std::string before = *ReadFileBytes(Path("t.xls"));
  EXPECT_FALSE(SaveTransmitFile(Path("t.xls"), rows.reference, rows.sample, rows.ratio, u"", -300, 800, {}));
  EXPECT_FALSE(SaveTransmitFile(Path("t.xls"), rows.reference, rows.sample, rows.ratio, u"", 780, 380, {}));
  // 100 values against the 401 that 380 to 780 nm needs.
  const Rows shorter = MakeRows(100);
  EXPECT_FALSE(SaveTransmitFile(Path("t.xls"), shorter.reference, shorter.sample, shorter.ratio, u"", 380, 780, {}));
  EXPECT_FALSE(SaveTransmitFile(dir_.filePath(QStringLiteral("no/such/folder/t.xls")), rows.reference, rows.sample,
                                rows.ratio, u"", 380, 780, {}));
  EXPECT_EQ(*ReadFileBytes(Path("t.xls")), before);
}

struct DamagedCase {
  const char* name;
  const char16_t* text;
};

class DamagedTransmitTable : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedTransmitTable, IsRefusedWithTheTableUnchanged) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("t.xls"));
  WriteUtf16(path, QString::fromUtf16(GetParam().text));
  // Marks the table with values that none of the damaged texts would give, so even a partial write
  // before the refusal shows.
  TransmitTable table;
  table.start = 1;
  table.end = 2;
  table.reference[0] = 9.0f;
  EXPECT_FALSE(LoadTransmitFile(path, table));
  EXPECT_EQ(table.start, 1);
  EXPECT_EQ(table.end, 2);
  EXPECT_EQ(table.reference[0], 9.0f);
}

// The ranges at the end of the list fail in different ways: -300 to 800 nm covers 1101 points, 790
// lies above 780, and 99999999999999 does not fit a 32-bit integer.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedTransmitTable,
    testing::Values(
        DamagedCase{"NoWavelengthWord", u"A\t1\t\nB\t1\t\n"},
        // Two values where three are due: the "B" of the next row is never read as a number.
        DamagedCase{"ShortRow", u"Wavelength(nm)\t758nm(mW/m^2)\t759nm(mW/m^2)\t760nm(mW/m^2)\t\nA\t1\t2\t\nB\t1\t2\t3\t\n"},
        DamagedCase{"NoSampleRow", u"Wavelength(nm)\t759nm(mW/m^2)\t760nm(mW/m^2)\t\nA\t1\t2\t\n"},
        DamagedCase{"SpanWiderThanTheRows", u"Wavelength(nm)\t-300nm(mW/m^2)\t800nm(mW/m^2)\t\nA\t1\t\nB\t1\t\n"},
        DamagedCase{"StartAboveEnd", u"Wavelength(nm)\t790nm(mW/m^2)\t780nm(mW/m^2)\t\nA\t1\t\nB\t1\t\n"},
        DamagedCase{"HugeStart", u"Wavelength(nm)\t99999999999999nm\t760nm(mW/m^2)\t\nA\t1\t\nB\t1\t\n"}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

// With a peak of 0 the row stays 0 instead of becoming NaN. The second row shows that the peak is
// the largest value: -1 and 2 give 2, and -1 is stored as -0.5.
TEST_F(TransmitTableFile, AZeroPeakIsNotDividedBy) {
  WriteUtf16(Path("t.xls"), QStringLiteral("Wavelength(nm)\t759nm(mW/m^2)\t760nm(mW/m^2)\t\nA\t0\t0\t\nB\t-1\t2\t\n"));
  TransmitTable table;
  ASSERT_TRUE(LoadTransmitFile(Path("t.xls"), table));
  EXPECT_EQ(table.referencePeak, 0.0f);
  EXPECT_EQ(table.reference[0], 0.0f);
  EXPECT_EQ(table.reference[1], 0.0f);
  EXPECT_FLOAT_EQ(table.samplePeak, 2.0f);
  EXPECT_FLOAT_EQ(table.sample[0], -0.5f);
}

TEST_F(TransmitTableFile, ReadsEightBitTextDirectly) {
  QFile file(Path("t.txt"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("Wavelength(nm)\t760nm(mW/m^2)\t\r\nA\t4\t\r\nB\t0,5\t\r\n");
  // Closing flushes the buffered text to disk, so the load that follows sees the whole file.
  file.close();
  TransmitTable table;
  ASSERT_TRUE(LoadTransmitFile(Path("t.txt"), table));
  EXPECT_EQ(table.start, 760);
  EXPECT_EQ(table.end, 760);
  EXPECT_FLOAT_EQ(table.referencePeak, 4.0f);
  EXPECT_FLOAT_EQ(table.samplePeak, 0.5f);
  EXPECT_FLOAT_EQ(table.sample[0], 1.0f);
}

// The result is the index after the word and what separates it from the next: "Wavelength(nm)" has
// 14 characters and a tab, so 15. Zero can mean "not found" because a word that is found ends past
// index 0.
TEST(TableToken, GivesThePositionAfterTheWordAndItsSeparator) {
  const std::string text = "Wavelength(nm)\t380nm\t\r\nA\r\n\r\nB\t1";
  EXPECT_EQ(FindTableToken(text, "Wavelength(nm)", 0), 15u);
  EXPECT_EQ(FindTableToken(text, "380nm", 0), 21u);
  EXPECT_EQ(FindTableToken(text, "A", 0), 28u);  // CR LF and an empty line after it
  EXPECT_EQ(FindTableToken(text, "B", 0), 30u);
  EXPECT_EQ(FindTableToken(text, "nm", 0), 0u);  // whole words only
  EXPECT_EQ(FindTableToken(text, "1", 0), 0u);   // nothing after the last word
  // The only match begins at index 0, before the place where this search starts.
  EXPECT_EQ(FindTableToken(text, "Wavelength(nm)", 1), 0u);
}

// The float nearest to 1234.5678 is 1234.5677490234375, and 15 digits of it show that difference.
// Trailing zeros are dropped, and an exponent has a capital E with no plus sign or padding.
TEST(GeneralFloatText, WritesUpTo15SignificantDigitsWithTheGivenSeparator) {
  EXPECT_EQ(GeneralFloatText(static_cast<double>(1234.5678f), '.'), "1234.56774902344");
  EXPECT_EQ(GeneralFloatText(0.5, ','), "0,5");
  EXPECT_EQ(GeneralFloatText(2.0, '.'), "2");
  EXPECT_EQ(GeneralFloatText(-1.5e-7, '.'), "-1.5E-7");
  EXPECT_EQ(GeneralFloatText(2e20, '.'), "2E20");
}

}  // namespace
}  // namespace orva
