#pragma once
// A wavelength in nm cut to its whole part, as the charts and queues index spectra by it. A value
// that no 32-bit integer holds (not a number, or beyond the range) gives 0, so that a damaged
// record never makes the conversion undefined.
#include <cmath>
#include <cstdint>

namespace orva {

inline std::int32_t WholeWavelength(float nm) {
  if (!(std::fabs(nm) < 2.0e9f)) return 0;
  return static_cast<std::int32_t>(nm);
}

}  // namespace orva
