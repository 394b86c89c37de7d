#pragma once
// Sensor-temperature correction of the raw frame, before the dark is subtracted.
#include "instrument/engine/measure_engine.h"

namespace orva {

// Divides each pixel's counts above the dark by the gain of its pixel at the temperature (°C),
// interpolated between the whole-degree rows and held to the table's first and last row. A
// temperature below 0 (or not a number), an engine without a gain table, and pixels without a
// usable factor (beyond 255, or a factor that is not above 0) keep their counts. Counts stay
// within 0..65535.
void MeasureEngineTemperatureGain(MeasureEngine& engine, float temperature);

}  // namespace orva
