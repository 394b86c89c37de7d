#pragma once
// What the engine writes of a measurement: the import table (one point per pixel, before the 1 nm
// grid) and the result record's main spectrum with its peak fields. The engine writes through
// these references so both are filled in place.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace orva {

struct ImportTableRef {
  std::int32_t& count;
  std::span<float> wavelengths;  // nm, ascending
  std::span<float> values;

  std::size_t capacity() const { return std::min(wavelengths.size(), values.size()); }
};

// Normalised form: values divided by their peak, scale = the peak.
struct MainSpectrumRef {
  std::int32_t& count;
  float& start;  // nm
  float& end;
  float& scale;
  std::span<float> values;
  float& span;
  float& step;
  float& peakWavelength;  // nm
  float& peakValue;
};

}  // namespace orva
