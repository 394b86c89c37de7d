/*
 * Checks how typed text becomes a setting: first as a whole number, then as a number within a
 * range, with nullopt for whatever does not fit.
 */
#include <gtest/gtest.h>

#include <optional>

#include "app/settings/setting_values.h"

namespace orva {
namespace {

TEST(SettingValues, WholeNumbersAreReadAsTheFrameworkReadsThem) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  };
  // Outer spaces and one sign are accepted, inner spaces and separators are not. 2147483647 is the
  // largest 32-bit value; one more gives nullopt instead of wrapping round.
  const Case cases[] = {
      {"5", 5},           {"  42  ", 42},      {"+7", 7},         {"-3", -3},
      {"0", 0},           {"2147483647", 2147483647},             {"2147483648", std::nullopt},
      {"", std::nullopt}, {"  ", std::nullopt}, {"abc", std::nullopt}, {"5a", std::nullopt},
      {"1.5", std::nullopt}, {"1,5", std::nullopt}, {"+-5", std::nullopt}, {"++5", std::nullopt},
      {"-", std::nullopt},   {"1 000", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(parseWholeNumber(QString::fromUtf8(c.text)), c.value) << '"' << c.text << '"';
}

TEST(SettingValues, RangesIncludeBothEnds) {
  const SettingRange range{1, 1000};
  EXPECT_EQ(parseInRange(QStringLiteral("1"), range), 1);
  EXPECT_EQ(parseInRange(QStringLiteral("1000"), range), 1000);
  EXPECT_EQ(parseInRange(QStringLiteral("0"), range), std::nullopt);
  EXPECT_EQ(parseInRange(QStringLiteral("1001"), range), std::nullopt);
  // Text that is no number gives the same nullopt as a number out of range.
  EXPECT_EQ(parseInRange(QStringLiteral("x"), range), std::nullopt);
}

}  // namespace
}  // namespace orva
