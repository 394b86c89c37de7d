#include "instrument/colour/spectrum_gate.h"

#include <charconv>
#include <cmath>

namespace orva {
namespace {

std::string wholeNanometres(float nm) {
  char digits[48];
  const auto end = std::to_chars(digits, digits + sizeof digits, std::round(nm), std::chars_format::fixed, 0);
  return std::string(digits, end.ptr);
}

}  // namespace

bool SpectrumCovers(float first, float last) { return first <= kCoveredFromNm && last >= kCoveredToNm; }

SpectrumRefusal SpectrumGate(const SpectrumRecord& spectrum, float gain) {
  const int count = SpectrumPointCount(spectrum);
  if (!std::isfinite(spectrum.start) || !std::isfinite(spectrum.end) || !std::isfinite(spectrum.scale) ||
      !std::isfinite(gain))
    return SpectrumRefusal::NotFinite;
  const double factor = static_cast<double>(spectrum.scale) * gain;
  for (int i = 0; i < count; ++i) {
    const float value = spectrum.values[i];
    if (!std::isfinite(value)) return SpectrumRefusal::NotFinite;
    if (std::fabs(value * factor) > kLargestSpectralValue) return SpectrumRefusal::Absurd;
  }
  return SpectrumRefusal::None;
}

std::string SpectrumNarrowText(float first, float last) {
  return "The spectrum covers " + wholeNanometres(first) + " to " + wholeNanometres(last) +
         " nm; a spectrum must cover at least 400 to 700 nm.";
}

std::string SpectrumRefusalText(SpectrumRefusal refusal) {
  switch (refusal) {
    case SpectrumRefusal::None:
      return {};
    case SpectrumRefusal::NotFinite:
      return "The spectrum holds values that are not numbers.";
    case SpectrumRefusal::Absurd:
      return "The spectrum holds values far beyond any light.";
  }
  return {};
}

}  // namespace orva
