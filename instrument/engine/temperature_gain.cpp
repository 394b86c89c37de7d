/*
 * Rescales the raw frame in place with a gain interpolated between two rows of the engine's table.
 * The dark value is taken off before the division and added back after it, so only the signal
 * above the dark is scaled.
 */
#include "instrument/engine/temperature_gain.h"

#include <algorithm>
#include <cmath>

namespace orva {

void MeasureEngineTemperatureGain(MeasureEngine& engine, float temperature) {
  const TemperatureGainTable& table = engine.temperatureGains;
  // The negated comparison also turns away a temperature that is not a number.
  if (!(temperature >= 0) || !table.hasFactors) return;
  const float t = std::clamp(temperature, table.lowestTemperature, table.highestTemperature);
  // Rows are whole degrees from the first row's temperature on.
  const bool atTop = t == table.highestTemperature;
  const float whole = std::floor(t);
  // The row stops one short of the last so that row + 1 exists. With a table from 15 to 44, 20.25
  // gives row 5 and fraction 0.25.
  const int row = static_cast<int>(
      std::clamp(whole - table.lowestTemperature, 0.0f, static_cast<float>(kTemperatureGainRows - 2)));
  const float fraction = std::clamp(t - whole, 0.0f, 1.0f);
  const int first = EngineFirstPixel(engine);
  const int last = std::min(EngineLastPixel(engine), kTemperatureGainPixels - 1);
  for (int i = first; i <= last; ++i) {
    const float gain =
        atTop ? table.factors[kTemperatureGainRows - 1][i]
              : table.factors[row][i] + (table.factors[row + 1][i] - table.factors[row][i]) * fraction;
    if (!(gain > 0)) continue;
    const float dark = MeasureEngineDarkValue(engine, i, engine.integrationTime);
    const float v = static_cast<float>(engine.rawFrame[i]) - dark;
    // With 1100 counts, dark 100 and gain 1.25 this gives 1000 / 1.25 + 100 = 900.
    const float corrected = v / gain + dark;
    engine.rawFrame[i] = static_cast<std::uint16_t>(std::clamp(corrected, 0.0f, 65535.0f));
  }
}

}  // namespace orva
