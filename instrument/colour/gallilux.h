#pragma once
// Gallilux illuminance of a result's main spectrum in physical form (mW/(m²·nm), scale 1).
#include "instrument/colour/colour_result.h"
#include "instrument/colour/visible_weighted_sum.h"

namespace orva {

// Writes Gallilux: 683 lm/W times the sum over 380-780 nm of the Gallilux weighting (its
// 10 nm table interpolated to 1 nm by the cubic reader) times the spectrum.
void GalliluxIlluminance(ColourResult& record);

// The same from the weighted sum, for an evaluation that finds every weighted sum at once.
void GalliluxFromSum(ColourResult& record, double sum);
const VisibleWeighting& GalliluxWeighting();

}  // namespace orva
