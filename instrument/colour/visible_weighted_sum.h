#pragma once
// The sum every photometric quantity is built on: weight(λ) × S(λ) over the whole nanometres
// 380 to 780 nm, S read with SpecValueAt.
#include <cstdint>

#include "instrument/colour/spectral_interpolation.h"
#include "instrument/colour/spectrum_record.h"

namespace orva {

inline constexpr std::int32_t kVisibleFirstNm = 380;
inline constexpr std::int32_t kVisibleLastNm = 780;

// weight is called with each whole wavelength in nm. Fills the spectrum's span and step first,
// as the reader needs them.
template <class Weight>
double VisibleWeightedSum(SpectrumRecord& spectrum, Weight weight) {
  SpectrumFillSpanStep(spectrum);
  double sum = 0.0;
  for (std::int32_t wavelength = kVisibleFirstNm; wavelength <= kVisibleLastNm; ++wavelength) {
    float value = 0.0f;
    SpecValueAt(spectrum, value, static_cast<float>(wavelength));
    sum += static_cast<double>(weight(wavelength)) * value;
  }
  return sum;
}

}  // namespace orva
