#pragma once
// Distance of a result's chromaticity from the Planckian locus at its own correlated colour
// temperature, and the chromaticity offsets from that Planckian point.
#include "instrument/colour/colour_result.h"

namespace orva {

// From the record's CCT, (x, y) and CIE 1960 (u, v): writes Duv, signed like v - vp (a point
// below the locus is negative), and the record's Δx, Δy, Δu' and Δv' from the Planckian point.
// A CCT of 0 (none found) leaves Duv not measured (NotMeasured); the offsets then take the
// Planckian point as (0, 0) and are the coordinates themselves.
void ColourResultDuv(ColourResult& record, float& duv);

}  // namespace orva
