#pragma once
// The sum every photometric quantity is built on: weight(λ) × S(λ) over the whole nanometres
// 380 to 780 nm, S read with SpecValueAt.
#include <cstdint>

#include "instrument/colour/spectrum_interpolation.h"
#include "instrument/colour/spectrum_record.h"

namespace orva {

inline constexpr std::int32_t kVisibleFirstNm = 380;
inline constexpr std::int32_t kVisibleLastNm = 780;

// weight is called with each whole wavelength in nm. Fills the spectrum's span and step first,
// as the reader needs them.
template <class Weight>
double VisibleWeightedSum(SpectrumRecord& spectrum, Weight weight) {
  SpectrumFillSpanStep(spectrum);
  constexpr int kPoints = kVisibleLastNm - kVisibleFirstNm + 1;
  float values[kPoints];
  SpectrumValuesAt(spectrum, values, static_cast<float>(kVisibleFirstNm), kPoints);
  double sum = 0.0;
  for (int i = 0; i < kPoints; ++i) sum += static_cast<double>(weight(kVisibleFirstNm + i)) * values[i];
  return sum;
}

}  // namespace orva
