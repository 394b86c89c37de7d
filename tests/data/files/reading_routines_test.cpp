/*
 * Pins down the text and table routines that reading a data file rests on. Line ends are brought
 * to CR LF, header keys, spectrum lines and plain numbers are matched on single pieces of text,
 * and a table of imported points is tested for use and put on a one-nanometre grid. The
 * parameterised suites keep inputs and expected results in a struct, and gtest runs the test body
 * once per row. No test depends on another.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/files/reading_routines.h"

namespace orva {
namespace {

struct LineEndCase {
  const char* name;
  std::string in;
  std::string out;
};

class LineEnds : public testing::TestWithParam<LineEndCase> {};

TEST_P(LineEnds, GetACarriageReturnBeforeEveryBareLineFeed) {
  std::string buffer = GetParam().in;
  EXPECT_EQ(NormalizeLineEnds(buffer), GetParam().out.size());
  EXPECT_EQ(buffer, GetParam().out);
}

// The large-buffer overload takes its input by move and returns an optional; both buffers are
// asserted because reading an empty optional is undefined. The Empty row runs here too, so a
// buffer of zero bytes must be made and normalised like a filled one.
TEST_P(LineEnds, GetTheSameInALargeBuffer) {
  const std::string& in = GetParam().in;
  std::optional<platform::LargeBuffer> buffer = platform::LargeBuffer::Make(in.size());
  ASSERT_TRUE(buffer.has_value());
  std::copy(in.begin(), in.end(), buffer->data());
  const std::optional<platform::LargeBuffer> normal = NormalizeLineEnds(std::move(*buffer));
  ASSERT_TRUE(normal.has_value());
  EXPECT_EQ(normal->view(), GetParam().out);
}

// A line feed is bare when the byte before it is not a carriage return; the one at index 0 has no
// byte before it and stays. In LfAfterLf the first feed stays, the second and fourth gain a return
// and the third already has one, so five bytes become seven.
INSTANTIATE_TEST_SUITE_P(Cases, LineEnds,
                         testing::Values(LineEndCase{"LfOnly", "a\nb\n", "a\r\nb\r\n"},
                                         LineEndCase{"CrLfKept", "a\r\nb\r\n", "a\r\nb\r\n"},
                                         LineEndCase{"Mixed", "a\r\nb\nc", "a\r\nb\r\nc"},
                                         LineEndCase{"FirstByteLfStays", "\na\n", "\na\r\n"},
                                         LineEndCase{"EmptyLines", "a\n\n", "a\r\n\r\n"},
                                         LineEndCase{"LoneCrStays", "a\rb\r\r\nc\r", "a\rb\r\r\nc\r"},
                                         LineEndCase{"LfAfterLf", "\n\n\r\n\n", "\n\r\n\r\n\r\n"},
                                         LineEndCase{"Empty", "", ""}),
                         [](const testing::TestParamInfo<LineEndCase>& info) { return std::string(info.param.name); });

TEST(HeaderKeys, TextKeyTakesTheRestOfTheLineOrNothing) {
  std::string out = "old";
  EXPECT_TRUE(MatchTextKey("Memo\tfirst second", "Memo\t", out));
  EXPECT_EQ(out, "first second");
  EXPECT_TRUE(MatchTextKey("Memo\t", "Memo\t", out));
  EXPECT_EQ(out, "");
  EXPECT_FALSE(MatchTextKey("memo\tx", "Memo\t", out));
  EXPECT_EQ(out, "");
  EXPECT_FALSE(MatchTextKey("Memo", "Memo\t", out));
}

TEST(HeaderKeys, NumberKeyReadsTheFirstWordOfItsOwnLineOnly) {
  float out = 7.0f;
  EXPECT_TRUE(MatchNumberKey("I-Time(ms)\t  120 ms", "I-Time(ms)\t", out));
  EXPECT_FLOAT_EQ(out, 120.0f);
  EXPECT_TRUE(MatchNumberKey("LambdaPValue(mW/m^2)\t0,25", "LambdaPValue(mW/m^2)", out));
  EXPECT_FLOAT_EQ(out, 0.25f);
  EXPECT_TRUE(MatchNumberKey("Peak count = 1.5E+2", "Peak count =", out));
  EXPECT_FLOAT_EQ(out, 150.0f);
  // An empty value: the line given ends there, so the next line's first word is out of reach.
  const std::string text = "Gallilux\t\r\n380nm\t5";
  // Nine characters are the eight of Gallilux and its tab. The key still matches, and out is set
  // to 0 in place of the 150 left from the line before.
  EXPECT_TRUE(MatchNumberKey(std::string_view(text).substr(0, 9), "Gallilux\t", out));
  EXPECT_EQ(out, 0.0f);
  EXPECT_FALSE(MatchNumberKey("Gallilu", "Gallilux\t", out));
  EXPECT_EQ(out, 0.0f);
}

struct SpectrumLineCase {
  const char* name;
  std::string line;
  bool accepted;
  float wavelength;
  float value;
};

class SpectrumLine : public testing::TestWithParam<SpectrumLineCase> {};

TEST_P(SpectrumLine, ReadsWavelengthAndValueBySeparatorRule) {
  const SpectrumLineCase& c = GetParam();
  float wavelength = -1.0f;
  float value = -1.0f;
  ASSERT_EQ(ParseSpectrumLine(c.line, wavelength, value), c.accepted);
  if (!c.accepted) return;
  EXPECT_FLOAT_EQ(wavelength, c.wavelength);
  EXPECT_FLOAT_EQ(value, c.value);
}

// When there is a tab it is the separator and a comma in the value is a decimal comma, so 380,
// tab, 0,5 gives 0.5. Without a tab a single blank or comma separates, so 382,2.5 gives 382 and
// 2.5. A second separator of the same kind refuses the line. A line of 128 characters is read, one
// of 134 is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpectrumLine,
    testing::Values(SpectrumLineCase{"WrittenForm", "380nm(mW/m^2)\t0.012345", true, 380.0f, 0.012345f},
                    SpectrumLineCase{"TabAndDecimalComma", "380\t0,5", true, 380.0f, 0.5f},
                    SpectrumLineCase{"OneBlank", "381 2.5", true, 381.0f, 2.5f},
                    SpectrumLineCase{"OneComma", "382,2.5", true, 382.0f, 2.5f},
                    SpectrumLineCase{"FractionalWavelength", "380.5\t1", true, 380.5f, 1.0f},
                    SpectrumLineCase{"TwoTabs", "380\t1\t2", false, 0, 0},
                    SpectrumLineCase{"TwoBlanksNoTab", "380 1 2", false, 0, 0},
                    SpectrumLineCase{"NoSeparator", "380", false, 0, 0},
                    SpectrumLineCase{"Letter", "Memo\t1", false, 0, 0},
                    SpectrumLineCase{"Empty", "", false, 0, 0},
                    SpectrumLineCase{"LongLine", "380\t" + std::string(130, '1'), false, 0, 0},
                    SpectrumLineCase{"LongestLine", "380\t" + std::string(124, '0'), true, 380.0f, 0.0f}),
    [](const testing::TestParamInfo<SpectrumLineCase>& info) { return std::string(info.param.name); });

TEST(DivideByLargest, LeavesValuesAloneForZeroAndOne) {
  std::vector<float> values = {2.0f, 4.0f};
  DivideByLargest(values, 0.0f);
  EXPECT_EQ(values, (std::vector<float>{2.0f, 4.0f}));
  DivideByLargest(values, 1.0f);
  EXPECT_EQ(values, (std::vector<float>{2.0f, 4.0f}));
  DivideByLargest(values, 4.0f);
  EXPECT_EQ(values, (std::vector<float>{0.5f, 1.0f}));
}

// Equal neighbours fail as falling ones do, and an empty table passes. The upper limit lies
// between 1000.9, which passes, and 1001, which does not.
TEST(ImportTable, UsableOnlyWhenRisingFiniteAndWithinTheSpectrum) {
  const float rising[] = {380.0f, 381.0f, 382.5f};
  const float repeated[] = {380.0f, 380.0f};
  const float falling[] = {381.0f, 380.0f};
  const float infinite[] = {380.0f, std::numeric_limits<float>::infinity()};
  const float wide[] = {0.0f, 1001.0f};
  const float widest[] = {0.0f, 1000.9f};
  EXPECT_TRUE(ImportTableUsable(rising, 3));
  EXPECT_TRUE(ImportTableUsable(rising, 0));
  EXPECT_FALSE(ImportTableUsable(repeated, 2));
  EXPECT_FALSE(ImportTableUsable(falling, 2));
  EXPECT_FALSE(ImportTableUsable(infinite, 2));
  EXPECT_FALSE(ImportTableUsable(wide, 2));
  EXPECT_TRUE(ImportTableUsable(widest, 2));
}

// The points 1, 3 and 2 at 400, 402 and 404 nm become five grid points, 404 - 400 + 1. The point
// at 401 lies halfway between 1 and 3, so it is 2, and the stored values are divided by the peak:
// 2 / 3. The peak itself is kept undivided in peakValue.
TEST(RecomputeFromSource, PutsTheImportOnTheNanometreGridAndEvaluates) {
  auto result = ColourResultCreate();
  const auto table = std::make_unique<ImportTable>();
  table->count = 3;
  const float wavelengths[] = {400.0f, 402.0f, 404.0f};
  const float values[] = {1.0f, 3.0f, 2.0f};
  std::copy(std::begin(wavelengths), std::end(wavelengths), table->wavelengths);
  std::copy(std::begin(values), std::end(values), table->values);
  RecomputeFromSource(*result, *table, 0, 400, 404);
  const SpectrumRecord& main = *result->mainSpectrum;
  EXPECT_EQ(main.count, 5);
  EXPECT_FLOAT_EQ(main.start, 400.0f);
  EXPECT_FLOAT_EQ(main.end, 404.0f);
  EXPECT_FLOAT_EQ(result->peakValue, 3.0f);
  EXPECT_FLOAT_EQ(result->peakWavelength, 402.0f);
  EXPECT_FLOAT_EQ(main.values[1], 2.0f / 3.0f);
  EXPECT_GT(result->xyz[1], 0.0f);  // evaluated
}

// Header values and table cells are numbers as spreadsheets and meters write them, or nothing:
// never a number made up from the characters of a word.
TEST(PlainNumber, ReadsNumbersAndRefusesEverythingElse) {
  // Blanks around a number are dropped, one inside refuses it. A comma is a decimal comma only
  // when no point follows: 250,5 is read, 1,234.5 is not. A digit must come before the point, so
  // 5. passes and .5 fails. 1e40 exceeds the range of a float and is refused instead of becoming
  // infinity.
  const struct {
    const char* text;
    std::optional<float> value;
  } cases[] = {
      {"146.0", 146.0f},      {" 250,5 ", 250.5f},   {"-999.000000", -999.0f}, {"+3", 3.0f},
      {"5.", 5.0f},           {"2.5E-1", 0.25f},     {"1e30", 1e30f},          {"N/A", std::nullopt},
      {"abc", std::nullopt},  {"1,234.5", std::nullopt}, {"", std::nullopt},    {"-", std::nullopt},
      {".5", std::nullopt},   {"NaN", std::nullopt}, {"inf", std::nullopt},    {"1e40", std::nullopt},
      {"1e400", std::nullopt}, {"1e", std::nullopt}, {"12abc", std::nullopt},  {"1 2", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PlainNumber(c.text), c.value);
  }
}

}  // namespace
}  // namespace orva
