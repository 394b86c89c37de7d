// Chromaticity triples and uniform colour spaces against published values.
#include "instrument/colour/colour_spaces.h"
#include "tests/instrument/colour_math/white_points.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace orva;

// CIE 15:2004, CIE 1931 2° observer: tristimulus values of illuminants D65 and A and their
// published chromaticities (x, y) and (u', v'). The chromaticities come from the spectrum tables, the
// tristimulus values are rounded to three decimals: they agree to 2e-5.

struct PublishedWhite {
  const char* name;
  const float* xyz;
  double x, y, uPrime, vPrime;
};
constexpr PublishedWhite kWhites[] = {
    {"D65", kD65, 0.31272, 0.32903, 0.19783, 0.46832},
    {"A", kA, 0.44757, 0.40745, 0.25597, 0.52429},
};

TEST(ChromaticityTriples, PublishedIlluminants) {
  for (const auto& w : kWhites) {
    SCOPED_TRACE(w.name);
    float yxy[3], yuv[3], yuvPrime[3];
    XyzToYxy(yxy, w.xyz);
    XyzToYuv(yuv, w.xyz);
    XyzToYuvPrime(yuvPrime, w.xyz);
    EXPECT_EQ(yxy[0], 100.0f);
    EXPECT_NEAR(yxy[1], w.x, 2e-5);
    EXPECT_NEAR(yxy[2], w.y, 2e-5);
    EXPECT_EQ(yuvPrime[0], 100.0f);
    EXPECT_NEAR(yuvPrime[1], w.uPrime, 2e-5);
    EXPECT_NEAR(yuvPrime[2], w.vPrime, 2e-5);
    // CIE 1960: u = u', v = 2/3 v'.
    EXPECT_EQ(yuv[0], 100.0f);
    EXPECT_NEAR(yuv[1], w.uPrime, 2e-5);
    EXPECT_NEAR(yuv[2], w.vPrime * 2.0 / 3.0, 2e-5);
  }
}

TEST(ChromaticityTriples, BlackGivesZeros) {
  const float black[3] = {0, 0, 0};
  float out[3] = {7, 7, 7};
  XyzToYxy(out, black);
  EXPECT_EQ(out[0], 0.0f);
  EXPECT_EQ(out[1], 0.0f);
  EXPECT_EQ(out[2], 0.0f);
  for (auto convert : {XyzToYuv, XyzToYuvPrime}) {
    float uv[3] = {7, 7, 7};
    convert(uv, black);
    EXPECT_EQ(uv[0], 0.0f);
    EXPECT_EQ(uv[1], 0.0f);
    EXPECT_EQ(uv[2], 0.0f);
  }
}

TEST(ChromaticityTriples, NegativeSumsGiveZeroCoordinates) {
  // Noise below the dark level can make every channel negative.
  const float noise[3] = {-0.5f, -0.2f, -0.1f};
  float yxy[3] = {7, 7, 7}, yuv[3] = {7, 7, 7};
  XyzToYxy(yxy, noise);
  XyzToYuv(yuv, noise);
  EXPECT_EQ(yxy[0], 0.0f);
  EXPECT_EQ(yxy[1], 0.0f);
  EXPECT_EQ(yuv[0], -0.2f);
  EXPECT_EQ(yuv[1], 0.0f);
  EXPECT_EQ(yuv[2], 0.0f);
}

TEST(XyzToLab, PublishedValues) {
  struct Case {
    const char* name;
    float xyz[3];
    double l, a, b, tolerance;
  };
  const Case cases[] = {
      {"white", {95.047f, 100.0f, 108.883f}, 100.0, 0.0, 0.0, 1e-4},
      // IEC 61966-2-1 sRGB red primary, whose CIELAB against D65 is (53.24, 80.09, 67.20).
      {"sRGB red", {41.2456f, 21.2673f, 1.9334f}, 53.24, 80.09, 67.20, 0.01},
      // Grey at 0.8 % of the white: below (6/29)³ CIE 15 uses L* = 903.3 Y/Yn.
      {"dark grey", {0.76038f, 0.8f, 0.871064f}, 7.2264, 0.0, 0.0, 1e-3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    float lab[3];
    XyzToLab(kD65, lab, c.xyz);
    EXPECT_NEAR(lab[0], c.l, c.tolerance);
    EXPECT_NEAR(lab[1], c.a, c.tolerance);
    EXPECT_NEAR(lab[2], c.b, c.tolerance);
  }
}

TEST(XyzToLab, BranchesMeetAtTheThreshold) {
  // The cube root and the straight line of CIE 15 join at (6/29)³ without a step.
  const double threshold = std::pow(6.0 / 29.0, 3.0);
  const float white[3] = {1, 1, 1};
  const float below[3] = {1, static_cast<float>(threshold * (1 - 1e-6)), 1};
  const float above[3] = {1, static_cast<float>(threshold * (1 + 1e-6)), 1};
  float labBelow[3], labAbove[3];
  XyzToLab(white, labBelow, below);
  XyzToLab(white, labAbove, above);
  EXPECT_NEAR(labBelow[0], 8.0, 1e-4);
  EXPECT_NEAR(labAbove[0], 8.0, 1e-4);
}

TEST(CieUvw, WhiteAndSample) {
  // CIE 1964: W* = 25 Y^(1/3) - 17 with Y scaled to 100 for the white; the white has
  // U* = V* = 0 and W* = 99.04.
  float white[3];
  XyzToUvw(kD65, white, kD65);
  EXPECT_NEAR(white[0], 99.04, 5e-3);
  EXPECT_NEAR(white[1], 0.0, 1e-4);
  EXPECT_NEAR(white[2], 0.0, 1e-4);

  // A sample of Y = 8 (W* = 33.0) at illuminant A's chromaticity, seen against D65:
  // U* = 13 W* (0.25597 - 0.19783), V* = 13 W* (0.34953 - 0.31221), to the 2e-5 that the
  // published chromaticities and tristimulus values share.
  const float sample[3] = {kA[0] * 0.08f, 8.0f, kA[2] * 0.08f};
  float uvw[3];
  XyzToUvw(kD65, uvw, sample);
  const double w = 25.0 * std::cbrt(8.0) - 17.0;
  EXPECT_NEAR(uvw[0], w, 1e-4);
  EXPECT_NEAR(uvw[1], 13.0 * w * (0.25597 - 0.19783), 13.0 * w * 2e-5);
  EXPECT_NEAR(uvw[2], 13.0 * w * (0.34953 - 0.31221), 13.0 * w * 2e-5);

  // The same sample given as (Y, u, v) gives the same triple.
  const float yuv[3] = {8.0f, 0.25597f, 0.52429f * 2.0f / 3.0f};
  float fromYuv[3];
  YuvToUvw(kD65, fromYuv, yuv);
  EXPECT_NEAR(fromYuv[0], uvw[0], 1e-4);
  EXPECT_NEAR(fromYuv[1], uvw[1], 2e-3);
  EXPECT_NEAR(fromYuv[2], uvw[2], 2e-3);
}

TEST(Distance3, Euclidean) {
  const float a[3] = {1, 2, 3}, b[3] = {4, 6, 15}, c[3] = {-1, -2, -3};
  EXPECT_FLOAT_EQ(Distance3(a, b), 13.0f);
  EXPECT_FLOAT_EQ(Distance3(b, a), 13.0f);
  EXPECT_EQ(Distance3(a, a), 0.0f);
  EXPECT_FLOAT_EQ(Distance3(a, c), 2.0f * std::sqrt(14.0f));
}

}  // namespace
