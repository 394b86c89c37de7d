#pragma once
// x^y for x ≥ 0 through the logarithm: cheaper than pow, and within its last bits for the
// exponents and ranges of the colour appearance and camera models (0^y gives 0 for y > 0).
#include <cmath>

namespace orva {

inline double PositivePower(double x, double y) { return std::exp(y * std::log(x)); }

}  // namespace orva
