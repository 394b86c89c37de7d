#pragma once
// Evaluation of a result: every quantity of the record from its measured spectrum.
#include "instrument/colour/colour_result.h"

namespace orva {

// The full evaluation. Leaves the main spectrum peak-normalised, so a record can be evaluated again.
void ColourResultEvaluate(ColourResult& record);

// The short evaluation of the meters that compute the rest themselves.
void ColourResultEvaluateBasic(ColourResult& record);

// The 2° tristimulus values after gains and matrix, the chromaticities and CCT; false when the
// record has no usable colour.
bool ColourResultChromaticity(ColourResult& record);

}  // namespace orva
