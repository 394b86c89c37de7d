#pragma once
// The published chromatic-adaptation and cone-response matrices, applied to a triple.
// Arithmetic in double, results stored as float; out may be the same array as in.
#include "instrument/colour/double_lanes.h"

namespace orva {

using AdaptationMatrix = double[3][3];

// CMCCAT2000 (Li, Luo, Rigg and Hunt 2002): XYZ to sharpened RGB, and back.
void CmcCat2000(float out[3], const float xyz[3]);
void CmcCat2000Inverse(float out[3], const float rgb[3]);

// CIECAM02 (CIE 159:2004): the CAT02 matrix, its inverse, and the Hunt-Pointer-Estévez
// matrix from XYZ to cone responses.
void Cat02(float out[3], const float xyz[3]);
void Cat02Inverse(float out[3], const float rgb[3]);
void HpeFromXyz(float out[3], const float xyz[3]);

inline constexpr AdaptationMatrix kCat02 = {
    {0.7328, 0.4296, -0.1624},
    {-0.7036, 1.6975, 0.0061},
    {0.0030, 0.0136, 0.9834},
};
inline constexpr AdaptationMatrix kCat02Inverse = {
    {1.096124, -0.278869, 0.182745},
    {0.454369, 0.473533, 0.072098},
    {-0.009628, -0.005698, 1.015326},
};
// Hunt-Pointer-Estévez, normalised to the equal-energy illuminant, as CIECAM02 uses it.
inline constexpr AdaptationMatrix kHpe = {
    {0.38971, 0.68898, -0.07868},
    {-0.22981, 1.18340, 0.04641},
    {0.0, 0.0, 1.0},
};

// A matrix on a row of triples (four or eight), component by component, each result rounded to
// float as the functions above round it.
template <class Lanes>
[[gnu::always_inline]] inline void ApplyToLanes(const AdaptationMatrix& m, Lanes out[3], const Lanes in[3]) {
  using Floats = typename lanes::LaneTypes<Lanes>::Floats;
  const Lanes a = in[0], b = in[1], c = in[2];
  for (int row = 0; row < 3; ++row)
    out[row] = __builtin_convertvector(__builtin_convertvector(m[row][0] * a + m[row][1] * b + m[row][2] * c, Floats),
                                       Lanes);
}

}  // namespace orva
