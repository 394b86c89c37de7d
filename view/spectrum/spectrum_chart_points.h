#pragma once
// The points a queue entry's spectrum puts on the spectrum chart, by scale mode and unit.
#include <QPointF>
#include <cstdint>
#include <vector>

#include "instrument/colour/colour_result.h"

namespace orva {

enum class ScaleMode : std::int32_t { Absolute = 0, Relative = 1, Fit = 2 };

// Where the absolute values come from: a new series and the area take the spectrum's own scale,
// a refill the result's peak value.
enum class PointSource { Fill, Refill };

// One point per nanometre from the spectrum's start: (e - s + 1) truncated, never more than a
// spectrum holds. Relative photon values are relative to the photon value at the power peak; a
// spectrum whose photon peak is 0 plots 0 there. An entry whose absolute factor (the scale, or the
// peak value of a refill) is not measured has no absolute or fit points.
std::vector<QPointF> SpectrumChartPoints(const ColourResult& result, ScaleMode mode, bool photon, PointSource source);

}  // namespace orva
