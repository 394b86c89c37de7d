#pragma once
// Melanopic illuminance of a result's main spectrum in physical form (mW/(m²·nm), scale 1).
#include "instrument/colour/colour_result.h"

namespace orva {

// Writes MEL, the CIE S 026 melanopic weighted sum over 380-780 nm scaled so that
// equal-energy light has MEL equal to its illuminance, and M/P = MEL / illuminance (0 when the
// illuminance is 0). Reads the reference tables, building them if need be.
void MelanopicIlluminance(ColourResult& record);

}  // namespace orva
