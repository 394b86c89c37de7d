#pragma once
// Per-pixel gain by sensor temperature (_TEMPGAIN.CFG): one row per whole degree from 15 to 44
// °C, each with a gain factor for pixels 0 to 255.
#include <array>
#include <cstddef>
#include <string_view>

namespace orva {

inline constexpr int kTemperatureGainRows = 30;
inline constexpr int kTemperatureGainPixels = 256;
// The two lengths the meters write the file in (CR LF or LF row ends).
inline constexpr std::size_t kTemperatureGainFileLengths[] = {69480, 69450};

struct TemperatureGainTable {
  bool hasFactors = false;       // false until a file was taken
  float lowestTemperature = 0;   // the first row's temperature, °C
  float highestTemperature = 0;  // the last row's
  std::array<std::array<float, kTemperatureGainPixels>, kTemperatureGainRows> factors{};
};

// Takes the file only when it has one of the two lengths and holds 30 rows of 257 numbers
// (the row's temperature, then pixels 0 to 255), each row ending at a line feed; otherwise the
// table is left as it was. Returns whether the file was taken.
bool CalParseTemperatureGain(std::string_view text, TemperatureGainTable& table);

}  // namespace orva
