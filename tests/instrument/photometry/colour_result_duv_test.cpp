#include "instrument/colour/colour_result_duv.h"

#include <gtest/gtest.h>

#include <cmath>

#include "instrument/colour/colour_result_evaluate.h"
#include "instrument/colour/colour_spaces.h"
#include "instrument/colour/planck.h"
#include "instrument/colour/result_value.h"
#include "tests/instrument/evaluation/captured_record.h"

namespace orva {
namespace {

// A record at this chromaticity and CCT, with (x, y) and (u, v) as the chromaticity step
// writes them.
std::unique_ptr<ColourResult> At(float x, float y, std::uint32_t cct) {
  auto record = ColourResultCreate();
  const float xyz[3] = {x, y, 1.0f - x - y};
  XyzToYxy(record->yxy, xyz);
  XyzToYuv(record->yuv, xyz);
  record->cct = cct;
  return record;
}

TEST(ColourResultDuv, OnThePlanckianLocusEverythingIsZero) {
  for (std::uint32_t kelvin : {2000u, 2856u, 4000u, 6500u, 10000u}) {
    SCOPED_TRACE(kelvin);
    float x = 0, y = 0, z = 0;
    PlanckianXy(static_cast<float>(kelvin), &x, &y, &z);
    auto record = At(x, y, kelvin);
    float duv = -1.0f;
    ColourResultDuv(*record, duv);
    EXPECT_NEAR(duv, 0.0f, 1e-6f);
    EXPECT_NEAR(record->deltaX, 0.0f, 1e-6f);
    EXPECT_NEAR(record->deltaY, 0.0f, 1e-6f);
    EXPECT_NEAR(record->deltaUPrime, 0.0f, 1e-6f);
    EXPECT_NEAR(record->deltaVPrime, 0.0f, 1e-6f);
  }
}

TEST(ColourResultDuv, SignFollowsTheSideOfTheLocus) {
  float xp = 0, yp = 0, zp = 0;
  PlanckianXy(4000.0f, &xp, &yp, &zp);
  for (const double shift : {-0.005, 0.005}) {
    SCOPED_TRACE(shift);
    // Move the CIE 1960 point straight along v from the Planckian point.
    const double d = -2.0 * xp + 12.0 * yp + 3.0;
    const double u = 4.0 * xp / d, v = 6.0 * yp / d + shift;
    const double denominator = 2.0 * u - 8.0 * v + 4.0;
    auto record =
        At(static_cast<float>(3.0 * u / denominator), static_cast<float>(2.0 * v / denominator), 4000);
    float duv = 0.0f;
    ColourResultDuv(*record, duv);
    EXPECT_NEAR(duv, shift, 1e-6);
    EXPECT_NEAR(record->deltaUPrime, 0.0, 1e-6);
    EXPECT_NEAR(record->deltaVPrime, 1.5 * shift, 1e-6);
    EXPECT_NEAR(record->deltaX, record->yxy[1] - xp, 1e-7);
    EXPECT_NEAR(record->deltaY, record->yxy[2] - yp, 1e-7);
  }
}

TEST(ColourResultDuv, IlluminantD65LiesAboveTheLocus) {
  // CIE 15:2004: D65 at (0.31271, 0.32902), CCT 6504 K; Ohno (2014) gives its Duv as +0.0032.
  auto record = At(0.31271f, 0.32902f, 6504);
  float duv = 0.0f;
  ColourResultDuv(*record, duv);
  EXPECT_NEAR(duv, 0.0032f, 5e-5f);
}

TEST(ColourResultDuv, NoTemperatureLeavesDuvNotMeasured) {
  auto record = At(0.3f, 0.4f, 0);
  float duv = 0.0f;
  ColourResultDuv(*record, duv);
  EXPECT_EQ(duv, NotMeasured);
  EXPECT_FLOAT_EQ(record->deltaX, record->yxy[1]);
  EXPECT_FLOAT_EQ(record->deltaY, record->yxy[2]);
  EXPECT_FLOAT_EQ(record->deltaUPrime, record->yuv[1]);
  EXPECT_FLOAT_EQ(record->deltaVPrime, 1.5f * record->yuv[2]);
}

// A deep-red LED lies far beyond the last isotemperature line: no CCT, so no Duv, however
// the record is evaluated and read.
TEST(ColourResultDuv, DeepRedLedHasNoDuv) {
  auto record = ColourResultCreate();
  test::Capture(*record,
                [](float nm) { return std::exp(-0.5f * ((nm - 660.0f) / 10.0f) * ((nm - 660.0f) / 10.0f)); });
  for (const auto evaluate : {ColourResultEvaluate, ColourResultEvaluateBasic}) {
    record->duv = 0.695f;
    evaluate(*record);
    EXPECT_EQ(record->cct, 0u);
    EXPECT_GT(record->yxy[1], 0.7f);
    EXPECT_EQ(record->duv, NotMeasured);
    EXPECT_EQ(ColourResultValue(0x8009, *record), -999.0f) << "what pages and files show as N/A";
  }
}

}  // namespace
}  // namespace orva
