#pragma once
// Colour quality scale Qa (Davis and Ohno, "Color quality scale", Opt. Eng. 49(3), 2010) over
// the fifteen saturated samples VS1-VS15 of NIST CQS 9.0, the set published on the 360-830 nm
// grid (the 7.4 set starts at 380 nm and holds partly different samples).
#include "instrument/colour/colour_result.h"

namespace orva {

// Works on the quality-scale copy, which must hold the light in physical form (scale 1), as
// evaluation leaves it; the copy's scale is set to its own Y. Sets CQS to 0 first, and leaves
// it there when no temperature or reference can be had. Returns true when the root-mean-square
// colour difference of the samples is not 0.
bool ColourQualityScale(ColourResult& record);

}  // namespace orva
