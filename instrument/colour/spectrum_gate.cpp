/*
 * Refuses a spectrum with numbers that are not finite or physical values that are too large, and
 * tests whether a wavelength range reaches far enough.
 */
#include "instrument/colour/spectrum_gate.h"

#include <cmath>

namespace orva {

bool SpectrumCovers(float first, float last) { return first <= kCoveredFromNm && last >= kCoveredToNm; }

SpectrumRefusal SpectrumGate(const SpectrumRecord& spectrum, float gain) {
  const int count = SpectrumPointCount(spectrum);
  if (!std::isfinite(spectrum.start) || !std::isfinite(spectrum.end) || !std::isfinite(spectrum.scale) ||
      !std::isfinite(gain))
    return SpectrumRefusal::NotFinite;
  // In double, neither this product of two finite floats nor its product with a value below can
  // overflow.
  const double factor = static_cast<double>(spectrum.scale) * gain;
  for (int i = 0; i < count; ++i) {
    const float value = spectrum.values[i];
    if (!std::isfinite(value)) return SpectrumRefusal::NotFinite;
    if (std::fabs(value * factor) > kLargestSpectralValue) return SpectrumRefusal::Absurd;
  }
  return SpectrumRefusal::None;
}

}  // namespace orva
