#pragma once
// Checks and conversions of numeric text typed into input boxes or read from files. Digits are
// the ASCII digits only.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <string_view>

namespace orva {

// The text without its last three characters (an exposure box holds a number and " ms"; a text
// of one or two characters is kept whole) read as a signed decimal integer; -1 when that is empty,
// holds anything but an optional leading sign and digits, or is out of range.
std::int32_t StripUnitToInt(QStringView text);

inline constexpr int kDigitsOnlyCapacity = 19;

// A leading '-' when the text starts with one, then every digit of the text in order; "-50" when
// the text holds no digit. At most kDigitsOnlyCapacity characters: later digits are dropped.
QString DigitsOnly(QStringView text);

// The checker's test: not empty; a leading '-' must be followed by more and the text must then
// end in a digit; besides digits at most one '.' or ',' anywhere.
bool IsNumberText(QStringView text);

// The file readers' and input boxes' test: not empty; digits, at most one '.' or ',' which is
// neither first nor last, and a '-' only in the first place ("-" alone passes).
bool IsNumberAnsi(std::string_view text);

// The text read as the instrument library reads a typed wide text (WStrToFloat).
float WideTextFloat(const QString& text);

}  // namespace orva
