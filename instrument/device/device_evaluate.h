#pragma once
// Evaluation of a result that the device layer measured and averaged.
#include "instrument/colour/colour_result.h"

namespace orva {

// Leaves the main spectrum in its normalised form with the peak value field at its scale.
void DevEvaluate(ColourResult& result);

}  // namespace orva
