#include "instrument/colour/cam02_ucs.h"

#include <cmath>
#include <numbers>

#include "instrument/colour/chromatic_adaptation.h"
#include "instrument/colour/positive_power.h"

namespace orva {

namespace {

// Viewing conditions: LA = 100 cd/m², Yb = 20 (n = 0.2), F = 1, c = 0.69, Nc = 1, D = 1.
// FL, Nbb = Ncb and z follow from them by the CIECAM02 formulas.
constexpr double kLuminanceAdaptation = 0.7937005;  // FL
constexpr double kInduction = 1.000304;             // Nbb = Ncb
constexpr double kBaseExponent = 1.9272135;         // z = 1.48 + sqrt(n)
constexpr double kSurroundImpact = 0.69;            // c
constexpr double kChromaticInduction = 1.0;         // Nc
// (1.64 - 0.29^n)^0.73 and FL^0.25, the factors from t to C and from C to M.
constexpr double kChromaFactor = 0.895217884813;
constexpr double kColourfulnessFactor = 0.9438741563056462;
// CAM02-UCS coefficients (Luo, Cui and Li 2006).
constexpr double kUcsC1 = 0.007;
constexpr double kUcsC2 = 0.0228;
// cos 2 and sin 2 (radians), for the eccentricity's cos(h + 2).
constexpr double kCos2 = -0.41614683654714238700;
constexpr double kSin2 = 0.90929742682568169540;

// The post-adaptation compression of CIECAM02; the value must be positive.
double Compress(double value) {
  const double p = PositivePower(kLuminanceAdaptation * value / 100.0, 0.42);
  return 400.0 * p / (p + 27.13) + 0.1;
}

double Achromatic(const double rgb[3]) {
  return (2.0 * rgb[0] + rgb[1] + 0.05 * rgb[2] - 0.305) * kInduction;
}

}  // namespace

Cam02White Cam02WhiteOf(const float white[3]) {
  Cam02White prepared;
  Cat02(prepared.rgb, white);
  // A white without a positive response in every channel cannot be adapted to.
  for (const float channel : prepared.rgb)
    if (!(channel > 0.0f)) return prepared;

  // Complete adaptation takes the white to (100, 100, 100).
  float adaptedWhite[3] = {100.0f, 100.0f, 100.0f};
  float whiteCones[3];
  Cat02Inverse(adaptedWhite, adaptedWhite);
  HpeFromXyz(whiteCones, adaptedWhite);
  double whiteCompressed[3];
  for (int i = 0; i < 3; ++i) {
    // Also turns away NaN, which would otherwise pass every test below.
    if (!(kLuminanceAdaptation * whiteCones[i] > 0.0)) return prepared;
    whiteCompressed[i] = Compress(whiteCones[i]);
  }
  prepared.achromatic = Achromatic(whiteCompressed);
  prepared.usable = true;
  return prepared;
}

int XyzToCam02Ucs(const float white[3], float out[4], const float xyz[3]) {
  return XyzToCam02Ucs(Cam02WhiteOf(white), out, xyz);
}

int XyzToCam02Ucs(const Cam02White& white, float out[4], const float xyz[3]) {
  if (!white.usable) return 0;
  float sampleRgb[3];
  Cat02(sampleRgb, xyz);
  // The sample in proportion to the white's adaptation.
  float adaptedSample[3];
  for (int i = 0; i < 3; ++i) adaptedSample[i] = static_cast<float>(100.0 / white.rgb[i] * sampleRgb[i]);

  float sampleCones[3];
  Cat02Inverse(adaptedSample, adaptedSample);
  HpeFromXyz(sampleCones, adaptedSample);

  double sampleCompressed[3];
  for (int i = 0; i < 3; ++i) {
    if (!(kLuminanceAdaptation * sampleCones[i] > 0.0)) return 0;
    sampleCompressed[i] = Compress(sampleCones[i]);
  }
  const double r = sampleCompressed[0], g = sampleCompressed[1], b = sampleCompressed[2];

  const double a = r - 12.0 * g / 11.0 + b / 11.0;
  const double bb = (r + g - 2.0 * b) / 9.0;
  const double achromatic = Achromatic(sampleCompressed);

  double hue = std::atan2(bb, a);
  if (hue < 0.0) hue += 2.0 * std::numbers::pi;
  // cos h and sin h from a and b themselves, and cos(h + 2) by the angle sum: the hue angle is
  // needed only in degrees, for the output.
  const double radius = std::hypot(a, bb);
  const double cosHue = radius > 0.0 ? a / radius : 1.0;
  const double sinHue = radius > 0.0 ? bb / radius : 0.0;
  const double cosHuePlus2 = cosHue * kCos2 - sinHue * kSin2;

  const double eccentricity = (cosHuePlus2 + 3.8) / 4.0;
  const double t =
      (50000.0 / 13.0 * kChromaticInduction * kInduction * eccentricity * radius) / (r + g + 1.05 * b);
  const double lightness =
      100.0 * PositivePower(achromatic / white.achromatic, kSurroundImpact * kBaseExponent);
  const double chroma = PositivePower(t, 0.9) * std::sqrt(lightness / 100.0) * kChromaFactor;
  const double colourfulness = chroma * kColourfulnessFactor;

  const double ucsColourfulness = std::log(1.0 + kUcsC2 * colourfulness) / kUcsC2;
  out[0] = static_cast<float>((1.0 + 100.0 * kUcsC1) * lightness / (1.0 + kUcsC1 * lightness));
  out[1] = static_cast<float>(ucsColourfulness * cosHue);
  out[2] = static_cast<float>(ucsColourfulness * sinHue);
  out[3] = static_cast<float>(hue * 180.0 / std::numbers::pi);
  return 1;
}

}  // namespace orva
