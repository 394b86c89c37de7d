#pragma once
// A spectrum as it came from a file or from a meter's pixels, before it is put on the evenly
// spaced grid of a result's spectrum: ascending wavelengths and a value at each. It lives only
// while a spectrum is read; no result record keeps one, so that records stay small.
#include <cstdint>

namespace orva {

inline constexpr int kImportCapacity = 4300;

struct ImportTable {
  std::int32_t count{};
  // Not zeroed when made: only the first count points are ever read.
  float wavelengths[kImportCapacity];  // nm
  float values[kImportCapacity];
};

}  // namespace orva
