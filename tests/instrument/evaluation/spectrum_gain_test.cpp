// The spectrum gain is multiplied into a capture once, however often its record is evaluated:
// the device layer evaluates a capture and the measurement task evaluates a copy of it again.
#include <gtest/gtest.h>

#include "captured_record.h"
#include "instrument/colour/colour_result_evaluate.h"
#include "orva_tables/cie_illuminants_F1_F12_5nm.h"

namespace orva {
namespace {

using test::CapturedRecord;

std::unique_ptr<ColourResult> F11(float gain) {
  auto record = CapturedRecord(tables::cie_illuminants_F1_F12_5nm, "F11");
  ColourResultSetSpectrumGain(*record, gain);
  return record;
}

// The quantities that scale with the light and those that do not.
void ExpectSameValues(const ColourResult& actual, const ColourResult& expected) {
  EXPECT_NEAR(actual.illuminance, expected.illuminance, 1e-6 * expected.illuminance);
  EXPECT_NEAR(actual.peakValue, expected.peakValue, 1e-6 * expected.peakValue);
  EXPECT_NEAR(actual.mainSpectrum->scale, expected.mainSpectrum->scale, 1e-6 * expected.mainSpectrum->scale);
  EXPECT_NEAR(actual.ppfd, expected.ppfd, 1e-6 * expected.ppfd);
  EXPECT_NEAR(actual.irradiance, expected.irradiance, 1e-6 * expected.irradiance);
  EXPECT_NEAR(actual.yxy[1], expected.yxy[1], 1e-6);
  EXPECT_EQ(actual.cct, expected.cct);
  EXPECT_NEAR(actual.ra, expected.ra, 1e-4);
  EXPECT_NEAR(actual.tm30.rf, expected.tm30.rf, 1e-4);
}

class SpectrumGain : public testing::TestWithParam<float> {};

TEST_P(SpectrumGain, ScalesTheLightOnce) {
  auto plain = F11(1.0f);
  auto gained = F11(GetParam());
  ColourResultEvaluate(*plain);
  ColourResultEvaluate(*gained);
  EXPECT_NEAR(gained->illuminance, GetParam() * plain->illuminance, 1e-6 * gained->illuminance);
  EXPECT_NEAR(gained->peakValue, GetParam() * plain->peakValue, 1e-6 * gained->peakValue);
  EXPECT_NEAR(gained->ra, plain->ra, 1e-4);
}

TEST_P(SpectrumGain, EvaluatingTwiceGivesTheSameValues) {
  auto once = F11(GetParam());
  auto twice = F11(GetParam());
  ColourResultEvaluate(*once);
  ColourResultEvaluate(*twice);
  ColourResultEvaluate(*twice);
  ExpectSameValues(*twice, *once);
}

TEST_P(SpectrumGain, BasicEvaluationTwiceGivesTheSameValues) {
  auto once = F11(GetParam());
  auto twice = F11(GetParam());
  ColourResultEvaluateBasic(*once);
  ColourResultEvaluateBasic(*twice);
  ColourResultEvaluateBasic(*twice);
  EXPECT_NEAR(twice->illuminance, once->illuminance, 1e-6 * once->illuminance);
  EXPECT_NEAR(twice->peakValue, once->peakValue, 1e-6 * once->peakValue);
}

// The device layer evaluates its latest result; the measurement task copies it, sets the meter's
// gains on the copy and evaluates that.
TEST_P(SpectrumGain, CopyWithTheGainsSetAgainGivesTheSameValues) {
  auto latest = F11(GetParam());
  ColourResultEvaluate(*latest);
  auto copy = ColourResultCreate();
  ColourResultCopy(*copy, *latest);
  ColourResultSetXyzGains(*copy, 1.0f, 1.0f, 1.0f);
  ColourResultSetSpectrumGain(*copy, GetParam());
  ColourResultEvaluate(*copy);
  ExpectSameValues(*copy, *latest);
}

// The engine writes each new spectrum into the meter's evaluated record without resetting it.
TEST_P(SpectrumGain, NewSpectrumInAnEvaluatedRecordTakesTheGainAgain) {
  auto record = F11(GetParam());
  ColourResultEvaluate(*record);
  test::Capture(*record, [](float) { return 2.0f; });
  ColourResultEvaluate(*record);
  auto fresh = CapturedRecord([](float) { return 2.0f; });
  ColourResultSetSpectrumGain(*fresh, GetParam());
  ColourResultEvaluate(*fresh);
  ExpectSameValues(*record, *fresh);
}

// Data files store value × peak value and read it back into a record with gain 1.
TEST_P(SpectrumGain, StoredSpectrumReadBackGivesTheSameValues) {
  auto record = F11(GetParam());
  ColourResultEvaluate(*record);
  EXPECT_EQ(record->peakValue, record->mainSpectrum->scale);
  auto reloaded = CapturedRecord([&](float nm) {
    return record->mainSpectrum->values[static_cast<int>(nm - test::kCaptureStart)] * record->peakValue;
  });
  ColourResultEvaluate(*reloaded);
  ExpectSameValues(*reloaded, *record);
}

INSTANTIATE_TEST_SUITE_P(Gains, SpectrumGain, testing::Values(1.0f, 1.25f, 2.0f, 0.5f),
                         [](const testing::TestParamInfo<float>& info) {
                           return "Gain" + std::to_string(static_cast<int>(info.param * 100));
                         });

TEST(SpectrumGainChange, ReEvaluationTakesTheNewGain) {
  auto plain = F11(1.0f);
  auto record = F11(1.25f);
  ColourResultEvaluate(*plain);
  ColourResultEvaluate(*record);
  ColourResultSetSpectrumGain(*record, 2.0f);
  ColourResultEvaluate(*record);
  EXPECT_NEAR(record->illuminance, 2.0f * plain->illuminance, 1e-6 * record->illuminance);
}

TEST(SpectrumGainChange, ZeroGainLeavesNoLightAndTheNextGainStartsFromNothing) {
  auto record = F11(0.0f);
  ColourResultEvaluate(*record);
  EXPECT_EQ(record->xyz[1], 0.0f);
  EXPECT_EQ(record->mainSpectrum->scale, 1.0f);
  ColourResultSetSpectrumGain(*record, 1.0f);
  ColourResultEvaluate(*record);
  EXPECT_EQ(record->xyz[1], 0.0f);
}

}  // namespace
}  // namespace orva
