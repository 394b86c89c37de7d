#pragma once
// Four floats worked on together with one instruction each. Every lane's arithmetic is the
// scalar float arithmetic, so a loop over lanes gives bit for bit what a loop over the values
// one by one would.
#include <cstring>

namespace orva {

using FloatLanes = float __attribute__((vector_size(16)));
inline constexpr int kFloatLanes = 4;

inline FloatLanes LoadLanes(const float* values) {
  FloatLanes lanes;
  std::memcpy(&lanes, values, sizeof lanes);
  return lanes;
}

inline void StoreLanes(float* values, FloatLanes lanes) { std::memcpy(values, &lanes, sizeof lanes); }

// Rows become columns: lane k of rows[j] and lane j of rows[k] change places.
inline void TransposeLanes(FloatLanes rows[kFloatLanes]) {
  using Picks = int __attribute__((vector_size(16)));
  const FloatLanes low01 = __builtin_shuffle(rows[0], rows[1], Picks{0, 4, 1, 5});
  const FloatLanes low23 = __builtin_shuffle(rows[2], rows[3], Picks{0, 4, 1, 5});
  const FloatLanes high01 = __builtin_shuffle(rows[0], rows[1], Picks{2, 6, 3, 7});
  const FloatLanes high23 = __builtin_shuffle(rows[2], rows[3], Picks{2, 6, 3, 7});
  rows[0] = __builtin_shuffle(low01, low23, Picks{0, 1, 4, 5});
  rows[1] = __builtin_shuffle(low01, low23, Picks{2, 3, 6, 7});
  rows[2] = __builtin_shuffle(high01, high23, Picks{0, 1, 4, 5});
  rows[3] = __builtin_shuffle(high01, high23, Picks{2, 3, 6, 7});
}

}  // namespace orva
