/*
 * Checks the text format of a single measurement in both directions. Entries are saved and
 * compared line by line, short texts are put in a file and loaded, and a round trip joins the two.
 * The reader takes the header keys first and the spectrum points after them. LoadMeasureFile
 * answers only yes or no, so the reasons for a refusal are taken from LoadMeasureFileForBin, which
 * knows fewer keys and another model table. Spectrum values are held as shares of a peak, hence
 * the products with peakValue or scale in the checks.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/files/data_file_text.h"
#include "data/files/file_bytes.h"
#include "data/files/measure_file.h"
#include "data/items/number_format.h"
#include "data/files/reading_routines.h"
#include "data/queues/queue_entry.h"
#include "instrument/text/text_routines.h"
#include "tests/data/files/measure_file_support.h"
#include "tests/data/qstring_printing.h"

namespace orva {
namespace {

using test::CrLfLines;
using test::WriteBytes;

// A smooth physical spectrum from 380 to 780 nm, put on the main spectrum and evaluated.
std::unique_ptr<TSPTankQItem> EvaluatedEntry(const char16_t* model) {
  std::unique_ptr<TSPTankQItem> entry = NewQueueEntry<TSPTankQItem>();
  ColourResult& r = *entry->result;
  const auto light = std::make_unique<ImportTable>();
  // One point per nanometre with both ends included: 780 - 380 + 1 = 401.
  light->count = 401;
  for (int i = 0; i < 401; ++i) {
    const float w = 380.0f + static_cast<float>(i);
    light->wavelengths[i] = w;
    // A bell around 560 nm on a floor of 3: 43 at the top, about 3.7 at 380 nm and 3.1 at 780 nm,
    // so no point comes near zero.
    light->values[i] = 40.0f * std::exp(-std::pow((w - 560.0f) / 90.0f, 2.0f)) + 3.0f;
  }
  RecomputeFromSource(r, *light, 0, 380, 780);
  // A spectrum yields neither time nor flicker, so these are set by hand after the evaluation.
  // Both flicker values are exact in binary and fit six decimals, so a round trip can return them
  // unchanged.
  r.integrationTime = 1234;
  // Matches what the reader sets for ORVA ONE, the model of the round-trip test.
  r.microsecondExposure = 1;
  r.percentFlicker = 12.5f;
  r.flickerIndex = 0.0625f;
  entry->model = model;
  entry->serial = u"AB12";
  entry->timeText = u"2024/01/02_10:11:12";
  entry->memo = u"Caf\u00e9 memo";
  return entry;
}

// Maps the keys of a written file to their values. Spectrum lines begin with a digit and are
// dropped, a line without a tab is passed over, and of a repeated key the last value stays.
std::map<std::string, std::string> KeyValues(const std::string& text) {
  std::map<std::string, std::string> values;
  for (const std::string& line : CrLfLines(text)) {
    const std::size_t tab = line.find('\t');
    // The tab check comes first because it also ensures that line[0] exists. The cast keeps
    // std::isdigit defined for bytes above 127, which are negative where char is signed.
    if (tab != std::string::npos && !std::isdigit(static_cast<unsigned char>(line[0]))) {
      values[line.substr(0, tab)] = line.substr(tab + 1);
    }
  }
  return values;
}

// Written saves to m.xls and Loaded reads from in.xls, so a test can use both without one
// overwriting the other's file.
class MeasureFile : public testing::Test {
 protected:
  QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
  std::string Written(const TSPTankQItem& entry, NumberSeparators separators = {}) {
    EXPECT_TRUE(SaveMeasureFile(Path("m.xls"), entry, separators));
    return ReadFileBytes(Path("m.xls")).value_or("");
  }
  // Puts the bytes in a file and loads them. Without accepted, a refused load fails the test; with
  // it, the verdict goes to the caller and a refusal is no failure.
  std::unique_ptr<TSPTankQItem> Loaded(std::string_view bytes, bool* accepted = nullptr) {
    EXPECT_TRUE(WriteBytes(Path("in.xls"), bytes));
    std::unique_ptr<TSPTankQItem> entry = NewQueueEntry<TSPTankQItem>();
    const bool ok = LoadMeasureFile(Path("in.xls"), *entry, 0);
    if (accepted) {
      *accepted = ok;
    } else {
      EXPECT_TRUE(ok);
    }
    return entry;
  }
  QTemporaryDir dir_;
};

TEST_F(MeasureFile, WritesTheKeyLinesInTheirOrder) {
  std::unique_ptr<TSPTankQItem> entry = NewQueueEntry<TSPTankQItem>();
  entry->model = u"TZ840C";
  entry->serial = u"S1";
  entry->timeText = u"2024/01/02_10:11:12";
  entry->memo = u"a\tb\r\nModel Name\tX";  // cannot start a line of its own
  // Brings the second Pct Flicker line after Gallilux; the unflagged entry in the next test has
  // none.
  entry->extendedModel = 1;
  ColourResult& r = *entry->result;
  r.illuminance = 1234.5678f;
  r.cct = 5000;
  r.microsecondExposure = 1;
  // A negative time must reach the file as it is, neither clamped nor blanked.
  r.integrationTime = -7;
  r.purity = 0.85f;
  r.yxy[1] = 0.3127f;
  // Counted from 0, so ri[14] goes out as R15.
  r.ri[14] = 99.5f;
  r.percentFlicker = 4.0f;
  // The spectrum values below are shares of this peak, and the file gets the products: 0.5 * 250 =
  // 125 at 380 nm and 0.25 * 250 = 62.5 at 382 nm.
  r.peakValue = 250.0f;
  r.peakWavelength = 450.0f;
  SpectrumRecord& spectrum = *r.mainSpectrum;
  spectrum.start = 380.0f;
  spectrum.end = 382.0f;
  spectrum.count = 3;
  spectrum.values[0] = 0.5f;
  spectrum.values[1] = 1.0f;
  spectrum.values[2] = 0.25f;

  const std::vector<std::string> lines = CrLfLines(Written(*entry, NumberSeparators{',', '.'}));
  std::vector<std::string> keys;
  for (const std::string& line : lines) keys.push_back(line.substr(0, line.find('\t')));
  const std::vector<std::string> expectedKeys = {
      "Model Name", "Serial Number", "Time", "Memo", "Lv(nits)", "fc", "CCT(K)", "Duv", "I-Time(us)", "x", "y",
      "x10", "y10", "u'", "v'", "u'10", "v'10", "deltax", "deltay", "deltau'", "deltav'", "LambdaP(nm)",
      "LambdaPValue(mW/m^2)", "LambdaD(nm)", "X", "Y", "Z", "S/P", "Purity(%)", "CRI", "R1", "R2", "R3", "R4",
      "R5", "R6", "R7", "R8", "R9", "R10", "R11", "R12", "R13", "R14", "R15", "CQS", "GAI", "TLCI", "Rf", "Rg",
      "IRR(W/m^2)", "PFD", "PPFD", "PFD-UV", "PFD-B", "PFD-G", "PFD-R", "PFD-FR", "Pct Flicker", "Flicker Idx",
      "Gallilux", "Pct Flicker", "380nm(mW/m^2)", "381nm(mW/m^2)", "382nm(mW/m^2)"};
  EXPECT_EQ(keys, expectedKeys);
  ASSERT_EQ(lines.size(), expectedKeys.size());
  EXPECT_EQ(lines[0], "Model Name\tTZ840C");
  // The tab becomes one space, and CR and LF one each, which leaves two spaces before Model.
  EXPECT_EQ(lines[3], "Memo\ta b  Model Name X");
  // This line has 15 significant digits of the stored float, 1234.5677490234375, where x and
  // Purity have six decimals.
  EXPECT_EQ(lines[4], "Lv(nits)\t1234,56774902344");
  EXPECT_EQ(lines[6], "CCT(K)\t5000");
  EXPECT_EQ(lines[8], "I-Time(us)\t-7");
  EXPECT_EQ(lines[9], "x\t0,312700");
  EXPECT_EQ(lines[21], "LambdaP(nm)\t450");
  EXPECT_EQ(lines[22], "LambdaPValue(mW/m^2)\t250,000000");
  EXPECT_EQ(lines[28], "Purity(%)\t0,850000");
  EXPECT_EQ(lines[44], "R15\t99,500000");
  EXPECT_EQ(lines[61], "Pct Flicker\t4,000000");
  EXPECT_EQ(lines[62], "380nm(mW/m^2)\t125,000000");
  EXPECT_EQ(lines[64], "382nm(mW/m^2)\t62,500000");
}

// The model name alone does not choose the writer's time unit: microsecondExposure is still 0
// here, so the title says ms, although the reader would set the flag for ORVA ONE. The spectrum of
// a new entry gives a single line at 0 nm.
TEST_F(MeasureFile, UnflaggedEntryOfAnotherModelHasTheOtherTitlesAndNoSecondFlickerLine) {
  std::unique_ptr<TSPTankQItem> entry = NewQueueEntry<TSPTankQItem>();
  entry->model = u"ORVA ONE";
  const std::string text = Written(*entry);
  EXPECT_NE(text.find("\r\nLUX(lx)\t0\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nI-Time(ms)\t0\r\n"), std::string::npos);
  EXPECT_TRUE(text.ends_with("Gallilux\t0.000000\r\n0nm(mW/m^2)\t0.000000\r\n"));
}

TEST_F(MeasureFile, RoundTripKeepsTextsTimeFlickerAndSpectrumAndEvaluatesAgain) {
  const std::unique_ptr<TSPTankQItem> original = EvaluatedEntry(u"ORVA ONE");
  // Saved with a decimal comma, which the reader must accept without being told of it.
  const std::string first = Written(*original, NumberSeparators{',', '.'});
  std::unique_ptr<TSPTankQItem> loaded = Loaded(first);
  EXPECT_EQ(loaded->model.text(), u"ORVA ONE");
  EXPECT_EQ(loaded->serial.text(), u"AB12");
  EXPECT_EQ(loaded->timeText.text(), u"2024/01/02_10:11:12");
  EXPECT_EQ(loaded->memo.text(), u"Caf\u00e9 memo");
  const ColourResult& a = *original->result;
  const ColourResult& b = *loaded->result;
  EXPECT_EQ(b.microsecondExposure, 1);  // by the model
  EXPECT_EQ(b.integrationTime, 1234);
  EXPECT_FLOAT_EQ(b.percentFlicker, 12.5f);
  EXPECT_FLOAT_EQ(b.flickerIndex, 0.0625f);
  ASSERT_EQ(b.mainSpectrum->count, 401);
  for (int i = 0; i < 401; ++i) {
    // Peak and shares may each differ a little after loading, so their products are compared; six
    // written decimals leave room for a tolerance of 1e-5.
    EXPECT_NEAR(b.mainSpectrum->values[i] * b.peakValue, a.mainSpectrum->values[i] * a.peakValue, 1e-5) << i;
  }
  EXPECT_EQ(b.cct, a.cct);
  EXPECT_NEAR(b.ra, a.ra, 1e-3);

  // Saved again, every key line carries the same value to its written decimals.
  const std::map<std::string, std::string> before = KeyValues(first);
  const std::map<std::string, std::string> after = KeyValues(Written(*loaded, NumberSeparators{',', '.'}));
  // Equal sizes, together with after.at throwing on a key that is lacking, show that both files
  // have the same keys.
  ASSERT_EQ(before.size(), after.size());
  for (const auto& [key, value] : before) {
    const float x = StrToFloatAny(value.c_str());
    const float y = StrToFloatAny(after.at(key).c_str());
    if (key == "Model Name" || key == "Serial Number" || key == "Time" || key == "Memo") {
      EXPECT_EQ(value, after.at(key)) << key;
    } else {
      // The tolerance is relative above 1 and absolute below: 2e-5 for a value of 0.3, but 0.02
      // for one of 1000.
      EXPECT_NEAR(x, y, 2e-5 * std::max(1.0f, std::fabs(x))) << key << " " << value << " " << after.at(key);
    }
  }
}

TEST_F(MeasureFile, LineFeedsAloneReadLikeCrLfAndAMissingLastLineEndIsRefused) {
  const std::string crlf = Written(*EvaluatedEntry(u"TZ840A"));
  std::string lf;
  for (char c : crlf) {
    if (c != '\r') lf += c;
  }
  std::unique_ptr<TSPTankQItem> fromLf = Loaded(lf);
  std::unique_ptr<TSPTankQItem> fromCrLf = Loaded(crlf);
  EXPECT_EQ(fromLf->result->cct, fromCrLf->result->cct);
  EXPECT_EQ(fromLf->memo.text(), fromCrLf->memo.text());

  bool accepted = true;
  // Cuts only the last CR LF. The last value is whole, but without a line end it could as well be
  // the start of a longer one, so the file is refused.
  Loaded(crlf.substr(0, crlf.size() - 2), &accepted);
  EXPECT_FALSE(accepted);
}

const char kHeader[] = "Model Name\tTZ840A\r\nSerial Number\t1\r\n";
// Two points that span the range every spectrum must cover.
const char kPoint[] = "400\t1\r\n700\t1\r\n";

// The first block has shares of the peak, the second the products: with a peak of 250, 0.5 and 125
// both mean 125 at 400 nm. The 0,25 also shows that a decimal comma may stand beside decimal
// points in one file.
TEST_F(MeasureFile, NormalisedAndPhysicalBlocksReadTheSame) {
  std::unique_ptr<TSPTankQItem> normalised =
      Loaded(std::string(kHeader) + "LambdaPValue(mW/m^2)\t250\r\n400\t0.5\r\n401\t1\r\n700\t0,25\r\n");
  std::unique_ptr<TSPTankQItem> physical =
      Loaded(std::string(kHeader) + "LambdaPValue(mW/m^2)\t250\r\n400\t125\r\n401\t250\r\n700\t62.5\r\n");
  for (const auto* entry : {normalised.get(), physical.get()}) {
    const ColourResult& r = *entry->result;
    // Three points were given, but the spectrum has one value per nanometre from 400 to 700, so
    // index 300 is 700 nm.
    EXPECT_EQ(r.mainSpectrum->count, 301);
    EXPECT_FLOAT_EQ(test::PhysicalPoint(r, 0), 125.0f);
    EXPECT_FLOAT_EQ(test::PhysicalPoint(r, 1), 250.0f);
    EXPECT_FLOAT_EQ(test::PhysicalPoint(r, 300), 62.5f);
    EXPECT_FLOAT_EQ(r.peakValue, 250.0f);
    EXPECT_FLOAT_EQ(r.mainSpectrum->start, 400.0f);
    EXPECT_FLOAT_EQ(r.mainSpectrum->end, 700.0f);
  }
}

TEST_F(MeasureFile, KeysAfterTheSpectrumAreIgnoredAndTheLastMatchWins) {
  std::unique_ptr<TSPTankQItem> entry =
      Loaded(std::string(kHeader) +
             "Pct Flicker\t3\r\nPercentage Flicker\t4\r\n99\r\nLambdaPV\t2\r\n"
             "400\t1\r\nMemo\tlate\r\nPct Flicker\tN/A\r\n700\t2\r\n");
  const ColourResult& r = *entry->result;
  EXPECT_FLOAT_EQ(r.percentFlicker, 4.0f);
  EXPECT_NE(entry->memo.text(), u"late");
  EXPECT_EQ(r.mainSpectrum->count, 301);
  EXPECT_FLOAT_EQ(test::PhysicalPoint(r, 300), 2.0f);
}

TEST_F(MeasureFile, TextsAreUtf8OrWindows1252) {
  std::unique_ptr<TSPTankQItem> utf8 =
      Loaded(std::string(kHeader) + "Memo\tCaf\xC3\xA9 \xE2\x82\xAC\r\nLambdaPV\t1\r\n" + kPoint);
  EXPECT_EQ(utf8->memo.text(), u"Caf\u00e9 \u20ac");
  // E9 followed by a space is not valid UTF-8, so the text is read as Windows-1252, where E9 is an
  // e with an acute accent and 80 the euro sign.
  std::unique_ptr<TSPTankQItem> ansi = Loaded(std::string(kHeader) + "Memo\tCaf\xE9 \x80\r\nLambdaPV\t1\r\n" + kPoint);
  EXPECT_EQ(ansi->memo.text(), u"Caf\u00e9 \u20ac");
}

TEST_F(MeasureFile, TextsAreCutToTheirFields) {
  std::unique_ptr<TSPTankQItem> entry =
      Loaded("Model Name\tA-model-name-too-long\r\nSerial Number\t1234567890\r\nLambdaPV\t1\r\n" + std::string(kPoint));
  // 15 characters are kept of the model and 8 of the serial number; the rest is dropped without
  // refusing the file.
  EXPECT_EQ(entry->model.text(), u"A-model-name-to");
  EXPECT_EQ(entry->serial.text(), u"12345678");
}

// What the two readers make of a model name. The ForBin fields belong to LoadMeasureFileForBin,
// whose table differs for ORVA ONE and PY310A.
struct ModelCase {
  const char* model;
  std::uint16_t microsecond;
  std::uint8_t extended;
  std::uint16_t microsecondForBin;
  std::uint8_t extendedForBin;
};

class ModelFlags : public testing::TestWithParam<ModelCase> {};

TEST_P(ModelFlags, FollowTheModelTable) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("m.xls"));
  ASSERT_TRUE(WriteBytes(path, std::string("Model Name\t") + GetParam().model + "\r\nSerial Number\t1\r\nLambdaPV\t1\r\n" + kPoint));
  std::unique_ptr<TSPTankQItem> entry = NewQueueEntry<TSPTankQItem>();
  entry->extendedModel = 1;  // cleared at the start of reading
  ASSERT_TRUE(LoadMeasureFile(path, *entry, 0));
  EXPECT_EQ(entry->result->microsecondExposure, GetParam().microsecond);
  EXPECT_EQ(entry->extendedModel, GetParam().extended);
  // A new entry for the second reader, so that a flag set by the first cannot pass for its own.
  std::unique_ptr<TBinTankQItem> bin = NewQueueEntry<TBinTankQItem>();
  ASSERT_FALSE(LoadMeasureFileForBin(path, *bin, 0).refused());
  EXPECT_EQ(bin->result->microsecondExposure, GetParam().microsecondForBin);
  EXPECT_EQ(bin->extendedModel, GetParam().extendedForBin);
  EXPECT_EQ(bin->model.text(), QString::fromLatin1(GetParam().model));
}

// Names are matched with their case: tz970g sets nothing where TZ970G sets both flags.
INSTANTIATE_TEST_SUITE_P(Models, ModelFlags,
                         testing::Values(ModelCase{"TZ840A", 0, 0, 0, 0}, ModelCase{"TZ970G", 1, 1, 1, 1},
                                         ModelCase{"KW-7294H", 1, 1, 1, 1}, ModelCase{"HV260A", 1, 1, 1, 1},
                                         ModelCase{"RU310A", 1, 0, 1, 0}, ModelCase{"TZ840B SUPREME", 1, 0, 1, 0},
                                         ModelCase{"ORVA ONE", 1, 0, 0, 0}, ModelCase{"PY310A", 0, 0, 1, 0},
                                         ModelCase{"tz970g", 0, 0, 0, 0}),
                         [](const testing::TestParamInfo<ModelCase>& info) {
                           // GoogleTest takes only letters, digits and underscores in these names,
                           // so KW-7294H becomes KW7294H.
                           std::string name;
                           for (const char* c = info.param.model; *c; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

TEST_F(MeasureFile, BinReaderKnowsFewerKeys) {
  const std::string text = std::string(kHeader) +
                           "Percentage Flicker\t4\r\nFlicker Idx\t0.5\r\nLambdaPV\t1\r\n" + kPoint;
  ASSERT_TRUE(WriteBytes(Path("m.xls"), text));
  std::unique_ptr<TBinTankQItem> bin = NewQueueEntry<TBinTankQItem>();
  ASSERT_FALSE(LoadMeasureFileForBin(Path("m.xls"), *bin, 0).refused());
  // Left at the new entry's 0, not set to NotMeasured as LoadMeasureFile does for a flicker value
  // it does not find.
  EXPECT_EQ(bin->result->percentFlicker, 0.0f);
  EXPECT_EQ(bin->result->flickerIndex, 0.0f);
  std::unique_ptr<TSPTankQItem> entry = Loaded(text);
  EXPECT_FLOAT_EQ(entry->result->percentFlicker, 4.0f);
  EXPECT_FLOAT_EQ(entry->result->flickerIndex, 0.5f);
}

// A file that both readers must refuse, with what LoadMeasureFileForBin reports about it; fields
// left at 0 mean that no line or no range is named.
struct RefusedCase {
  const char* name;
  std::string text;
  ReadRefusalCode code;
  std::int32_t line = 0;  // the line named, when one is to blame
  float first = 0.0f;     // the range named, for a spectrum that covers too little
  float last = 0.0f;
};

class RefusedMeasureFile : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedMeasureFile, IsRefused) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("m.xls"));
  ASSERT_TRUE(WriteBytes(path, GetParam().text));
  std::unique_ptr<TSPTankQItem> entry = NewQueueEntry<TSPTankQItem>();
  // This reader says only that it refused; the reason is taken from the bin reader below.
  EXPECT_FALSE(LoadMeasureFile(path, *entry, 0));
  std::unique_ptr<TBinTankQItem> bin = NewQueueEntry<TBinTankQItem>();
  const ReadRefusal why = LoadMeasureFileForBin(path, *bin, 0);
  EXPECT_EQ(why.code, GetParam().code);
  EXPECT_EQ(why.line, GetParam().line);
  // Exact comparison holds because the expected ranges are whole numbers, which a float stores
  // exactly.
  EXPECT_EQ(why.first, GetParam().first);
  EXPECT_EQ(why.last, GetParam().last);
}

// Builds points 0.1 nm apart, putting the digits together from integers so that nothing is
// rounded: i = 4299 gives 380 + 429 = 809 and the decimal 9, that is 809.9.
std::string ManyPoints(int count) {
  std::string text = std::string(kHeader) + "LambdaPV\t1\r\n";
  for (int i = 0; i < count; ++i) text += std::to_string(380 + i / 10) + "." + std::to_string(i % 10) + "\t1\r\n";
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedMeasureFile,
    testing::Values(
        RefusedCase{"NoPeakKey", std::string(kHeader) + kPoint, ReadRefusalCode::NoPeakKey},
        RefusedCase{"NoHeader", "Model Name\tTZ840A\r\nMemo\t1\r\nLambdaPV\t1\r\n", ReadRefusalCode::NotMeasureFile},
        RefusedCase{"TextAfterTheLastLineEnd", std::string(kHeader) + "LambdaPV\t1\r\n400\t1\r\n700\t1",
                    ReadRefusalCode::NoLineEnd, 5},
        RefusedCase{"FallingWavelengths", std::string(kHeader) + "LambdaPV\t1\r\n401\t1\r\n400\t1\r\n",
                    ReadRefusalCode::WavelengthsDisorder},
        RefusedCase{"RepeatedWavelength", std::string(kHeader) + "LambdaPV\t1\r\n400\t1\r\n400\t1\r\n",
                    ReadRefusalCode::WavelengthsDisorder},
        RefusedCase{"SpanBeyondTheSpectrum", std::string(kHeader) + "LambdaPV\t1\r\n1\t1\r\n1002\t1\r\n",
                    ReadRefusalCode::WavelengthsDisorder},
        RefusedCase{"InfiniteValue", std::string(kHeader) + "LambdaPV\t1e30\r\n400\t1e30\r\n700\t1\r\n",
                    ReadRefusalCode::NotFinite},
        RefusedCase{"MorePointsThanTheImportHolds", ManyPoints(4301), ReadRefusalCode::TooManyPoints},
        RefusedCase{"DamagedWorkbook", std::string("\xD0\xCF\x11\xE0") + std::string(600, '\0'),
                    ReadRefusalCode::Workbook},
        RefusedCase{"Empty", "", ReadRefusalCode::NotMeasureFile},
        // Nothing measured: a blank entry would show CCT 0 and lux 0.
        RefusedCase{"NoSpectrumPoint", std::string(kHeader) + "LambdaPV\t1\r\n", ReadRefusalCode::NoPoint},
        RefusedCase{"NotANumber", std::string(kHeader) + "LambdaPV\t1\r\n400\t1\r\n401\tNaN\r\n",
                    ReadRefusalCode::NotPoint, 5},
        RefusedCase{"NoValue", std::string(kHeader) + "LambdaPV\t1\r\n400\t\r\n", ReadRefusalCode::NotPoint, 4},
        // A value that is no number is never read as one: each of these loaded with a peak or a
        // time made up from its characters, or zeroed the spectrum.
        RefusedCase{"PeakNotMeasured", std::string(kHeader) + "LambdaPValue(mW/m^2)\tN/A\r\n" + kPoint,
                    ReadRefusalCode::HeaderNotNumber, 3},
        RefusedCase{"PeakAWord", std::string(kHeader) + "LambdaPV\tabc\r\n" + kPoint,
                    ReadRefusalCode::HeaderNotNumber, 3},
        RefusedCase{"PeakWithDigitGrouping", std::string(kHeader) + "LambdaPValue\t1,234.5\r\n" + kPoint,
                    ReadRefusalCode::HeaderNotNumber, 3},
        RefusedCase{"PeakBlank", std::string(kHeader) + "LambdaPValue(mW/m^2)\t\r\n" + kPoint,
                    ReadRefusalCode::HeaderNotNumber, 3},
        RefusedCase{"PeakADash", std::string(kHeader) + "LambdaPValue(mW/m^2)\t-\r\n" + kPoint,
                    ReadRefusalCode::HeaderNotNumber, 3},
        RefusedCase{"TimeNotMeasured", std::string(kHeader) + "I-Time(ms)\tN/A\r\nLambdaPV\t1\r\n" + kPoint,
                    ReadRefusalCode::HeaderNotNumber, 3},
        // What it does not reach would be taken for darkness: refused naming its range.
        RefusedCase{"OnlyUltraviolet", std::string(kHeader) + "LambdaPV\t1\r\n300\t1\r\n385\t1\r\n",
                    ReadRefusalCode::Narrow, 0, 300, 385},
        RefusedCase{"TwoPointsAroundOneWavelength", std::string(kHeader) + "LambdaPV\t1\r\n779\t1\r\n781\t1\r\n",
                    ReadRefusalCode::Narrow, 0, 779, 781}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// A text that begins with a quote is written quoted, as a spreadsheet writes it, and comes back
// as written.
TEST_F(MeasureFile, TextsWithQuotesComeBackAsWritten) {
  // The first two begin with a quote, one closed and one left open; the third has quotes only
  // inside.
  for (const char16_t* memo : {u"\"Bay 1\"", u"\"open", u"Bay 1: \"quoted\", x"}) {
    std::unique_ptr<TSPTankQItem> entry = EvaluatedEntry(u"\"TZ840C\"");
    entry->memo = memo;
    std::unique_ptr<TSPTankQItem> loaded = Loaded(Written(*entry));
    EXPECT_EQ(loaded->memo.text(), memo);
    EXPECT_EQ(loaded->model.text(), u"\"TZ840C\"");
  }
}

// What the program writes for a value it did not measure reads back as not measured.
TEST_F(MeasureFile, ANotMeasuredValueReadsBackAsNotMeasured) {
  // Two spellings of the same value: -999.000000 as the program formats it, and a plain -999. Both
  // lines stand before the points, where keys still count.
  std::unique_ptr<TSPTankQItem> entry = Loaded(std::string(kHeader) + "LambdaPV\t1\r\nPct Flicker\t" +
                                               FormatFixed6(NotMeasured, {}) + "\r\nFlicker Idx\t-999\r\n" + kPoint);
  EXPECT_EQ(entry->result->percentFlicker, NotMeasured);
  EXPECT_EQ(entry->result->flickerIndex, NotMeasured);
}

// A flicker value a meter did not give, that a hand made unreadable or that the file has no key for
// is not measured: the file still loads, where it was refused whole or read 0. The peak stays
// strict (RefusedMeasureFile).
TEST_F(MeasureFile, AnUnreadableFlickerValueIsNotMeasured) {
  // 12.5% and 1.234,5 begin like numbers: taking just their front would give 12.5 or 1.234 instead
  // of not measured.
  for (const char* lines : {"Pct Flicker\t\r\nFlicker Idx\tn/a\r\n", "Flicker\t12.5%\r\nFlicker Index\t-\r\n",
                            "Percentage Flicker\tN/A\r\nFlicker Idx\t1.234,5\r\n", ""}) {
    SCOPED_TRACE(lines);
    // The lines go before the points, because keys behind the first point are ignored and would
    // prove nothing.
    std::unique_ptr<TSPTankQItem> entry = Loaded(std::string(kHeader) + "LambdaPV\t1\r\n" + lines + kPoint);
    EXPECT_EQ(entry->result->percentFlicker, NotMeasured);
    EXPECT_EQ(entry->result->flickerIndex, NotMeasured);
  }
}

// Text editors of other systems put a mark before the first key; the model behind it still sets
// the flags, or a file in microseconds would be saved again in milliseconds.
TEST_F(MeasureFile, AByteOrderMarkIsSkipped) {
  std::unique_ptr<TSPTankQItem> entry =
      Loaded("\xEF\xBB\xBFModel Name\tTZ970G\r\nSerial Number\t1\r\nI-Time(us)\t9245\r\nLambdaPV\t1\r\n" +
             std::string(kPoint));
  EXPECT_EQ(entry->model.text(), u"TZ970G");
  EXPECT_EQ(entry->result->microsecondExposure, 1);
  EXPECT_EQ(entry->extendedModel, 1);
  // The number stays in the unit of the file; the flag checked above tells which unit that is.
  EXPECT_EQ(entry->result->integrationTime, 9245);
}

// Tab-separated text as a spreadsheet saves it quotes the cells that need it, or every text cell;
// the program's own files quote nothing, and quotes inside a memo stay as written.
struct QuotedCase {
  const char* name;
  std::string text;
  // The memo expected once the quotes that belong to the file format are taken off.
  const char16_t* memo;
};

class QuotedMeasureFile : public testing::TestWithParam<QuotedCase> {};

TEST_P(QuotedMeasureFile, ReadsAsTheSpreadsheetShowsIt) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("m.xls"));
  ASSERT_TRUE(WriteBytes(path, GetParam().text));
  std::unique_ptr<TSPTankQItem> entry = NewQueueEntry<TSPTankQItem>();
  ASSERT_TRUE(LoadMeasureFile(path, *entry, 0));
  EXPECT_EQ(entry->model.text(), u"TZ840C");
  EXPECT_EQ(entry->memo.text(), GetParam().memo);
  EXPECT_FLOAT_EQ(entry->result->peakValue, 250.0f);
  // Two points are enough for a full spectrum of 700 - 400 + 1 = 301 values.
  EXPECT_EQ(entry->result->mainSpectrum->count, 301);
}

// In the first case a doubled quote stands for one, and the tab inside the quotes is part of the
// memo, not the end of the cell. In the second a CR LF inside quotes stays in the memo, so the
// text cannot simply be split at line ends. The third begins with a quote too, but the next quote
// is followed by a space rather than a tab or a line end, and the memo must come back untouched.
INSTANTIATE_TEST_SUITE_P(
    Files, QuotedMeasureFile,
    testing::Values(
        QuotedCase{"QuotedWhereNeeded",
                   "Model Name\tTZ840C\r\nSerial Number\t1\r\nMemo\t\"Bay 1: \"\"quoted\"\", a\tb\"\r\n"
                   "LambdaPValue(mW/m^2)\t250\r\n400nm(mW/m^2)\t1\r\n700nm(mW/m^2)\t1\r\n",
                   u"Bay 1: \"quoted\", a\tb"},
        QuotedCase{"EveryTextCellQuoted",
                   "\"Model Name\"\t\"TZ840C\"\r\n\"Serial Number\"\t\"1\"\r\n\"Memo\"\t\"two\r\nlines\"\r\n"
                   "\"LambdaPValue(mW/m^2)\"\t250\r\n\"400nm(mW/m^2)\"\t1\r\n\"700nm(mW/m^2)\"\t1\r\n",
                   u"two\r\nlines"},
        QuotedCase{"ProgramsOwnMemo",
                   "Model Name\tTZ840C\r\nSerial Number\t1\r\nMemo\t\"Bay\" 1: \"quoted\", \"\r\n"
                   "LambdaPValue(mW/m^2)\t250\r\n400nm(mW/m^2)\t1\r\n700nm(mW/m^2)\t1\r\n",
                   u"\"Bay\" 1: \"quoted\", \""}),
    [](const testing::TestParamInfo<QuotedCase>& info) { return std::string(info.param.name); });

// The spectrum goes in whole nanometres: the points stop at 809.9 and do not reach 810, so its end
// is 809.
TEST_F(MeasureFile, AcceptsTheMostPointsTheImportHolds) {
  std::unique_ptr<TSPTankQItem> entry = Loaded(ManyPoints(4300));
  // 380.0 to 809.9 nm at 0.1 nm: the last point reaches the spectrum's end.
  EXPECT_EQ(entry->result->mainSpectrum->end, 809.0f);
}

// Two kinds of header pass: lines that begin with x, y, u and v, or a line with Model followed by
// one with Serial. Space and tab before Serial are let through and no value is needed, but three
// of the four letters or a cut word such as Seria are not enough.
TEST_F(MeasureFile, ChromaticityHeaderIsAcceptedToo) {
  EXPECT_TRUE(IsMeasureFileHeader("x\t1\r\ny\t2\r\nu\t3\r\nv\t4\r\n"));
  EXPECT_TRUE(IsMeasureFileHeader("Model\r\n \tSerial\r\n"));
  EXPECT_FALSE(IsMeasureFileHeader("x\r\ny\r\nu\r\n"));
  EXPECT_FALSE(IsMeasureFileHeader("Model Name\r\nSeria\r\n"));
  EXPECT_FALSE(IsMeasureFileHeader(""));
}

// The parameter is the name of a file in the workbooks folder of the fixtures.
class WorkbookMeasureFile : public testing::TestWithParam<const char*> {};

// The fixtures hold three points, 380 to 382 nm: read whole, and refused for what they cover.
TEST_P(WorkbookMeasureFile, IsReadThroughTheWorkbookRoute) {
  // Fetching the text and parsing it are called apart, so a failure of the workbook route cannot
  // be mistaken for the parser's refusal, which is expected here.
  const DataFileText read = ReadDataFileText(QStringLiteral(ORVA_FIXTURES_DIR "/workbooks/") + QString::fromLatin1(GetParam()));
  ASSERT_FALSE(read.refusal.refused());
  std::unique_ptr<TSPTankQItem> entry = NewQueueEntry<TSPTankQItem>();
  // The refusal comes after the header was stored: model, serial number and time flag are already
  // on the entry. A caller must therefore not take a refused entry for an unchanged one.
  const ReadRefusal why = ReadMeasureFileText(read.text, *entry, 0);
  EXPECT_EQ(entry->model.text(), u"ORVA ONE");
  EXPECT_EQ(entry->serial.text(), u"AB12");
  EXPECT_EQ(entry->memo.text(), u"");
  EXPECT_EQ(entry->result->microsecondExposure, 1);
  EXPECT_EQ(why.code, ReadRefusalCode::Narrow);
  EXPECT_EQ(why.first, 380.0f);
  EXPECT_EQ(why.last, 382.0f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WorkbookMeasureFile, testing::Values("measure.xls", "measure.xlsx", "measure_utf16.txt",
                                                                   "measure_quoted_utf16.txt"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           // A dot is not allowed in a test name, so measure.xls becomes
                           // measure_xls.
                           for (char& c : name) {
                             if (c == '.') c = '_';
                           }
                           return name;
                         });

TEST_F(MeasureFile, AMissingFileChangesNothingAndAFailedSaveKeepsTheOldFile) {
  std::unique_ptr<TSPTankQItem> entry = NewQueueEntry<TSPTankQItem>();
  entry->memo = u"kept";
  // No text was read, so the entry stays as it was, unlike after a refusal for a narrow spectrum.
  EXPECT_FALSE(LoadMeasureFile(Path("missing.xls"), *entry, 0));
  EXPECT_EQ(entry->memo.text(), u"kept");
  // The folder no/folder does not exist, so the file cannot be created and the save has to return
  // false.
  EXPECT_FALSE(SaveMeasureFile(dir_.filePath(QStringLiteral("no/folder/m.xls")), *entry, {}));
}

}  // namespace
}  // namespace orva
