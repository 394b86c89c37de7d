#pragma once
// Gamut area index (Rea and Freyssinier 2008): the area that the first eight CIE 13.3
// test-colour samples span in CIE 1976 u', v' under the measured light.
#include "instrument/colour/colour_result.h"

namespace orva {

// Rewrites every entry of the sample chromaticity list as (Y, u', v') of its entry in the
// sample tristimulus list, then writes the GAI: the area of the polygon of samples 1 to 8 in
// percent of the area they span under an equal-energy light. All-zero lists give 0.
void GamutAreaIndex(ColourResult& record);

}  // namespace orva
