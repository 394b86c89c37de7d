/*
 * Checks the conversions between floats and the text of bin files and edit boxes in both
 * directions. The tests mostly walk tables of inputs and expected results, with an empty optional
 * standing for refused text, and compare for exact equality. The last test joins two of the
 * functions by feeding written text back through the strict reader.
 */
#include "data/bins/bin_numbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

namespace orva {
namespace {

struct FileNumberCase {
  const char* text;
  std::optional<float> value;
};

TEST(BinFileNumber, ReadsNumbersWithTheirBlanksAndRefusesEverythingElse) {
  // A lone comma counts as the decimal point, but a comma together with a point is refused, so
  // 1,234.5 is not taken for a thousands form. 1e999 and -1e39 lie beyond float's range of about
  // 3.4e38 and must be refused instead of becoming infinite.
  const FileNumberCase cases[] = {
      {"0.3127", 0.3127f},
      {" 0.3127", 0.3127f},
      {"0.3127 ", 0.3127f},
      {"\t0,3127\t", 0.3127f},
      {"-0.5000", -0.5f},
      {"-0.5", -0.5f},
      {"+0.25", 0.25f},
      {"1", 1.0f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {"2.5e-2", 0.025f},
      {"1E3", 1000.0f},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"0.31 27", std::nullopt},
      {"0.3.1", std::nullopt},
      {"1,234.5", std::nullopt},
      {"0.3x", std::nullopt},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
      {"1e", std::nullopt},
      {"1e999", std::nullopt},
      {"-1e39", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ReadBinFileNumber(c.text), c.value);
  }
}

TEST(BinFileNumber, GivesTheFloatNearestTheDecimalText) {
  // Every four-decimal text reads as the float the compiler makes of it, so a written corner
  // reads back as the value it was written from.
  for (int i = 0; i <= 10000; ++i) {
    char text[16];
    // The zero padding makes i a count of ten-thousandths: 7 gives 0.0007.
    std::snprintf(text, sizeof text, "0.%04d", i);
    const float expected = static_cast<float>(std::stod(std::string(text)));
    ASSERT_EQ(ReadBinFileNumber(text), expected) << text;
  }
}

TEST(PlainNumber, ReadsOnlyTheEditBoxForm) {
  // Stricter than the file reader: blanks, a plus sign, exponents and a point without digits on
  // both sides are refused.
  const std::pair<const char*, std::optional<float>> cases[] = {
      {"0.25", 0.25f},         {"0,3", 0.3f},         {"-12.75", -12.75f},   {"12", 12.0f},
      {"1.0", 1.0f},           {"-", std::nullopt},   {"", std::nullopt},    {".5", std::nullopt},
      {"5.", std::nullopt},    {" 1", std::nullopt},  {"1 ", std::nullopt},  {"+1", std::nullopt},
      {"1.2.3", std::nullopt}, {"1e3", std::nullopt}, {"--1", std::nullopt},
  };
  for (const auto& [text, value] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ReadPlainNumber(text), value);
  }
}

TEST(BinFileNumberText, RoundsHalfAwayFromZeroAndWritesAPointUnderAnyLocale) {
  // The zeros after the pattern's point set the number of decimals. 0.125 and 0.03125 are exact in
  // binary and so are true ties; rounding half to even would give 0.12 and 0.0312. A negative
  // value that rounds to zero loses its sign.
  const std::tuple<float, const char*, const char*> cases[] = {
      {0.25f, "0.0000", "0.2500"},     {0.3127f, "0.000", "0.313"},       {-0.5f, "0.0000", "-0.5000"},
      {0.125f, "0.00", "0.13"},        {0.03125f, "0.0000", "0.0313"},    {0.99996f, "0.0000", "1.0000"},
      {-0.00001f, "0.0000", "0.0000"}, {0.002578f, "0.00000", "0.00258"}, {1.04999f, "0.0", "1.0"},
  };
  for (const auto& [value, pattern, text] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(FormatBinFileNumber(value, pattern), text);
  }
}

TEST(FormatSignificant15, WritesTheWidenedFloatInPlainDecimals) {
  // The float literals are widened to double, so 0.3f shows the digits of the nearest float.
  // Leading zeros do not count towards the fifteen digits, and trailing zeros are dropped.
  const std::pair<double, const char*> cases[] = {
      {0.3f, "0.300000011920929"},
      {1.0f, "1"},
      {-0.5f, "-0.5"},
      {0.0f, "0"},
      {1e-5f, "0.00000999999974737875"},
      {1234567.0f, "1234567"},
      {1e20f, "100000002004088000000"},
  };
  for (const auto& [value, text] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(FormatSignificant15(value), text);
    // The text is a plain number that reads back as the same float.
    EXPECT_EQ(ReadPlainNumber(FormatSignificant15(value)), static_cast<float>(value));
  }
}

}  // namespace
}  // namespace orva
