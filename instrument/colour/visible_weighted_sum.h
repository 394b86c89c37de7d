#pragma once
// The sum every photometric quantity is built on: weight(λ) × S(λ) over the whole nanometres
// 380 to 780 nm, S read with SpecValueAt; one evaluation reads the spectrum once for all of them.
#include <cstdint>

#include "instrument/colour/spectrum_interpolation.h"
#include "instrument/colour/spectrum_record.h"

namespace orva {

inline constexpr std::int32_t kVisibleFirstNm = 380;
inline constexpr std::int32_t kVisibleLastNm = 780;

inline constexpr int kVisiblePoints = kVisibleLastNm - kVisibleFirstNm + 1;

// A weight at each whole nanometre from 380 to 780 nm.
struct VisibleWeighting {
  double at[kVisiblePoints];
};

// The weighting of weight(λ), called with each whole wavelength in nm.
template <class Weight>
VisibleWeighting VisibleWeightingOf(Weight weight) {
  VisibleWeighting weighting;
  for (int i = 0; i < kVisiblePoints; ++i) weighting.at[i] = static_cast<double>(weight(kVisibleFirstNm + i));
  return weighting;
}

// The sums of several weightings over one reading of the spectrum, each in wavelength order as
// a sum on its own runs. Fills the spectrum's span and step first, as the reader needs them.
template <int kWeightings>
void VisibleWeightedSums(SpectrumRecord& spectrum, const VisibleWeighting* const (&weightings)[kWeightings],
                         double (&sums)[kWeightings]) {
  SpectrumFillSpanStep(spectrum);
  float values[kVisiblePoints];
  SpectrumValuesAt(spectrum, values, static_cast<float>(kVisibleFirstNm), kVisiblePoints);
  double running[kWeightings] = {};
  for (int i = 0; i < kVisiblePoints; ++i)
    // Unrolled, so that the sums stay in registers rather than wait on their stores.
#pragma GCC unroll 8
    for (int w = 0; w < kWeightings; ++w) running[w] += weightings[w]->at[i] * values[i];
  for (int w = 0; w < kWeightings; ++w) sums[w] = running[w];
}

inline double VisibleWeightedSum(SpectrumRecord& spectrum, const VisibleWeighting& weighting) {
  const VisibleWeighting* const weightings[] = {&weighting};
  double sums[1];
  VisibleWeightedSums(spectrum, weightings, sums);
  return sums[0];
}

}  // namespace orva
