#include "instrument/colour/gamut_area_index.h"

#include <gtest/gtest.h>

#include "instrument/colour/colour_rendering_index.h"
#include "measured_record.h"

namespace orva {
namespace {

// X, Y, Z of a colour of luminance y at CIE 1976 (u', v').
void XyzAt(float xyz[3], double u, double v, double y) {
  xyz[0] = static_cast<float>(9.0 * u * y / (4.0 * v));
  xyz[1] = static_cast<float>(y);
  xyz[2] = static_cast<float>((12.0 - 3.0 * u - 20.0 * v) * y / (4.0 * v));
}

// The reference area is that of samples 1 to 8 under an equal-energy light.
TEST(GamutAreaIndex, EqualEnergyLightScoresOneHundred) {
  auto record = test::MeasuredRecord(test::FlatSpectrum(1.0f));
  ASSERT_TRUE(ColourRenderingIndex(*record, *test::SharedLight(*record)));
  EXPECT_NEAR(record->gai, 100.0f, 0.05f);

  // Evaluation computes it again later from the same lists.
  const float first = record->gai;
  GamutAreaIndex(*record);
  EXPECT_EQ(record->gai, first);
}

TEST(GamutAreaIndex, AllZeroListsGiveZero) {
  auto record = ColourResultCreate();
  record->gai = 5.0f;
  GamutAreaIndex(*record);
  EXPECT_EQ(record->gai, 0.0f);
  for (const auto& yuv : record->sampleYuvPrime)
    for (float c : yuv) EXPECT_EQ(c, 0.0f);
}

// Samples 1 to 8 on the outline of a square of side 0.1 in u', v': an area of 0.01, whichever
// way round the polygon runs. Samples 9 to 15 have no part in it.
TEST(GamutAreaIndex, IsTheAreaOfSamplesOneToEightAgainstTheReferenceArea) {
  const double outline[8][2] = {{0.15, 0.40}, {0.20, 0.40}, {0.25, 0.40}, {0.25, 0.45},
                                {0.25, 0.50}, {0.20, 0.50}, {0.15, 0.50}, {0.15, 0.45}};
  for (bool clockwise : {false, true}) {
    SCOPED_TRACE(clockwise ? "clockwise" : "anticlockwise");
    auto record = ColourResultCreate();
    for (int i = 0; i < 8; ++i) {
      const double* point = outline[clockwise ? 7 - i : i];
      XyzAt(record->sampleXyz[i], point[0], point[1], 0.1 + 0.05 * i);
    }
    for (int i = 8; i < kRenderingSamples; ++i) XyzAt(record->sampleXyz[i], 0.4, 0.1, 0.5);
    for (auto& yuv : record->sampleYuvPrime)
      for (float& c : yuv) c = -1.0f;

    GamutAreaIndex(*record);
    EXPECT_NEAR(record->gai, 0.01 * 100.0 * 135.98041881968995, 1e-3);
    for (int i = 0; i < kRenderingSamples; ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_FLOAT_EQ(record->sampleYuvPrime[i][0], record->sampleXyz[i][1]);
      const double u = i < 8 ? outline[clockwise ? 7 - i : i][0] : 0.4;
      const double v = i < 8 ? outline[clockwise ? 7 - i : i][1] : 0.1;
      EXPECT_NEAR(record->sampleYuvPrime[i][1], u, 1e-6);
      EXPECT_NEAR(record->sampleYuvPrime[i][2], v, 1e-6);
    }
  }
}

}  // namespace
}  // namespace orva
