#include "instrument/colour/chromatic_adaptation.h"

namespace orva {

namespace {

// Li, Luo, Rigg and Hunt, "CMC 2000 chromatic adaptation transform: CMCCAT2000",
// Color Res. Appl. 27 (2002): the forward matrix to four decimals, its inverse to six.
constexpr AdaptationMatrix kCmcCat2000 = {
    {0.7982, 0.3389, -0.1371},
    {-0.5918, 1.5512, 0.0406},
    {0.0008, 0.0239, 0.9753},
};
constexpr AdaptationMatrix kCmcCat2000Inverse = {
    {1.076450, -0.237662, 0.161212},
    {0.410964, 0.554342, 0.034694},
    {-0.010954, -0.013389, 1.024343},
};

void Apply(const AdaptationMatrix& m, float out[3], const float in[3]) {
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
