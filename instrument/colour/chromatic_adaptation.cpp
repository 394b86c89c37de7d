#include "instrument/colour/chromatic_adaptation.h"

namespace orva {

namespace {

using Matrix3 = double[3][3];

// Li, Luo, Rigg and Hunt, "CMC 2000 chromatic adaptation transform: CMCCAT2000",
// Color Res. Appl. 27 (2002): the forward matrix to four decimals, its inverse to six.
constexpr Matrix3 kCmcCat2000 = {
    {0.7982, 0.3389, -0.1371},
    {-0.5918, 1.5512, 0.0406},
    {0.0008, 0.0239, 0.9753},
};
constexpr Matrix3 kCmcCat2000Inverse = {
    {1.076450, -0.237662, 0.161212},
    {0.410964, 0.554342, 0.034694},
    {-0.010954, -0.013389, 1.024343},
};

// CIE 159:2004, A colour appearance model for colour management systems: CIECAM02.
constexpr Matrix3 kCat02 = {
    {0.7328, 0.4296, -0.1624},
    {-0.7036, 1.6975, 0.0061},
    {0.0030, 0.0136, 0.9834},
};
constexpr Matrix3 kCat02Inverse = {
    {1.096124, -0.278869, 0.182745},
    {0.454369, 0.473533, 0.072098},
    {-0.009628, -0.005698, 1.015326},
};
// Hunt-Pointer-Estévez, normalised to the equal-energy illuminant, as CIECAM02 uses it.
constexpr Matrix3 kHpe = {
    {0.38971, 0.68898, -0.07868},
    {-0.22981, 1.18340, 0.04641},
    {0.0, 0.0, 1.0},
};

void Apply(const Matrix3& m, float out[3], const float in[3]) {
  const double a = in[0], b = in[1], c = in[2];
  for (int row = 0; row < 3; ++row)
    out[row] = static_cast<float>(m[row][0] * a + m[row][1] * b + m[row][2] * c);
}

}  // namespace

void CmcCat2000(float out[3], const float xyz[3]) { Apply(kCmcCat2000, out, xyz); }
void CmcCat2000Inverse(float out[3], const float rgb[3]) { Apply(kCmcCat2000Inverse, out, rgb); }
void Cat02(float out[3], const float xyz[3]) { Apply(kCat02, out, xyz); }
void Cat02Inverse(float out[3], const float rgb[3]) { Apply(kCat02Inverse, out, rgb); }
void HpeFromXyz(float out[3], const float xyz[3]) { Apply(kHpe, out, xyz); }

}  // namespace orva
