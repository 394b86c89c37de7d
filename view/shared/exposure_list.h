#pragma once
// The exposure box of the single-meter pages (transmittance, TM-30): its items, the item chosen
// at start, the code a capture is made with, and the check of a typed time.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace orva {

// The code of automatic exposure; the automatic flag travels beside it.
inline constexpr std::int32_t kAutomaticExposureCode = 13;

// Millisecond meters: 6 ms to 1000 ms (23 items), then 2000 to 20000 ms when the meter reports
// luminance (illuminance flag 0). Microsecond meters: 300 us to 1000000 us (35 items).
QStringList ExposureItems(bool microseconds, std::uint8_t illuminance);
// "100 ms" (item 13) or "1000 us" (item 7).
int DefaultExposureItem(bool microseconds);

// 13 in automatic mode; else the number before the chosen item's three-character unit; with no
// item chosen, the digits of the box text.
std::int32_t ExposureCodeOf(bool automatic, int chosenItem, const QString& itemText, const QString& boxText);

// A typed time, checked on Enter: the box text and code it gives, or none when it is out of range
// (above 1000000 us or below 300 us; above 1000 ms, or 20000 ms for a luminance meter, or below 6 ms).
struct TypedExposure {
  QString boxText;
  std::int32_t code = 0;
};
std::optional<TypedExposure> CheckTypedExposure(const QString& boxText, bool microseconds,
                                                std::uint8_t illuminance);
// What the box shows after a refused time.
QString RefusedExposureText(bool microseconds);

}  // namespace orva
