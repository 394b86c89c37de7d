/*
 * Computes the CIEDE2000 difference of two colours. XYZ input goes to CIELAB against a shared
 * white, then a* is stretched, chroma and hue are derived from it, and the lightness, chroma and
 * hue differences are each divided by a weight taken at the pair's mean. The squared form is
 * available by itself for callers that need no root.
 */
#include "instrument/colour/delta_e2000.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "instrument/colour/colour_spaces.h"

namespace orva {

namespace {

constexpr double kNoChroma = 1e-9;
constexpr double kPow25To7 = 6103515625.0;  // 25^7

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// Hue angle in degrees, 0 to 360; 0 for a colour without chroma.
double HueAngle(double b, double aPrime, double chromaPrime) {
  // Uses the same limit as the achromatic test in DeltaE2000Squared, so a colour counted there as
  // without chroma contributes a hue of exactly 0 to the sum.
  if (chromaPrime < kNoChroma) return 0.0;
  double h = std::atan2(b, aPrime) * 180.0 / std::numbers::pi;
  if (h < 0.0) h += 360.0;
  return h;
}

// Rises from 0 for greys towards 1 for strong colours; at chroma 25 it is √½, about 0.707.
double ChromaWeight(double chroma) {
  const double c2 = chroma * chroma;
  const double c7 = c2 * c2 * c2 * chroma;
  return std::sqrt(c7 / (c7 + kPow25To7));
}

}  // namespace

double DeltaE2000Squared(const float lab1[3], const float lab2[3]) {
  const double l1 = lab1[0], a1 = lab1[1], b1 = lab1[2];
  const double l2 = lab2[0], a2 = lab2[1], b2 = lab2[2];

  const double meanChroma = (std::hypot(a1, b1) + std::hypot(a2, b2)) / 2.0;
  // Greys get g near 0.5, stretching a* by up to 1.5; at high chroma g approaches 0 and a* stays
  // as it is.
  const double g = 0.5 * (1.0 - ChromaWeight(meanChroma));
  const double a1Prime = (1.0 + g) * a1;
  const double a2Prime = (1.0 + g) * a2;
  const double c1Prime = std::hypot(a1Prime, b1);
  const double c2Prime = std::hypot(a2Prime, b2);
  const double h1Prime = HueAngle(b1, a1Prime, c1Prime);
  const double h2Prime = HueAngle(b2, a2Prime, c2Prime);
  const bool achromatic = c1Prime < kNoChroma || c2Prime < kNoChroma;

  // Two hues exactly opposite each other are 180° apart, not more; their angles, each
  // rounded on its own, may differ by a hair more than 180.
  const bool opposite = a1Prime * b2 - b1 * a2Prime == 0.0 && a1Prime * a2Prime + b1 * b2 < 0.0;
  const double hueSpan = h2Prime - h1Prime;
  const bool apartMoreThan180 = !opposite && std::fabs(hueSpan) > 180.0;

  double deltaHue = 0.0;
  // Takes the shorter way round the circle: hues 350 and 10 span -340, which becomes 20.
  if (!achromatic) {
    deltaHue = hueSpan;
    if (apartMoreThan180) deltaHue += hueSpan > 0.0 ? -360.0 : 360.0;
  }
  const double deltaL = l2 - l1;
  const double deltaC = c2Prime - c1Prime;
  const double deltaH = 2.0 * std::sqrt(c1Prime * c2Prime) * std::sin(Radians(deltaHue) / 2.0);

  const double meanL = (l1 + l2) / 2.0;
  const double meanChromaPrime = (c1Prime + c2Prime) / 2.0;
  // If either colour is achromatic the sum stays unhalved: the missing hue is 0, so the sum is the
  // other colour's hue. Otherwise 350 and 10 add to 360, drop to 0 and give a mean of 0, not 180.
  double meanHue = h1Prime + h2Prime;
  if (!achromatic) {
    if (apartMoreThan180) meanHue += meanHue < 360.0 ? 360.0 : -360.0;
    meanHue /= 2.0;
  }

  const double t = 1.0 - 0.17 * std::cos(Radians(meanHue - 30.0)) + 0.24 * std::cos(Radians(2.0 * meanHue)) +
                   0.32 * std::cos(Radians(3.0 * meanHue + 6.0)) -
                   0.20 * std::cos(Radians(4.0 * meanHue - 63.0));
  const double hueOffset = (meanHue - 275.0) / 25.0;
  double deltaTheta = 30.0 * std::exp(-hueOffset * hueOffset);
  if (deltaTheta < 1e-20) deltaTheta = 0.0;
  const double rc = 2.0 * ChromaWeight(meanChromaPrime);
  const double lightnessOffset = (meanL - 50.0) * (meanL - 50.0);
  const double sl = 1.0 + 0.015 * lightnessOffset / std::sqrt(20.0 + lightnessOffset);
  const double sc = 1.0 + 0.045 * meanChromaPrime;
  const double sh = 1.0 + 0.015 * meanChromaPrime * t;
  // deltaTheta is at most 30 and rc at most 2, so rt lies between -√3 and 0. Its magnitude stays
  // below 2, which keeps c² + h² + rt · c · h from going negative.
  const double rt = -std::sin(Radians(2.0 * deltaTheta)) * rc;

  const double l = deltaL / sl;
  const double c = deltaC / sc;
  const double h = deltaH / sh;
  return l * l + c * c + h * h + rt * c * h;
}

float DeltaE2000(const float white[3], const float xyz1[3], const float xyz2[3]) {
  float lab1[3];
  float lab2[3];
  XyzToLab(white, lab1, xyz1);
  XyzToLab(white, lab2, xyz2);
  // The quadratic form is never negative; rounding must not make it so under the root.
  return static_cast<float>(std::sqrt(std::max(0.0, DeltaE2000Squared(lab1, lab2))));
}

}  // namespace orva
