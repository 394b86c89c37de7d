/*
 * Parses the gain text into a scratch table and copies it to the caller's table only after the
 * length, every number and the temperature range have passed. A refused file therefore leaves an
 * earlier table in use.
 */
#include "instrument/engine/temperature_gain_table.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "instrument/engine/cal_text_scan.h"

namespace orva {

bool CalParseTemperatureGain(std::string_view text, TemperatureGainTable& table) {
  if (std::find(std::begin(kTemperatureGainFileLengths), std::end(kTemperatureGainFileLengths),
                text.size()) == std::end(kTemperatureGainFileLengths))
    return false;
  // The factors alone take 30 x 256 floats, about 30 KB, so the scratch table is kept off the
  // stack.
  auto parsed = std::make_unique<TemperatureGainTable>();
  std::array<float, kTemperatureGainRows> temperatures{};
  std::size_t rowStart = 0;
  for (int row = 0; row < kTemperatureGainRows; ++row) {
    if (rowStart >= text.size()) return false;
    const std::size_t lineFeed = text.find('\n', rowStart);
    const std::size_t rowEnd = lineFeed == std::string_view::npos ? text.size() : lineFeed;
    // The view stops at the row's end, so a row short of numbers fails instead of borrowing from
    // the next.
    std::string_view numbers = text.substr(rowStart, rowEnd - rowStart);
    if (!ScanFloat(numbers, temperatures[row])) return false;
    for (float& factor : parsed->factors[row])
      if (!ScanFloat(numbers, factor)) return false;
    rowStart = rowEnd + 1;
  }
  const float lowest = temperatures.front();
  const float highest = temperatures.back();
  // The gain correction clamps between these two, and std::clamp needs its bounds in order.
  if (!std::isfinite(lowest) || !std::isfinite(highest) || highest < lowest) return false;
  parsed->hasFactors = true;
  parsed->lowestTemperature = lowest;
  parsed->highestTemperature = highest;
  table = *parsed;
  return true;
}

}  // namespace orva
