#include "instrument/colour/colour_quality_scale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "instrument/colour/reference_illuminants.h"
#include "measured_record.h"
#include "tests/fixtures/shared_spectrum.h"

namespace orva {
namespace {

using Generator = test::LightGenerator;

// A reference light renders every sample as itself, so Qa = 10 ln(e^10 + 1) ≈ 100 times the
// CCT factor 9.2672e-11 T³ - 8.3959e-7 T² + 0.00255 T - 1.612 (at most 1) of Davis and Ohno
// 2010: 0.98134 at 2856 K, 0.87102 at 2000 K, 1 from about 3500 K on.
TEST(ColourQualityScale, ReferenceLightsScoreOneHundredTimesTheCctFactor) {
  struct Case {
    const char* what;
    Generator light;
    float kelvin;
    float cqs;
  };
  const Case cases[] = {
      {"Planckian 2856 K", SpecPlanck, 2856.0f, 98.134f},
      {"Planckian 2000 K", SpecPlanck, 2000.0f, 87.102f},
      {"Planckian 4000 K", SpecPlanck, 4000.0f, 100.0f},
      {"daylight 6500 K", SpecDaylight, 6500.0f, 100.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto record = test::GeneratedRecord(c.light, c.kelvin);
    ColourQualityScale(*record, *test::SharedLight(*record));
    EXPECT_NEAR(record->cqs, c.cqs, 0.02f);
    for (const float q : record->cqsSamples) EXPECT_NEAR(q, c.cqs, 0.02f);
    EXPECT_FLOAT_EQ(test::SharedLight(*record)->unitLight.scale, record->xyz[1]);
  }
}

// Davis and Ohno, Opt. Eng. 49(3), 2010: Qa 64.82 for CIE F2 (CCT factor 1 at 4224 K), and for
// illuminant A the CCT factor at 2856 K, 98.13; from the shared test spectra.
TEST(ColourQualityScale, PublishedLightsScoreAsPublished) {
  const struct {
    const char* name;
    float qa;
  } cases[] = {{"F2", 64.82f}, {"A", 98.13f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto record = test::MeasuredRecord(test::SharedSpectrum(c.name));
    EXPECT_TRUE(ColourQualityScale(*record, *test::SharedLight(*record)));
    EXPECT_NEAR(record->cqs, c.qa, 0.1f);
  }
}

// Q1 ... Q15 score each sample's difference as Qa scores their root mean square, so Qa lies
// between the worst and the best sample's score.
TEST(ColourQualityScale, KeepsTheScoreOfEachSample) {
  auto record = test::MeasuredRecord(test::SharedSpectrum("F2"));
  ASSERT_TRUE(ColourQualityScale(*record, *test::SharedLight(*record)));
  const auto [worst, best] = std::minmax_element(std::begin(record->cqsSamples), std::end(record->cqsSamples));
  EXPECT_LT(*worst, record->cqs);
  EXPECT_GT(*best, record->cqs);
  EXPECT_LE(*best, 100.1f);
  EXPECT_GE(*worst, 0.0f);
}

// A single narrow line renders hardly any sample: the logarithmic end of the scale keeps Qa
// just above 0 rather than far below it.
TEST(ColourQualityScale, NarrowBandLightScoresJustAboveZero) {
  auto record = test::MeasuredRecord(test::GaussianLine(590.0f, 2.0f));
  EXPECT_TRUE(ColourQualityScale(*record, *test::SharedLight(*record)));
  EXPECT_GT(record->cqs, 0.0f);
  EXPECT_LT(record->cqs, 1.0f);
}

TEST(ColourQualityScale, NarrowLinesAcrossTheSpectrumNeverScoreBelowZero) {
  for (float peak = 400.0f; peak <= 700.0f; peak += 20.0f) {
    SCOPED_TRACE(peak);
    auto record = test::MeasuredRecord(test::GaussianLine(peak, 5.0f));
    ColourQualityScale(*record, *test::SharedLight(*record));
    EXPECT_GE(record->cqs, 0.0f);
    EXPECT_LT(record->cqs, 1.0f);
  }
}

TEST(ColourQualityScale, NoTemperatureOrReferenceGivesZero) {
  struct Case {
    const char* what;
    std::unique_ptr<ColourResult> record;
  };
  Case cases[] = {
      {"dark", test::MeasuredRecord(test::FlatSpectrum(0.0f))},
      {"above 35000 K", test::GeneratedRecord(SpecPlanck, 50000.0f)},
      {"below 1667 K", test::GeneratedRecord(SpecPlanck, 1200.0f)},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.record->cqs = 42.0f;
    std::fill(std::begin(c.record->cqsSamples), std::end(c.record->cqsSamples), 42.0f);
    EXPECT_FALSE(ColourQualityScale(*c.record, *test::SharedLight(*c.record)));
    EXPECT_EQ(c.record->cqs, 0.0f);
    for (const float q : c.record->cqsSamples) EXPECT_EQ(q, 0.0f);
  }
}

}  // namespace
}  // namespace orva
