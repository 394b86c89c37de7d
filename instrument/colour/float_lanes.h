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

}  // namespace orva
