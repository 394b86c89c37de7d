/*
 * Converts tristimulus triples to chromaticity coordinates, and to CIELAB and CIE 1964 W*U*V*
 * relative to a white. Both W*U*V* conversions end in one helper that works on (Y, u, v) triples,
 * so a sample whose u and v are already known skips the XYZ step. Nothing is kept between calls.
 */
#include "instrument/colour/colour_spaces.h"

#include <cmath>

namespace orva {

namespace {

constexpr double kSmallestDenominator = 1e-9;

// The CIELAB compression of CIE 15:2004: a cube root above (6/29)^3, a straight line below.
double LabCompress(double t) {
  // The two branches meet at the threshold, both near 0.2069. The line's offset is 16/116, so t =
  // 0 gives L* = 0.
  if (t > 0.008856451586) return std::cbrt(t);
  return 7.787036979 * t + 0.13793103448275862;
}

// A sample equal to the white gets W* = 25 · cbrt(100) - 17, about 99.04, with U* = V* = 0. whiteY
// is a divisor and must not be 0.
void YuvPairToUvw(double whiteY, double whiteU, double whiteV, double y, double u, double v, float out[3]) {
  const double w = 25.0 * std::cbrt(100.0 * y / whiteY) - 17.0;
  out[0] = static_cast<float>(w);
  out[1] = static_cast<float>(13.0 * w * (u - whiteU));
  out[2] = static_cast<float>(13.0 * w * (v - whiteV));
}

}  // namespace

void XyzToYxy(float out[3], const float xyz[3]) {
  const double x = xyz[0], y = xyz[1], z = xyz[2];
  const double sum = x + y + z;
  // Negative sums take this branch as well as those near zero.
  if (sum < kSmallestDenominator) {
    out[0] = out[1] = out[2] = 0.0f;
    return;
  }
  out[0] = xyz[1];
  out[1] = static_cast<float>(x / sum);
  out[2] = static_cast<float>(y / sum);
}

void XyzToYuv(float out[3], const float xyz[3]) {
  const double x = xyz[0], y = xyz[1], z = xyz[2];
  const double d = x + 15.0 * y + 3.0 * z;
  out[0] = xyz[1];
  if (d < kSmallestDenominator) {
    out[1] = out[2] = 0.0f;
    return;
  }
  out[1] = static_cast<float>(4.0 * x / d);
  out[2] = static_cast<float>(6.0 * y / d);
}

void XyzToYuvPrime(float out[3], const float xyz[3]) {
  const double x = xyz[0], y = xyz[1], z = xyz[2];
  const double d = x + 15.0 * y + 3.0 * z;
  out[0] = xyz[1];
  if (d < kSmallestDenominator) {
    out[1] = out[2] = 0.0f;
    return;
  }
  out[1] = static_cast<float>(4.0 * x / d);
  // Only the 9 differs from CIE 1960, which has 6 here: X = Y = Z = 1 gives d = 19, v' = 9/19 and
  // v = 6/19.
  out[2] = static_cast<float>(9.0 * y / d);
}

void XyzToLab(const float white[3], float lab[3], const float xyz[3]) {
  // The ratios are all taken before lab is written, so lab may be the same array as xyz. No
  // component of the white may be 0.
  const double fx = LabCompress(static_cast<double>(xyz[0]) / white[0]);
  const double fy = LabCompress(static_cast<double>(xyz[1]) / white[1]);
  const double fz = LabCompress(static_cast<double>(xyz[2]) / white[2]);
  lab[0] = static_cast<float>(116.0 * fy - 16.0);
  lab[1] = static_cast<float>(500.0 * (fx - fy));
  lab[2] = static_cast<float>(200.0 * (fy - fz));
}

void XyzToUvw(const float white[3], float out[3], const float xyz[3]) {
  float whiteYuv[3];
  float sampleYuv[3];
  XyzToYuv(whiteYuv, white);
  XyzToYuv(sampleYuv, xyz);
  YuvPairToUvw(whiteYuv[0], whiteYuv[1], whiteYuv[2], sampleYuv[0], sampleYuv[1], sampleYuv[2], out);
}

void YuvToUvw(const float white[3], float out[3], const float yuv[3]) {
  float whiteYuv[3];
  XyzToYuv(whiteYuv, white);
  YuvPairToUvw(whiteYuv[0], whiteYuv[1], whiteYuv[2], yuv[0], yuv[1], yuv[2], out);
}

float Distance3(const float a[3], const float b[3]) {
  const double d0 = static_cast<double>(a[0]) - b[0];
  const double d1 = static_cast<double>(a[1]) - b[1];
  const double d2 = static_cast<double>(a[2]) - b[2];
  return static_cast<float>(std::sqrt(d0 * d0 + d1 * d1 + d2 * d2));
}

}  // namespace orva
