#pragma once
// Small test lights for the colour tests.
#include <cmath>
#include <functional>

#include "instrument/colour/spectrum_record.h"

namespace orva::test {

// Evenly spaced points from start to end with the value f(wavelength), scale 1, span and step filled.
inline SpectrumRecord Spectrum(float start, float end, float step, const std::function<float(float)>& f) {
  SpectrumRecord s;
  s.count = static_cast<int>(std::lround((end - start) / step)) + 1;
  s.start = start;
  s.end = end;
  s.scale = 1.0f;
  for (int i = 0; i < s.count; ++i) s.values[i] = f(start + step * static_cast<float>(i));
  SpectrumFillSpanStep(s);
  return s;
}

inline SpectrumRecord Flat(float start, float end, float step, float value) {
  return Spectrum(start, end, step, [value](float) { return value; });
}

}  // namespace orva::test
