#pragma once
// Melanopic illuminance of a result's main spectrum in physical form (mW/(m²·nm), scale 1).
#include "instrument/colour/colour_result.h"
#include "instrument/colour/visible_weighted_sum.h"

namespace orva {

// Writes MEL, the CIE S 026 melanopic weighted sum over 380-780 nm scaled so that
// equal-energy light has MEL equal to its illuminance, and M/P = MEL / illuminance (0 when the
// illuminance is 0). Reads the reference tables, building them if need be.
void MelanopicIlluminance(ColourResult& record);

// The same from the weighted sum, for an evaluation that finds every weighted sum at once.
void MelanopicFromSum(ColourResult& record, double sum);
const VisibleWeighting& MelanopicWeighting();

}  // namespace orva
