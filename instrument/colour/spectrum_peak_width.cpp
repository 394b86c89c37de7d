#include "instrument/colour/spectrum_peak_width.h"

#include <cmath>

namespace orva {

namespace {

constexpr float kHalf = 0.5f;
// Differences from half at or above this do not count, so a point that is not a number never
// becomes the nearest.
constexpr float kLargestDifference = 100.0f;

// The index in [first, last) whose value is nearest half, or fallback when none counts.
std::int32_t NearestHalf(const SpectrumRecord& spectrum, int first, int last, std::int32_t fallback) {
  std::int32_t nearest = fallback;
  float smallest = kLargestDifference;
  for (int i = first; i < last; ++i) {
    const float difference = std::fabs(spectrum.values[i] - kHalf);
    if (difference < smallest) {
      smallest = difference;
      nearest = i;
    }
  }
  return nearest;
}

}  // namespace

void SpecPeakFwhm(const SpectrumRecord& spectrum, PeakInfo& info) {
  const int count = SpectrumPointCount(spectrum);
  std::int32_t peak = 0;
  float largest = -1.0f;
  for (int i = 0; i < count; ++i) {
    if (spectrum.values[i] > largest) {
      largest = spectrum.values[i];
      peak = i;
    }
  }
  // A single point has no spacing; its neighbours' wavelengths are then the start.
  const float step = count > 1 ? (spectrum.end - spectrum.start) / static_cast<float>(count - 1) : 0.0f;
  const auto wavelength = [&](std::int32_t index) {
    return spectrum.start + static_cast<float>(index) * step;
  };
  info.peakIndex = peak;
  info.leftIndex = NearestHalf(spectrum, 0, peak, 0);
  info.rightIndex = NearestHalf(spectrum, peak + 1, count, peak + 1);
  info.peakWavelength = wavelength(info.peakIndex);
  info.leftWavelength = wavelength(info.leftIndex);
  info.rightWavelength = wavelength(info.rightIndex);
}

}  // namespace orva
