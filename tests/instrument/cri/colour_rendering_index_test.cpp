#include "instrument/colour/colour_rendering_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "instrument/colour/reference_illuminants.h"
#include "measured_record.h"
#include "orva_tables/cie_illuminant_A_5nm.h"
#include "orva_tables/cie_illuminants_F1_F12_5nm.h"

namespace orva {
namespace {

using test::MeasuredRecord;
using test::SharedLight;

using Generator = test::LightGenerator;

float RenderingCct(ColourResult& record) {
  return SpecCct(CctKindPlanck, kObserverCie1931, record.mainSpectrum.get(), XyzModeCri);
}

// A light of the generator whose whole-kelvin CCT is exactly the target: the generators' own
// temperature and Robertson's differ by a few kelvin, so it is looked for nearby.
std::unique_ptr<ColourResult> GeneratedWithCct(Generator generator, float target) {
  for (float kelvin = target - 20.0f; kelvin <= target + 20.0f; kelvin += 0.25f) {
    auto record = test::GeneratedRecord(generator, kelvin);
    if (RenderingCct(*record) == target) return record;
  }
  ADD_FAILURE() << "no light with CCT " << target;
  return nullptr;
}

void FillWith(ColourResult& record, float value) {
  record.gai = value;
  for (float& r : record.ri) r = value;
  for (auto& xyz : record.sampleXyz)
    for (float& c : xyz) c = value;
  for (auto& yuv : record.sampleYuvPrime)
    for (float& c : yuv) c = value;
}

void ExpectStillFilledWith(const ColourResult& record, float value) {
  EXPECT_EQ(record.gai, value);
  for (float r : record.ri) EXPECT_EQ(r, value);
  for (const auto& xyz : record.sampleXyz)
    for (float c : xyz) EXPECT_EQ(c, value);
  for (const auto& yuv : record.sampleYuvPrime)
    for (float c : yuv) EXPECT_EQ(c, value);
}

// CIE illuminant A is a Planckian radiator of 2856 K, so it renders every sample as its
// reference does.
TEST(ColourRenderingIndex, IlluminantARendersEverySampleAsItsReference) {
  auto record = MeasuredRecord(tables::cie_illuminant_A_5nm, "A");
  EXPECT_TRUE(ColourRenderingIndex(*record, *SharedLight(*record)));
  EXPECT_NEAR(record->ra, 100.0f, 0.05f);
  for (int i = 0; i < kRenderingSamples; ++i) EXPECT_NEAR(record->ri[i], 100.0f, 0.05f) << "R" << i + 1;
}

TEST(ColourRenderingIndex, LeavesTheSamplesUnderTheLightAtUnitLuminance) {
  auto record = MeasuredRecord(tables::cie_illuminant_A_5nm, "A");
  ASSERT_TRUE(ColourRenderingIndex(*record, *SharedLight(*record)));
  for (int i = 0; i < kRenderingSamples; ++i) {
    SCOPED_TRACE(i + 1);
    // Reflectances below 1 under a light at Y = 1.
    EXPECT_GT(record->sampleXyz[i][1], 0.02f);
    EXPECT_LT(record->sampleXyz[i][1], 1.0f);
    float yuvPrime[3];
    XyzToYuvPrime(yuvPrime, record->sampleXyz[i]);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(record->sampleYuvPrime[i][c], yuvPrime[c]);
  }
  EXPECT_GT(record->gai, 0.0f);
  EXPECT_FLOAT_EQ(SharedLight(*record)->unitLight.scale, record->xyz[1]);
}

struct PublishedRa {
  const char* lamp;
  float ra;
};

// CIE 15:2004: the general colour rendering index of the typical fluorescent lamps FL1-FL12.
constexpr PublishedRa kFluorescentLamps[] = {
    {"F1", 76}, {"F2", 64}, {"F3", 57}, {"F4", 51},  {"F5", 72},  {"F6", 59},
    {"F7", 90}, {"F8", 95}, {"F9", 90}, {"F10", 81}, {"F11", 83}, {"F12", 83},
};

TEST(ColourRenderingIndex, FluorescentLampsScoreTheirPublishedRa) {
  for (const PublishedRa& lamp : kFluorescentLamps) {
    SCOPED_TRACE(lamp.lamp);
    auto record = MeasuredRecord(tables::cie_illuminants_F1_F12_5nm, lamp.lamp);
    EXPECT_TRUE(ColourRenderingIndex(*record, *SharedLight(*record)));
    EXPECT_NEAR(record->ra, lamp.ra, 1.0f);
  }
}

// The cool-white halophosphate lamp renders saturated red badly.
TEST(ColourRenderingIndex, SaturatedRedUnderCoolWhiteIsStronglyNegative) {
  auto record = MeasuredRecord(tables::cie_illuminants_F1_F12_5nm, "F2");
  ColourRenderingIndex(*record, *SharedLight(*record));
  EXPECT_LT(record->ri[8], -50.0f);
  EXPECT_GT(record->ra, 0.0f);
}

TEST(ColourRenderingIndex, ReferenceIsPlanckianBelow5000KAndDaylightFrom5000K) {
  struct Case {
    Generator light;
    float cct;
    bool sameAsReference;
  };
  const Case cases[] = {
      {SpecPlanck, 4999.0f, true},
      {SpecDaylight, 4999.0f, false},
      {SpecDaylight, 5000.0f, true},
      {SpecPlanck, 5000.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.light == SpecPlanck ? "Planckian" : "daylight") + " at " +
                 std::to_string(c.cct) + " K");
    auto record = GeneratedWithCct(c.light, c.cct);
    ASSERT_NE(record, nullptr);
    ColourRenderingIndex(*record, *SharedLight(*record));
    if (c.sameAsReference) {
      EXPECT_NEAR(record->ra, 100.0f, 0.05f);
    } else {
      EXPECT_LT(record->ra, 99.5f);
    }
  }
}

TEST(ColourRenderingIndex, NoTemperatureOrReferenceEndsWithRaZeroAndTheRestKept) {
  struct Case {
    const char* what;
    std::unique_ptr<ColourResult> record;
  };
  Case cases[] = {
      {"dark", MeasuredRecord(test::FlatSpectrum(0.0f))},
      // Robertson finds about 50000 K; daylight is defined only up to 35000 K.
      {"above 35000 K", test::GeneratedRecord(SpecPlanck, 50000.0f)},
      // Deep red: no isotemperature line is crossed.
      {"below 1667 K", test::GeneratedRecord(SpecPlanck, 1200.0f)},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.record->ra = 42.0f;
    FillWith(*c.record, 7.0f);
    EXPECT_FALSE(ColourRenderingIndex(*c.record, *SharedLight(*c.record)));
    EXPECT_EQ(c.record->ra, 0.0f);
    ExpectStillFilledWith(*c.record, 7.0f);
  }
}

// A single narrow line near 590 nm, much like low-pressure sodium: most samples lose nearly all
// their colour, the special indices go far below 0, and Ra stops at 0.
TEST(ColourRenderingIndex, NarrowBandLightHasNegativeSpecialIndicesAndRaHeldAtZero) {
  auto record = MeasuredRecord(test::GaussianLine(590.0f, 2.0f));
  ASSERT_GT(RenderingCct(*record), 0.0f);
  EXPECT_FALSE(ColourRenderingIndex(*record, *SharedLight(*record)));
  EXPECT_EQ(record->ra, 0.0f);
  double mean = 0;
  for (int i = 0; i < 8; ++i) mean += record->ri[i] / 8.0;
  EXPECT_LT(mean, -20.0);
  for (float r : record->ri) EXPECT_LE(r, 100.0f);
}

// Green lines lie far off the Planckian locus yet still cross an isotemperature line.
TEST(ColourRenderingIndex, NarrowLinesAcrossTheSpectrumGiveNumbersWithinRange) {
  for (float peak = 400.0f; peak <= 700.0f; peak += 20.0f) {
    SCOPED_TRACE(peak);
    auto record = MeasuredRecord(test::GaussianLine(peak, 5.0f));
    ColourRenderingIndex(*record, *SharedLight(*record));
    EXPECT_GE(record->ra, 0.0f);
    EXPECT_LE(record->ra, 100.0f);
    EXPECT_TRUE(std::isfinite(record->gai));
    for (float r : record->ri) EXPECT_TRUE(std::isfinite(r));
  }
}

}  // namespace
}  // namespace orva
