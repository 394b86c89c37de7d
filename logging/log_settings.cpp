#include "logging/log_settings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "data/items/numeric_text.h"
#include "instrument/text/text_routines.h"

namespace orva {
namespace {

QStringList WithUnit(std::initializer_list<std::int32_t> values, const char* unit) {
  QStringList items;
  for (const std::int32_t value : values) items << QString::number(value) + QLatin1String(unit);
  return items;
}

void AppendSteps(QStringList& items, std::int32_t from, std::int32_t to, std::int32_t step, const char* unit) {
  for (std::int32_t value = from; value <= to; value += step) items << QString::number(value) + QLatin1String(unit);
}

// The digits of a text as a whole number; nothing when there are none or too many.
std::optional<std::int64_t> DigitsValue(QStringView text) {
  const std::string digits = DigitsOnly(text).toStdString();
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

bool AllDigits(QStringView text) {
  for (const QChar c : text) {
    if (c < u'0' || c > u'9') return false;
  }
  return true;
}

}  // namespace

QStringList ExposureItems(std::uint8_t luxFlag, bool microseconds) {
  QStringList items;
  if (microseconds) {
    AppendSteps(items, 300, 900, 100, " us");
    AppendSteps(items, 1000, 9000, 1000, " us");
    AppendSteps(items, 10000, 90000, 10000, " us");
    AppendSteps(items, 100000, 1000000, 100000, " us");
    return items;
  }
  AppendSteps(items, 6, 10, 1, " ms");
  AppendSteps(items, 20, 100, 10, " ms");
  AppendSteps(items, 200, 1000, 100, " ms");
  if (luxFlag == 0) AppendSteps(items, 2000, 20000, 1000, " ms");
  return items;
}

int DefaultExposureIndex(bool microseconds) { return microseconds ? 7 : 13; }

ExposureEntry ReadTypedExposure(QStringView typed, std::uint8_t luxFlag, bool microseconds) {
  const std::optional<std::int64_t> n = DigitsValue(typed);
  const std::int64_t lowest = microseconds ? 300 : 6;
  const std::int64_t highest = microseconds ? 1000000 : (luxFlag == 1 ? 1000 : 20000);
  const QLatin1String unit(microseconds ? " us" : " ms");
  if (!n || *n < lowest || *n > highest) {
    const std::int32_t fallback = microseconds ? 1000 : 100;
    return {false, fallback, QString::number(fallback) + unit};
  }
  return {true, static_cast<std::int32_t>(*n), QString::number(*n) + unit};
}

std::int32_t ExposureMilliseconds(std::int32_t exposureValue, bool microseconds) {
  return microseconds ? static_cast<std::int32_t>(exposureValue * 0.001) : exposureValue;
}

QStringList IntervalUnitItems(std::int32_t exposureMs, bool automatic) {
  QStringList items;
  if (exposureMs <= 100 && !automatic) items << QStringLiteral(" ms");
  items << QStringLiteral(" sec") << QStringLiteral(" min") << QStringLiteral(" hour") << QStringLiteral(" day");
  return items;
}

int DefaultIntervalUnitIndex(std::int32_t exposureMs) { return exposureMs <= 100 ? 1 : 0; }

QStringList IntervalNumberItems(QStringView unit) {
  if (unit == u" ms") return WithUnit({500, 600, 700, 800, 900, 1000}, "");
  QStringList items = WithUnit({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30}, "");
  if (unit != u" day") items << QStringLiteral("40") << QStringLiteral("50") << QStringLiteral("60");
  return items;
}

QStringList TotalUnitItems() {
  return {QStringLiteral(" sec"), QStringLiteral(" min"), QStringLiteral(" hour"), QStringLiteral(" day")};
}

QStringList TotalNumberItems() { return WithUnit({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 40, 50, 60}, ""); }

double IntervalToSeconds(QStringView text) {
  const QString digits = DigitsOnly(text);
  const double number = WStrToFloat(reinterpret_cast<const char16_t*>(digits.utf16()));
  double factor = 1;
  if (!text.isEmpty()) {
    switch (text.back().unicode()) {
      case u's': factor = 0.001; break;
      case u'c': factor = 1; break;
      case u'n': factor = 60; break;
      case u'r': factor = 3600; break;
      case u'y': factor = 86400; break;
      default: break;
    }
  }
  return number * factor;
}

bool IsPositiveWholeText(QStringView text) {
  if (!AllDigits(text)) return false;
  const std::optional<std::int64_t> value = DigitsValue(text);
  return !text.isEmpty() && value && *value > 0;
}

std::optional<std::int32_t> ReadCountText(QStringView text) {
  const QStringView trimmed = text.trimmed();
  if (trimmed.isEmpty() || !AllDigits(trimmed)) return std::nullopt;
  const std::optional<std::int64_t> value = DigitsValue(trimmed);
  if (!value || *value <= 0 || *value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(*value);
}

std::int32_t TimerCount(double totalSeconds, double intervalSeconds) {
  // A negative or zero interval cuts to nothing rather than wrapping round as an unsigned tenth.
  if (!(intervalSeconds > 0)) return 0;
  const double cut = static_cast<double>(static_cast<std::uint64_t>(intervalSeconds * 10)) / 10;
  if (cut == 0) return 0;
  const double count = std::floor(totalSeconds / cut);
  if (count <= 0) return 0;
  return count >= INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(count);
}

std::int64_t TimerTotalSeconds(double totalSeconds, double intervalSeconds) {
  return static_cast<std::int64_t>(totalSeconds - intervalSeconds);
}

std::int64_t CounterTotalSeconds(std::int32_t count, float intervalSeconds) {
  return static_cast<std::int64_t>(static_cast<double>(count) * intervalSeconds - intervalSeconds);
}

IntervalCap CapInterval(double intervalSeconds) {
  if (intervalSeconds > kMaxIntervalSeconds) return {kMaxIntervalSeconds, true};
  return {intervalSeconds, false};
}

double UnitSeconds(QStringView unit) { return IntervalToSeconds(QStringLiteral("1") + unit.toString()); }

std::optional<std::int64_t> LimitedIntervalNumber(double totalSeconds, double intervalSeconds, double unitSeconds) {
  if (TimerCount(totalSeconds, intervalSeconds) <= kMaxLogCount || !(unitSeconds > 0)) return std::nullopt;
  auto number = static_cast<std::int64_t>(std::ceil(totalSeconds / (kMaxLogCount * unitSeconds)));
  if (number < 1) number = 1;
  // The count cuts the interval to tenths of a second, which can leave one result too many.
  while (TimerCount(totalSeconds, static_cast<double>(number) * unitSeconds) > kMaxLogCount) ++number;
  return number;
}

std::optional<CounterLimit> LimitedCounterInterval(std::int32_t count, double intervalSeconds, double unitSeconds) {
  if (count <= kMaxLogCount || !(unitSeconds > 0) || !(intervalSeconds > 0)) return std::nullopt;
  const double span = (static_cast<double>(count) - 1) * intervalSeconds;
  const auto countAt = [&](std::int64_t number) {
    return static_cast<std::int64_t>(std::floor(span / (static_cast<double>(number) * unitSeconds))) + 1;
  };
  auto number = static_cast<std::int64_t>(std::ceil(span / (kMaxLogCount * unitSeconds)));
  if (number < 1) number = 1;
  while (countAt(number) > kMaxLogCount) ++number;
  // The longest interval there is; the count then stays at the limit.
  const auto longest = static_cast<std::int64_t>(kMaxIntervalSeconds / unitSeconds);
  if (number > longest) number = longest;
  return CounterLimit{number, static_cast<std::int32_t>(std::min<std::int64_t>(countAt(number), kMaxLogCount))};
}

QString FormatDuration(std::int64_t totalSeconds) {
  const std::int64_t s = totalSeconds > 0 ? totalSeconds : 0;
  std::int64_t hours = s / 3600;
  const std::int64_t minutes = (s % 3600) / 60;
  const std::int64_t seconds = s % 60;
  const auto two = [](std::int64_t v) { return QString::number(v).rightJustified(2, u'0'); };
  if (hours >= 24) {
    const std::int64_t days = s / 86400;
    hours %= 24;
    return two(days) + QStringLiteral(" day ") + two(hours) + u':' + two(minutes) + u':' + two(seconds);
  }
  return two(hours) + u':' + two(minutes) + u':' + two(seconds);
}

QString ExpectedStopTime(QTime now, std::int64_t totalSeconds) {
  const std::int64_t s = totalSeconds > 0 ? totalSeconds : 0;
  std::int64_t seconds = now.second() + s % 60;
  std::int64_t minutes = now.minute() + (s % 3600) / 60;
  std::int64_t hours = now.hour() + s / 3600;
  if (seconds >= 60) {
    seconds -= 60;
    ++minutes;
  }
  if (minutes >= 60) {
    minutes -= 60;
    ++hours;
  }
  // A run of more than a day still ends at a time of day.
  hours %= 24;
  const auto two = [](std::int64_t v) { return QString::number(v).rightJustified(2, u'0'); };
  return two(hours) + u':' + two(minutes) + u':' + two(seconds);
}

}  // namespace orva
