#include "data/bins/bin_numbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace orva {
namespace {

struct FileNumberCase {
  const char* text;
  std::optional<float> value;
};

TEST(BinFileNumber, ReadsNumbersWithTheirBlanksAndRefusesEverythingElse) {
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
    std::snprintf(text, sizeof text, "0.%04d", i);
    const float expected = static_cast<float>(std::stod(std::string(text)));
    ASSERT_EQ(ReadBinFileNumber(text), expected) << text;
  }
}

TEST(PlainNumberText, AcceptsTheEditBoxFormOnly) {
  const std::pair<const char*, bool> cases[] = {
      {"0.25", true}, {"0,25", true},   {"-0.25", true}, {"12", true},     {"1.0", true},  {"", false},
      {"-", false},   {".5", false},    {"5.", false},   {"-.5", false},   {" 1", false},  {"1 ", false},
      {"+1", false},  {"1.2.3", false}, {"1e3", false},  {"1,2.3", false}, {"--1", false},
  };
  for (const auto& [text, plain] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(IsPlainNumberText(text), plain);
    EXPECT_EQ(ReadPlainNumber(text).has_value(), plain);
  }
  EXPECT_EQ(ReadPlainNumber("0,3"), 0.3f);
  EXPECT_EQ(ReadPlainNumber("-12.75"), -12.75f);
}

struct FixedCase {
  double value;
  int decimals;
  const char* text;
};

TEST(FormatFixed, RoundsHalfAwayFromZeroWithAtLeastOneLeadingDigit) {
  const FixedCase cases[] = {
      {0.25, 4, "0.2500"},       {0.3127f, 3, "0.313"},
      {0.3127f, 4, "0.3127"},    {-0.5, 4, "-0.5000"},
      {0.125, 2, "0.13"},        {-0.125, 2, "-0.13"},
      {0.03125, 4, "0.0313"},    {0.99996, 4, "1.0000"},
      {9.99996, 4, "10.0000"},   {2.5, 0, "3"},
      {123.0, 1, "123.0"},       {-0.00001, 4, "0.0000"},
      {0.002578f, 5, "0.00258"}, {57.28f, 2, "57.28"},
      {0.0, 3, "0.000"},         {1e30, 1, "1000000000000000019884624838656.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text);
  }
}

TEST(FormatSignificant15, WritesTheWidenedFloatInPlainDecimals) {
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
