#pragma once
// Evaluation of a result that the device layer measured and averaged.
#include "instrument/colour/colour_result.h"

namespace orva {

// Brings the main spectrum to its physical form with the spectrum gain and back to its
// normalised form, with the peak value field at its new scale.
void DevEvaluate(ColourResult& result);

}  // namespace orva
