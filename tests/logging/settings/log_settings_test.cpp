// The logging page's settings: the lists its boxes offer, typed texts, counts, spans and labels.
#include "logging/log_settings.h"

#include <gtest/gtest.h>

#include "tests/data/qstring_printing.h"

namespace orva {
namespace {

TEST(LogSettingsLists, ExposureItemsAndDefaults) {
  const QStringList ms = ExposureItems(1, false);
  ASSERT_EQ(ms.size(), 23);
  EXPECT_EQ(ms.front(), QStringLiteral("6 ms"));
  EXPECT_EQ(ms[DefaultExposureIndex(false)], QStringLiteral("100 ms"));
  EXPECT_EQ(ms.back(), QStringLiteral("1000 ms"));

  // Flag 0 keeps the 23 shorter entries and appends 19 longer ones, so entry 23 is the first of
  // those.
  const QStringList luminance = ExposureItems(0, false);
  ASSERT_EQ(luminance.size(), 23 + 19);
  EXPECT_EQ(luminance[23], QStringLiteral("2000 ms"));
  EXPECT_EQ(luminance.back(), QStringLiteral("20000 ms"));

  const QStringList us = ExposureItems(1, true);
  EXPECT_EQ(us.front(), QStringLiteral("300 us"));
  EXPECT_EQ(us[DefaultExposureIndex(true)], QStringLiteral("1000 us"));
  EXPECT_EQ(us.back(), QStringLiteral("1000000 us"));
  // The terms fit one run per power of ten: 300 to 900, 1000 to 9000, 10000 to 90000, then 100000
  // to 1000000.
  EXPECT_EQ(us.size(), 7 + 9 + 9 + 10);
}

TEST(LogSettingsLists, UnitsFollowExposureAndMode) {
  // Milliseconds are offered only for a manual exposure of at most 100 ms. The default index
  // depends on the exposure alone, so at 100 ms one index picks " min" in the automatic list and "
  // sec" in the manual one, where the extra " ms" moves the units along by one.
  const struct {
    std::int32_t exposureMs;
    bool automatic;
    const char16_t* selectedUnit;
    bool offersMs;
  } cases[] = {
      {100, true, u" min", false},  // the default after a meter is attached
      {13, true, u" min", false},
      {100, false, u" sec", true},
      {6, false, u" sec", true},
      {101, false, u" sec", false},
      {1000, true, u" sec", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exposureMs);
    const QStringList units = IntervalUnitItems(c.exposureMs, c.automatic);
    EXPECT_EQ(units.contains(QStringLiteral(" ms")), c.offersMs);
    EXPECT_EQ(units.back(), QStringLiteral(" day"));
    EXPECT_EQ(units[DefaultIntervalUnitIndex(c.exposureMs)], QString::fromUtf16(c.selectedUnit));
  }
  // Microseconds are cut, not rounded, to whole milliseconds: 99999 gives 99.
  EXPECT_EQ(ExposureMilliseconds(1000, true), 1);
  EXPECT_EQ(ExposureMilliseconds(99999, true), 99);
  EXPECT_EQ(ExposureMilliseconds(250, false), 250);
}

TEST(LogSettingsLists, IntervalAndTotalNumbers) {
  EXPECT_EQ(IntervalNumberItems(u" ms"), (QStringList{"500", "600", "700", "800", "900", "1000"}));
  const QStringList seconds = IntervalNumberItems(u" sec");
  ASSERT_EQ(seconds.size(), 15);
  EXPECT_EQ(seconds[11], QStringLiteral("30"));
  EXPECT_EQ(seconds.back(), QStringLiteral("60"));
  const QStringList days = IntervalNumberItems(u" day");
  ASSERT_EQ(days.size(), 12);
  EXPECT_EQ(days.back(), QStringLiteral("30"));
  EXPECT_EQ(TotalNumberItems(), seconds);
  EXPECT_EQ(TotalUnitItems()[1], QStringLiteral(" min"));
}

TEST(LogSettingsExposure, TypedExposure) {
  // Both ends of a range are accepted: 6 to 1000 ms with flag 1, up to 20000 ms with flag 0, and
  // from 300 to 1000000 us. Anything else, including a number too large to read, is not clamped
  // but replaced by the default, 100 ms or 1000 us, in both code and text.
  const struct {
    const char16_t* typed;
    std::uint8_t luxFlag;
    bool microseconds;
    bool accepted;
    std::int32_t code;
    const char16_t* text;
  } cases[] = {
      {u"5", 1, false, false, 100, u"100 ms"},
      {u"6", 1, false, true, 6, u"6 ms"},
      {u"1000 ms", 1, false, true, 1000, u"1000 ms"},
      {u"1001", 1, false, false, 100, u"100 ms"},
      {u"20000", 0, false, true, 20000, u"20000 ms"},
      {u"20001", 0, false, false, 100, u"100 ms"},
      {u"abc", 1, false, false, 100, u"100 ms"},
      {u"99999999999999999999", 0, false, false, 100, u"100 ms"},
      {u"299", 1, true, false, 1000, u"1000 us"},
      {u"300", 1, true, true, 300, u"300 us"},
      {u"1000001", 1, true, false, 1000, u"1000 us"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
    const ExposureEntry entry = ReadTypedExposure(QString::fromUtf16(c.typed), c.luxFlag, c.microseconds);
    EXPECT_EQ(entry.accepted, c.accepted);
    EXPECT_EQ(entry.code, c.code);
    EXPECT_EQ(entry.text, QString::fromUtf16(c.text));
  }
}

TEST(LogSettingsText, IntervalToSeconds) {
  // A bare number counts as seconds. Text without a readable number gives -50, a value no real
  // interval has, so callers can get a negative interval; the timer cases below feed it in.
  const struct {
    const char16_t* text;
    double seconds;
  } cases[] = {
      {u"500 ms", 0.5}, {u"5 sec", 5},     {u"1 min", 60},  {u"2 hour", 7200},
      {u"45 day", 3888000}, {u"7", 7},     {u"", -50},      {u"x sec", -50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
    EXPECT_DOUBLE_EQ(IntervalToSeconds(QString::fromUtf16(c.text)), c.seconds);
  }
}

TEST(LogSettingsText, WholeNumberAndCountBoxes) {
  // The two checks differ on purpose in the last rows: eleven nines are whole text but overflow a
  // 32-bit count, while " 7 " fails the strict text check and still reads as 7.
  const struct {
    const char16_t* text;
    bool whole;
    std::optional<std::int32_t> count;
  } cases[] = {
      {u"10", true, 10},
      {u"1", true, 1},
      {u"0", false, std::nullopt},
      {u"", false, std::nullopt},
      {u"1.5", false, std::nullopt},
      {u"-3", false, std::nullopt},
      {u"abc", false, std::nullopt},  // refused with a message, not an exception
      {u"12a", false, std::nullopt},
      {u"99999999999", true, std::nullopt},
      {u" 7 ", false, 7},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf16(c.text);
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(IsPositiveWholeText(text), c.whole);
    EXPECT_EQ(ReadCountText(text), c.count);
  }
}

TEST(LogSettingsCounts, TimerAndCounterModes) {
  // The count is the total divided by the interval cut to tenths, then cut to a whole number: 0.25
  // s becomes 0.2, and 60 / 0.2 = 300. An interval that cuts to 0 or is negative gives 0 results.
  // The span is total minus interval, cut to whole seconds, and may be negative: 60 - 3600 =
  // -3540.
  const struct {
    const char* name;
    double total;
    double interval;
    std::int32_t count;
    std::int64_t totalSeconds;
  } timer[] = {
      {"default 1 min at 1 min", 60, 60, 1, 0},
      {"1 min at 5 s", 60, 5, 12, 55},
      {"1 s at 500 ms", 1, 0.5, 2, 0},
      {"1 s at 50 ms cuts to 0", 1, 0.05, 0, 0},
      {"1 min at 0.25 s cuts to 0.2", 60, 0.25, 300, 59},
      {"interval longer than the total", 60, 3600, 0, -3540},
      {"unreadable interval", 60, -50, 0, 110},
  };
  for (const auto& c : timer) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TimerCount(c.total, c.interval), c.count);
    EXPECT_EQ(TimerTotalSeconds(c.total, c.interval), c.totalSeconds);
  }
  // Ten results have nine intervals between them: 9 * 5 = 45 s. A single result spans nothing.
  EXPECT_EQ(CounterTotalSeconds(10, 5.0F), 45);
  EXPECT_EQ(CounterTotalSeconds(1, 5.0F), 0);
  EXPECT_EQ(CounterTotalSeconds(3, 0.5F), 1);
}

TEST(LogSettingsCounts, IntervalCapAtThirtyDays) {
  const IntervalCap typed45Days = CapInterval(IntervalToSeconds(u"45 day"));
  EXPECT_TRUE(typed45Days.capped);
  EXPECT_EQ(typed45Days.seconds, 2592000);
  // Exactly 30 days, 30 * 86400 = 2592000 s, is still within the cap and is not flagged.
  const IntervalCap thirtyDays = CapInterval(IntervalToSeconds(u"30 day"));
  EXPECT_FALSE(thirtyDays.capped);
  EXPECT_EQ(thirtyDays.seconds, 2592000);
}

TEST(LogSettingsCounts, AnIntervalTooShortForTenThousandResultsGrowsInItsUnit) {
  // One day over 10000 results needs 8.64 s, so 9 s is the smallest whole number of seconds. In
  // milliseconds 8640 is not enough: it is cut to 8.6 s and gives 10046 results, so the answer is
  // 8700, with 9931.
  const struct {
    const char* name;
    double total;
    double interval;
    const char16_t* unit;
    std::optional<std::int64_t> number;
  } cases[] = {
      {"1 day at 1 s", 86400, 1, u" sec", 9},
      {"60 days at 1 min", 5184000, 60, u" min", 9},
      {"the cut to tenths keeps 8.64 s from doing", 86400, 0.5, u" ms", 8700},
      {"10001 results at 10 s", 100010, 10, u" sec", 11},
      {"exactly 10000 results", 100000, 10, u" sec", std::nullopt},
      {"1 day at 9 s", 86400, 9, u" sec", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const double unitSeconds = UnitSeconds(QString::fromUtf16(c.unit));
    const std::optional<std::int64_t> number = LimitedIntervalNumber(c.total, c.interval, unitSeconds);
    EXPECT_EQ(number, c.number);
    if (!number) continue;
    EXPECT_LE(TimerCount(c.total, static_cast<double>(*number) * unitSeconds), kMaxLogCount);
    EXPECT_GT(TimerCount(c.total, static_cast<double>(*number - 1) * unitSeconds), kMaxLogCount) << "the smallest";
  }
  EXPECT_EQ(UnitSeconds(u" day"), 86400);
  EXPECT_EQ(UnitSeconds(u" ms"), 0.001);
}

// Counter mode over the limit: the span the asked count covers is kept with a whole number of the
// unit, and the count is what then covers it.
TEST(LogSettingsLimit, CounterModeKeepsTheSpanInWholeUnits) {
  // Twenty thousand results a minute apart span 19999 minutes. At 2 minutes that holds 9999 whole
  // intervals, hence 10000 results; 15000 results span 14999 minutes and need 7500.
  const struct {
    const char* name;
    std::int32_t count;
    double interval;
    const char16_t* unit;
    std::optional<std::int64_t> number;
    std::int32_t limitedCount;
  } cases[] = {
      {"within the limit", 10000, 60, u" min", std::nullopt, 0},
      {"twice the limit in minutes", 20000, 60, u" min", 2, 10000},
      {"a span that needs no full limit", 15000, 60, u" min", 2, 7500},
      {"seconds", 30000, 1, u" sec", 3, 10000},
      {"milliseconds", 20000, 0.5, u" ms", 1000, 10000},
      {"past the longest interval", 2000000000, 86400, u" day", 30, 10000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const double unitSeconds = UnitSeconds(QString::fromUtf16(c.unit));
    const std::optional<CounterLimit> limited = LimitedCounterInterval(c.count, c.interval, unitSeconds);
    ASSERT_EQ(limited.has_value(), c.number.has_value());
    if (!limited) continue;
    EXPECT_EQ(limited->number, *c.number);
    EXPECT_EQ(limited->count, c.limitedCount);
    const double asked = (c.count - 1) * c.interval;
    const double kept = (limited->count - 1) * static_cast<double>(limited->number) * unitSeconds;
    // At the longest interval, 30 days, even 10000 results cannot cover the span asked for, so the
    // shortfall is not bounded there.
    if (limited->number < 30) {
      EXPECT_LE(asked - kept, static_cast<double>(limited->number) * unitSeconds) << "short by less than an interval";
    }
  }
  EXPECT_EQ(LimitedCounterInterval(20000, 0, 1), std::nullopt);
}

TEST(LogSettingsLabels, DurationAndStopTime) {
  // The day part appears only when needed: 90000 s is one day and 3600 s. A negative span, as
  // `TimerTotalSeconds` returns when the interval exceeds the total, shows as zero.
  const struct {
    std::int64_t seconds;
    const char16_t* text;
  } durations[] = {
      {0, u"00:00:00"},          {55, u"00:00:55"},       {86399, u"23:59:59"},
      {90000, u"01 day 01:00:00"}, {2592000, u"30 day 00:00:00"}, {-3540, u"00:00:00"},
  };
  for (const auto& c : durations) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(FormatDuration(c.seconds), QString::fromUtf16(c.text));
  }
  EXPECT_EQ(ExpectedStopTime(QTime(10, 59, 30), 45), QStringLiteral("11:00:15"));
  EXPECT_EQ(ExpectedStopTime(QTime(23, 30, 0), 3600), QStringLiteral("00:30:00"));
  // Only the time of day is given, so 25 hours after noon reads 13:00:00.
  EXPECT_EQ(ExpectedStopTime(QTime(12, 0, 0), 90000), QStringLiteral("13:00:00"));
}

}  // namespace
}  // namespace orva
