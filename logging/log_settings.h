#pragma once
// The logging page's exposure, interval and count settings as plain functions: the lists the
// boxes offer, how typed texts are read and checked, and the counts and times a run spans.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QTime>
#include <cstdint>
#include <optional>

namespace orva {

inline constexpr double kMaxIntervalSeconds = 2592000.0;  // 30 days
inline constexpr std::int32_t kMaxLogCount = 10000;
inline constexpr std::int32_t kAutoExposureCode = 13;

// Exposure times with their unit (" ms" or " us"), and the item selected by default.
QStringList ExposureItems(std::uint8_t luxFlag, bool microseconds);
int DefaultExposureIndex(bool microseconds);

// A typed exposure time read on Enter: accepted with its code, or refused and set back to the
// default ("100 ms" or "1000 us", code 100 or 1000) with the wrong-exposure message.
struct ExposureEntry {
  bool accepted = false;
  std::int32_t code = 0;
  QString text;
};
ExposureEntry ReadTypedExposure(QStringView typed, std::uint8_t luxFlag, bool microseconds);

// The interval units offered for an exposure value in milliseconds, and the unit selected.
QStringList IntervalUnitItems(std::int32_t exposureMs, bool automatic);
int DefaultIntervalUnitIndex(std::int32_t exposureMs);
// A microsecond meter's exposure value as the unit lists take it.
std::int32_t ExposureMilliseconds(std::int32_t exposureValue, bool microseconds);
QStringList IntervalNumberItems(QStringView unit);
QStringList TotalUnitItems();
QStringList TotalNumberItems();

// The digits of the text times the factor of its unit, chosen by the text's last character.
double IntervalToSeconds(QStringView text);

// The interval and total boxes' test: only digits and a number above 0.
bool IsPositiveWholeText(QStringView text);

// The count box's text as a positive whole number; nothing for an empty, non-positive or
// non-numeric text (the box then gets its remembered count back).
std::optional<std::int32_t> ReadCountText(QStringView text);

// Timer mode: how many results fit into total seconds at an interval cut to tenths of a second.
std::int32_t TimerCount(double totalSeconds, double intervalSeconds);
// The time from the first to the last result.
std::int64_t TimerTotalSeconds(double totalSeconds, double intervalSeconds);
std::int64_t CounterTotalSeconds(std::int32_t count, float intervalSeconds);

struct IntervalCap {
  double seconds = 0;
  bool capped = false;  // shown as "Max interval time is 30 days."
};
IntervalCap CapInterval(double intervalSeconds);

// Seconds of one interval unit (" ms", " sec", " min", " hour", " day").
double UnitSeconds(QStringView unit);

// The limit of kMaxLogCount results in timer mode: the smallest whole number of the interval's
// unit (of unitSeconds each) at which a total of totalSeconds needs no more results. None when
// intervalSeconds already keeps within it.
std::optional<std::int64_t> LimitedIntervalNumber(double totalSeconds, double intervalSeconds, double unitSeconds);

// The limit of kMaxLogCount results in counter mode: count results an interval apart span
// count - 1 intervals. The smallest whole number of the interval's unit at which that span needs
// no more results, and the count that spans it then. None when count keeps within the limit.
struct CounterLimit {
  std::int64_t number = 0;
  std::int32_t count = 0;
};
std::optional<CounterLimit> LimitedCounterInterval(std::int32_t count, double intervalSeconds, double unitSeconds);

// "hh:mm:ss", or "dd day hh:mm:ss" from 24 hours on; a negative span shows as 00:00:00.
QString FormatDuration(std::int64_t totalSeconds);
// The clock time a run of totalSeconds started at now ends, "hh:mm:ss".
QString ExpectedStopTime(QTime now, std::int64_t totalSeconds);

}  // namespace orva
