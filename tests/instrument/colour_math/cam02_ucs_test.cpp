// CAM02-UCS under the fixed TM-30 viewing conditions.
#include "instrument/colour/cam02_ucs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "instrument/colour/chromatic_adaptation.h"
#include "tests/instrument/colour_math/white_points.h"

namespace {

using orva::Cam02WhiteOf;
using orva::XyzToCam02Ucs;
using orva::XyzToCam02UcsEach;

// CIE 15:2004 whites, CIE 1931 2° observer.

// The published Hunt-Pointer-Estévez matrix sends the adapted white to (100.001, 100, 100),
// not exactly to a grey: a' and b' of a grey are zero only to about 0.01.
constexpr double kGreyChroma = 0.01;

TEST(XyzToCam02Ucs, WhiteIsLightnessHundredWithoutChroma) {
  for (const float* white : {kD65, kA}) {
    float out[4];
    ASSERT_EQ(XyzToCam02Ucs(white, out, white), 1);
    EXPECT_NEAR(out[0], 100.0, 1e-3);
    EXPECT_NEAR(out[1], 0.0, kGreyChroma);
    EXPECT_NEAR(out[2], 0.0, kGreyChroma);
  }
}

TEST(XyzToCam02Ucs, GreyStaysAchromaticAndDarker) {
  const float grey[3] = {kD65[0] * 0.2f, 20.0f, kD65[2] * 0.2f};
  float out[4];
  ASSERT_EQ(XyzToCam02Ucs(kD65, out, grey), 1);
  EXPECT_GT(out[0], 0.0f);
  EXPECT_LT(out[0], 100.0f);
  EXPECT_NEAR(out[1], 0.0, kGreyChroma);
  EXPECT_NEAR(out[2], 0.0, kGreyChroma);
}

TEST(XyzToCam02Ucs, HueFallsBetweenThePublishedUniqueHues) {
  // CIECAM02 unique hues (CIE 159:2004, hue quadrature): red 20.14°, yellow 90°,
  // green 164.25°, blue 237.53°. The sRGB primaries (IEC 61966-2-1) and secondaries against
  // D65 fall in the quadrants between them.
  struct Case {
    const char* name;
    float xyz[3];
    double from, to;
  };
  const Case cases[] = {
      {"red", {41.2456f, 21.2673f, 1.9334f}, 20.14, 90.0},
      {"yellow", {77.0033f, 92.7825f, 13.8526f}, 20.14, 164.25},
      {"green", {35.7576f, 71.5152f, 11.9192f}, 90.0, 164.25},
      {"cyan", {53.8014f, 78.7327f, 106.9500f}, 164.25, 237.53},
      {"blue", {18.0437f, 7.2175f, 95.0304f}, 237.53, 380.14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    float out[4];
    ASSERT_EQ(XyzToCam02Ucs(kD65, out, c.xyz), 1);
    const double hue = out[3] < c.from ? out[3] + 360.0 : out[3];
    EXPECT_GT(hue, c.from);
    EXPECT_LT(hue, c.to);
    EXPECT_GE(out[3], 0.0f);
    EXPECT_LT(out[3], 360.0f);
    // a' and b' are the colourfulness M' in the direction of the hue angle.
    EXPECT_NEAR(std::atan2(out[2], out[1]),
                std::remainder(out[3] * std::numbers::pi / 180.0, 2.0 * std::numbers::pi), 1e-5);
    EXPECT_GT(std::hypot(out[1], out[2]), 10.0);
  }
}

TEST(XyzToCam02Ucs, CompleteAdaptationDependsOnlyOnRelativeConeResponses) {
  // With D = 1 a sample is seen only relative to its white in CAT02 space: a corresponding
  // colour under another white gives the same J', a', b'.
  const float sample[3] = {30.0f, 22.0f, 8.0f};
  float rgb[3], rgbD65[3], rgbA[3];
  orva::Cat02(rgb, sample);
  orva::Cat02(rgbD65, kD65);
  orva::Cat02(rgbA, kA);
  for (int i = 0; i < 3; ++i) rgb[i] *= rgbA[i] / rgbD65[i];
  float corresponding[3];
  orva::Cat02Inverse(corresponding, rgb);

  float underD65[4], underA[4];
  ASSERT_EQ(XyzToCam02Ucs(kD65, underD65, sample), 1);
  ASSERT_EQ(XyzToCam02Ucs(kA, underA, corresponding), 1);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(underA[i], underD65[i], 1e-3);
  EXPECT_NEAR(underA[3], underD65[3], 1e-2);
}

TEST(XyzToCam02Ucs, NonPositiveConeResponseReturnsZeroAndWritesNothing) {
  // Against the equal-energy white the adapted sample is the sample itself, and
  // Hunt-Pointer-Estévez of (50, 0, 0) has a negative middle-wave response.
  const float equalEnergy[3] = {100, 100, 100};
  const float black[3] = {0, 0, 0};
  const float nothing[3] = {std::nanf(""), 10, 10};
  struct Case {
    const char* name;
    const float* white;
    float sample[3];
  };
  const Case cases[] = {
      {"negative middle-wave response", equalEnergy, {50, 0, 0}},
      {"negative short-wave response", equalEnergy, {20, 20, -5}},
      {"black sample", kD65, {0, 0, 0}},
      {"black white", black, {20, 20, 20}},
      {"white not a number", nothing, {20, 20, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    float out[4] = {-1, -2, -3, -4};
    EXPECT_EQ(XyzToCam02Ucs(c.white, out, c.sample), 0);
    EXPECT_EQ(out[0], -1.0f);
    EXPECT_EQ(out[1], -2.0f);
    EXPECT_EQ(out[2], -3.0f);
    EXPECT_EQ(out[3], -4.0f);
  }
}

// Many samples at once, four or eight to a row of lanes as the processor allows, and the last
// row part-filled: each as it is alone (through a row of four); a sample the model cannot take
// ends the batch there, and nothing after it is written. The counts reach rows of eight that are
// full, part-filled, and followed by a last row of four.
TEST(XyzToCam02UcsEach, ConvertsEverySampleAsAloneAndStopsAtTheFirstItCannotTake) {
  constexpr int kMost = 99;
  float samples[kMost][3];
  for (int i = 0; i < kMost; ++i) {
    samples[i][0] = 5.0f + 0.7f * static_cast<float>(i);
    samples[i][1] = 40.0f - 0.25f * static_cast<float>(i);
    samples[i][2] = 3.0f + 9.0f * static_cast<float>(i % 4);
  }
  for (const int count : {3, 11, 13, kMost}) {
    SCOPED_TRACE(count);
    float batch[kMost][4];
    ASSERT_EQ(XyzToCam02UcsEach(Cam02WhiteOf(kD65), batch, samples, count), count);
    for (int i = 0; i < count; ++i) {
      SCOPED_TRACE(i);
      float alone[4];
      ASSERT_EQ(XyzToCam02Ucs(kD65, alone, samples[i]), 1);
      for (int v = 0; v < 4; ++v) EXPECT_EQ(batch[i][v], alone[v]);
    }

    for (const int bad : {0, 5, 9, count - 1}) {
      if (bad >= count) continue;
      SCOPED_TRACE(bad);
      float broken[kMost][3];
      std::copy(&samples[0][0], &samples[0][0] + count * 3, &broken[0][0]);
      broken[bad][0] = broken[bad][1] = broken[bad][2] = 0.0f;
      float out[kMost][4];
      std::fill(&out[0][0], &out[0][0] + count * 4, -1.0f);
      EXPECT_EQ(XyzToCam02UcsEach(Cam02WhiteOf(kD65), out, broken, count), bad);
      for (int i = 0; i < bad; ++i) EXPECT_EQ(out[i][0], batch[i][0]) << i;
      for (int i = bad; i < count; ++i) EXPECT_EQ(out[i][0], -1.0f) << i;
    }

    const float black[3] = {0, 0, 0};
    EXPECT_EQ(XyzToCam02UcsEach(Cam02WhiteOf(black), batch, samples, count), 0);
  }
}

}  // namespace
