#pragma once
// Dominant wavelength and purity of a result's CIE 1931 chromaticity against the equal-energy
// white (1/3, 1/3), on the spectrum locus of the reference tables.
#include <cstdint>

#include "instrument/colour/colour_result.h"

namespace orva {

// Returns λD in whole nm and writes the record's purity: the distance from the white to the
// chromaticity over the distance from the white to the chosen locus point. For a purple
// (below the lines from the white to both ends of the locus) it follows CIE 15: returns the
// complementary wavelength as a negative number, with the purity measured against the purple
// line. A chromaticity straight above the white (x exactly 1/3) gives 554 nm. A chromaticity
// that is not a number gives 0 and leaves the purity as it was.
std::int32_t DominantWavelength(ColourResult& record);

}  // namespace orva
