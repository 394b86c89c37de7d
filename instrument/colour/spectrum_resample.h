#pragma once
#include "instrument/colour/spectrum_record.h"

namespace orva {

// Puts source on a grid of the given step over its own range: destination takes source's
// start and scale, (end - start) / step + 1 points (truncated, at most kSpectrumCapacity, end
// moved in to match when capped) read with SpecValueRelative at scale 1, so 1 nm and 5 nm
// tables are interpolated linearly and coarser ones through the cubic. Fills source's span and
// step. destination and source must be different records. A step that is not positive leaves
// destination with no points.
void SpectrumResampleStep(SpectrumRecord& destination, SpectrumRecord& source, float step);

}  // namespace orva
