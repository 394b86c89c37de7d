/*
 * Turns the exposure box's text into numbers: exposureCode reads it for a capture without checking
 * the range, while typedExposure checks a typed time against the mode's limits and rewrites the
 * box.
 */
#include "view/page/view_exposure.h"

#include <cstdint>

#include "data/items/numeric_text.h"

namespace orva {
namespace {

// The typed digits as a number; nothing usable (no digit, a sign, or more than 32 bits) gives -1.
std::int64_t typedNumber(const QString& text) {
  const QString digits = DigitsOnly(text);
  if (digits.startsWith(QLatin1Char('-'))) return -1;
  bool ok = false;
  // Read as 64 bits so that 3000000000 still parses and then fails the INT32_MAX test. The -1 lies
  // below both lowest limits, so typedExposure refuses it.
  const qlonglong number = digits.toLongLong(&ok);
  return ok && number <= INT32_MAX ? number : -1;
}

}  // namespace

ExposureList exposureList(bool microseconds, std::uint8_t luxFlag) {
  return {ExposureItems(microseconds, luxFlag), DefaultExposureItem(microseconds)};
}

std::int32_t exposureCode(bool automatic, const QString& boxText, bool itemChosen, bool microseconds) {
  if (automatic) return kAutomaticExposureCode;
  if (itemChosen) return StripUnitToInt(boxText);
  // The typed unit is dropped and the mode's own appended, giving the text the same form as a list
  // item.
  return StripUnitToInt(DigitsOnly(boxText) + (microseconds ? QStringLiteral(" us") : QStringLiteral(" ms")));
}

TypedViewExposure typedExposure(const QString& text, bool microseconds, std::uint8_t luxFlag) {
  TypedViewExposure typed;
  if (text == QStringLiteral("sum up")) typed.word = HiddenWord::ShowAveraged;
  if (text == QStringLiteral("sum nix")) typed.word = HiddenWord::HideAveraged;
  const std::int64_t number = typedNumber(text);
  const std::int64_t lowest = microseconds ? 300 : 6;
  const std::int64_t highest = microseconds ? 1000000 : (luxFlag != 0 ? 1000 : 20000);
  const QString unit = microseconds ? QStringLiteral(" us") : QStringLiteral(" ms");
  // Typed "250" is refused in microseconds and becomes "1000 us" with item 7, but is taken in
  // milliseconds as "250 ms"; "1500" passes in milliseconds only with luxFlag 0.
  if (number < lowest || number > highest) {
    typed.value = microseconds ? 1000 : 100;
    typed.boxText = QString::number(typed.value) + unit;
    typed.chosenItem = microseconds ? 7 : -1;
    return typed;
  }
  typed.accepted = true;
  typed.value = static_cast<std::int32_t>(number);
  typed.boxText = QString::number(number) + unit;
  return typed;
}

}  // namespace orva
