#pragma once
#include <QString>
#include <cstdint>
#include <optional>

namespace orva {

// The ranges the settings dialog accepts. A count below 1 would reach a division, a
// frequency of 0 an endless mains period; the upper ends keep the summed captures, the
// mains period and the integration time (sent to meters in microseconds) in the ranges
// the meters and the engine work in.
struct SettingRange {
  std::int32_t lowest;
  std::int32_t highest;
};
inline constexpr SettingRange kAveragingCountRange{1, 1000};
inline constexpr SettingRange kFrequencyRange{1, 1000};
inline constexpr SettingRange kMaximumTimeRange{1, 20000};

// A whole decimal number as the framework's integer conversion reads one: blanks around it
// and a leading sign allowed, nothing else. Empty when the text is no 32-bit integer.
std::optional<std::int32_t> parseWholeNumber(const QString& text);

// The number in text when it is one and lies in range.
std::optional<std::int32_t> parseInRange(const QString& text, SettingRange range);

}  // namespace orva
