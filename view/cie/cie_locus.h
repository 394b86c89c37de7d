#pragma once
// The curves every chromaticity diagram shows: the Planckian locus and the spectrum locus.
#include <vector>

#include "view/cie/cie_mapping.h"

namespace orva {

struct LocusPoint {
  float kelvin = 0.0f;
  float first = 0.0f;   // x, or u' in CIE 1976
  float second = 0.0f;  // y, or v'
};

// Number of locus points: 1000 K to 29950 K in steps of 50 K.
inline constexpr int kLocusPoints = 580;

// The Planckian locus, from the CIE 1931 observer's five-nanometre table, in the mode's
// coordinates.
std::vector<LocusPoint> BuildLocus(CieMode mode);

// Monochromatic chromaticities from 380 nm to 700 nm at 1 nm (beyond 700 nm the curve stays
// put), from the CIE 1931 observer's one-nanometre table; joining the last to the first gives
// the purple line.
std::vector<LocusPoint> SpectrumLocus(CieMode mode);

}  // namespace orva
