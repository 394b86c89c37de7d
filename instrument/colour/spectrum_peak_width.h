#pragma once
// The peak of a spectrum and the points on either side that lie nearest half of it: the peak
// wavelength and the half-width the measurement view shows.
#include <cstdint>

#include "instrument/colour/spectrum_record.h"

namespace orva {

struct PeakInfo {
  float peakWavelength{};  // nm
  float leftWavelength{};
  float rightWavelength{};
  std::int32_t peakIndex{};
  std::int32_t leftIndex{};
  std::int32_t rightIndex{};
};

// For a spectrum in normalised form (peak 1). The peak is the first largest value (index 0 when
// none exceeds -1); left is the point before it nearest 0.5 (index 0 when there is none), right
// the point after it nearest 0.5 (peak index + 1 when there is none). The half-width is right
// wavelength minus left wavelength.
void SpecPeakFwhm(const SpectrumRecord& spectrum, PeakInfo& info);

}  // namespace orva
