// Number formats: decimals by formatter, by size and by magnitude, rounding half away from zero,
// grouping, and the separators passed in.
#include "data/items/number_format.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <functional>
#include <limits>

#include "separator_cases.h"

namespace orva {
namespace {

using test::InSeparators;

struct FormatCase {
  const char* what;
  std::function<std::string(float, NumberSeparators)> format;
  float value;
  const char* pointText;
};

const std::function<std::string(float, NumberSeparators)> kFixed0 = FormatFixed0, kFixed1 = FormatFixed1,
                                                          kFixed2 = FormatFixed2, kFixed3 = FormatFixed3,
                                                          kFixed4 = FormatFixed4, kFixed6 = FormatFixed6,
                                                          kBySize = FormatBySize,
                                                          kByMagnitude = FormatByMagnitude;

void ExpectUnderBothSeparators(const FormatCase* begin, const FormatCase* end) {
  for (NumberSeparators separators : test::kBothSeparators) {
    for (const FormatCase* c = begin; c != end; ++c) {
      SCOPED_TRACE(test::SeparatorName(separators) + ": " + c->what);
      EXPECT_EQ(c->format(c->value, separators), InSeparators(c->pointText, separators));
    }
  }
}

TEST(FixedFormats, DecimalsAndRounding) {
  const FormatCase cases[] = {
      {"two decimals round up", kFixed2, 2.345f, "2.35"},
      {"whole negative", kFixed0, -999.0f, "-999"},
      {"six decimals padded", kFixed6, 0.5f, "0.500000"},
      {"one decimal", kFixed1, 12.34f, "12.3"},
      {"three decimals", kFixed3, 123.456f, "123.456"},
      {"four decimals of not measured", kFixed4, -999.0f, "-999.0000"},
      {"six decimals of a chromaticity", kFixed6, 0.3127f, "0.312700"},
      {"exact half goes away from zero", kFixed0, 0.5f, "1"},
      {"exact half above an even digit", kFixed0, 2.5f, "3"},
      {"negative exact half", kFixed0, -2.5f, "-3"},
      {"exact quarter to one decimal", kFixed1, 0.25f, "0.3"},
      {"just below a half", kFixed0, 0.49999997f, "0"},
      {"carry through every digit", kFixed2, 9.999f, "10.00"},
      {"negative that rounds to zero loses its sign", kFixed2, -0.001f, "0.00"},
      {"zero", kFixed4, 0.0f, "0.0000"},
      {"beyond the 32-bit integers", kFixed0, 3.0e10f, "30000001024"},
      {"the smallest float", kFixed6, std::numeric_limits<float>::denorm_min(), "0.000000"},
      {"not a number", kFixed2, std::numeric_limits<float>::quiet_NaN(), "NAN"},
      {"infinity", kFixed2, std::numeric_limits<float>::infinity(), "INF"},
      {"negative infinity", kBySize, -std::numeric_limits<float>::infinity(), "-INF"},
  };
  ExpectUnderBothSeparators(std::begin(cases), std::end(cases));
}

TEST(FormatBySize, DecimalsFollowTheSignedValue) {
  const FormatCase cases[] = {
      {"0.5", kBySize, 0.5f, "0.5000"},
      {"5", kBySize, 5.0f, "5.000"},
      {"50", kBySize, 50.0f, "50.00"},
      {"500", kBySize, 500.0f, "500.0"},
      {"5000", kBySize, 5000.0f, "5000"},
      {"every negative value takes four", kBySize, -0.5f, "-0.5000"},
      {"a large negative value too", kBySize, -1500.0f, "-1500.0000"},
      {"decimals chosen before rounding", kBySize, 999.96f, "1000.0"},
      {"1000 itself", kBySize, 1000.0f, "1000"},
      {"just below 1", kBySize, 0.99999f, "1.0000"},
      {"exactly 1", kBySize, 1.0f, "1.000"},
      {"exactly 10", kBySize, 10.0f, "10.00"},
      {"exactly 100", kBySize, 100.0f, "100.0"},
  };
  ExpectUnderBothSeparators(std::begin(cases), std::end(cases));
}

TEST(FormatByMagnitude, DecimalsFollowTheWholeAbsoluteValue) {
  const FormatCase cases[] = {
      {"zero", kByMagnitude, 0.0f, "0.0000"},
      {"below 1", kByMagnitude, 0.5f, "0.5000"},
      {"negative below 1", kByMagnitude, -0.25f, "-0.2500"},
      {"1", kByMagnitude, 1.0f, "1.00"},
      {"9.99 stays within 1 to 9", kByMagnitude, 9.99f, "9.99"},
      {"10", kByMagnitude, 10.0f, "10.0"},
      {"negative 50", kByMagnitude, -50.0f, "-50.0"},
      {"100.9 is 100 when cut", kByMagnitude, 100.9f, "100.9"},
      {"101", kByMagnitude, 101.0f, "101"},
      {"negative 2500", kByMagnitude, -2500.4f, "-2500"},
  };
  ExpectUnderBothSeparators(std::begin(cases), std::end(cases));
}

TEST(GroupedPatternFor, PatternByAbsoluteSize) {
  const struct {
    float value;
    const char* pattern;
  } cases[] = {
      {0.5f, "#,##0.####"}, {-0.5f, "#,##0.####"}, {1.0f, "#,##0.###"}, {-5.0f, "#,##0.###"},
      {10.0f, "#,##0.##"},  {99.9f, "#,##0.##"},   {100.0f, "#,##0.#"}, {5000.0f, "#,##0.#"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(GroupedPatternFor(c.value), c.pattern);
  }
}

TEST(FormatFloatPattern, GroupsAndOptionalDecimals) {
  const struct {
    float value;
    const char* pattern;
    const char* pointText;
  } cases[] = {
      {1234567.5f, "#,##0.#", "1,234,567.5"},
      {-1234.0f, "#,##0.#", "-1,234"},
      {999.5f, "#,##0", "1,000"},
      {5.0f, "#,##0.####", "5"},
      {0.12345f, "#,##0.####", "0.1235"},
      {12.3f, "#,##0.##", "12.3"},
      {123.0f, "0.00", "123.00"},
      {7.0f, "000", "007"},
      {0.05f, "#.##", "0.05"},
      {-0.00001f, "#,##0.####", "0"},
  };
  for (NumberSeparators separators : test::kBothSeparators) {
    for (const auto& c : cases) {
      SCOPED_TRACE(test::SeparatorName(separators) + ": " + c.pattern);
      EXPECT_EQ(FormatFloatPattern(c.value, c.pattern, separators), InSeparators(c.pointText, separators));
    }
  }
}

TEST(NumberSeparatorsOf, TakesTheLocalesSeparatorsThatFilesCanHold) {
  const struct {
    const char* locale;
    char decimal, group;
  } cases[] = {
      {"C", '.', ','},     {"en_US", '.', ','},
      {"de_DE", ',', '.'}, {"fr_FR", ',', ' '},  // a narrow no-break space
      {"ar_EG", '.', ','},                       // Arabic separators: neither a point nor a comma
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    const NumberSeparators separators = NumberSeparatorsOf(QLocale(QString::fromLatin1(c.locale)));
    EXPECT_EQ(separators.decimal, c.decimal);
    EXPECT_EQ(separators.group, c.group);
  }
}

}  // namespace
}  // namespace orva
