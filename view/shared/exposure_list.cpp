/*
 * Builds the item list of the exposure box and turns its state into the number a capture uses. The
 * number comes from the chosen item or, failing that, from the digits typed. A typed time is
 * range-checked separately, and a refusal gives no value, so the caller puts the replacement text
 * in the box.
 */
#include "view/shared/exposure_list.h"

#include "data/items/numeric_text.h"

namespace orva {
namespace {

constexpr std::int64_t kLongestMicroseconds = 1000000;
constexpr std::int64_t kShortestMicroseconds = 300;
constexpr std::int64_t kShortestMilliseconds = 6;
constexpr std::int64_t kLongestIlluminanceMilliseconds = 1000;
constexpr std::int64_t kLongestLuminanceMilliseconds = 20000;

void AddSteps(QStringList& items, int first, int last, int step, const char* unit) {
  for (int value = first; value <= last; value += step) items << QString::number(value) + QLatin1String(unit);
}

}  // namespace

QStringList ExposureItems(bool microseconds, std::uint8_t illuminance) {
  QStringList items;
  if (microseconds) {
    AddSteps(items, 300, 900, 100, " us");
    AddSteps(items, 1000, 9000, 1000, " us");
    AddSteps(items, 10000, 90000, 10000, " us");
    AddSteps(items, 100000, 900000, 100000, " us");
    items << QStringLiteral("1000000 us");
    return items;
  }
  AddSteps(items, 6, 9, 1, " ms");
  AddSteps(items, 10, 90, 10, " ms");
  AddSteps(items, 100, 900, 100, " ms");
  items << QStringLiteral("1000 ms");
  // Adds 19 more items in steps of 1000, after the 23 that end at 1000 ms.
  if (illuminance == 0) AddSteps(items, 2000, 20000, 1000, " ms");
  return items;
}

// These indexes follow from the order in ExposureItems: 300 to 900 us fill 0 to 6, so 1000 us is
// 7; 6 to 9 ms and 10 to 90 ms fill 0 to 12, so 100 ms is 13. A change to the steps there has to
// be carried over here.
int DefaultExposureItem(bool microseconds) { return microseconds ? 7 : 13; }

std::int32_t ExposureCodeOf(bool automatic, int chosenItem, const QString& itemText, const QString& boxText) {
  if (automatic) return kAutomaticExposureCode;
  if (chosenItem >= 0) return StripUnitToInt(itemText);
  // The unit is put back only so that StripUnitToInt has three characters to drop.
  return StripUnitToInt(DigitsOnly(boxText) + QStringLiteral(" ms"));
}

std::optional<TypedExposure> CheckTypedExposure(const QString& boxText, bool microseconds,
                                                std::uint8_t illuminance) {
  bool isNumber = false;
  const std::int64_t n = DigitsOnly(boxText).toLongLong(&isNumber);
  const std::int64_t shortest = microseconds ? kShortestMicroseconds : kShortestMilliseconds;
  const std::int64_t longest = microseconds       ? kLongestMicroseconds
                               : illuminance == 1 ? kLongestIlluminanceMilliseconds
                                                  : kLongestLuminanceMilliseconds;
  // Text without digits fails the conversion and is refused like a time out of range. The upper
  // limits also keep n within 32 bits for the cast below.
  if (!isNumber || n < shortest || n > longest) return std::nullopt;
  return TypedExposure{QString::number(n) + (microseconds ? QStringLiteral(" us") : QStringLiteral(" ms")),
                       static_cast<std::int32_t>(n)};
}

QString RefusedExposureText(bool microseconds) {
  return microseconds ? QStringLiteral("1000 us") : QStringLiteral("100 ms");
}

}  // namespace orva
