/*
 * Turns a chromaticity into von Kries coefficients c and d, leaving early where v is too small to
 * divide by.
 */
#include "instrument/colour/cri_adaptation.h"

namespace orva {

void CriAdaptationCoefficients(float out[3], const float yuv[3]) {
  const float u = yuv[1];
  const float v = yuv[2];
  if (v < 1e-9f) {
    out[1] = 0.0f;
    out[2] = 0.0f;
    return;
  }
  out[0] = yuv[0];
  out[1] = (4.0f - u - 10.0f * v) / v;
  out[2] = (1.708f * v - 1.481f * u + 0.404f) / v;
}

}  // namespace orva
