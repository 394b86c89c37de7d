// The engine's measurement on a meter answered from memory: the auto-exposure's search, its
// target and fit, the fall-back from a refused burst, the frames of a measurement, and what a
// failed capture or a refused setting leaves behind.
#include "instrument/engine/engine_measure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "instrument/engine/auto_exposure.h"
#include "instrument/engine/engine_dark.h"
#include "instrument/engine/engine_frames.h"
#include "tests/instrument/engine_measure/fake_meter.h"

namespace orva {
namespace {

using fixtures::FakeCall;
using fixtures::FakeMeter;
using fixtures::MakeFakeEngine;
using Kind = FakeCall::Kind;

class EngineMeasure : public ::testing::Test {
 protected:
  // A dark-calibrated engine of the class whose brightest pixel (512) gains `peakRate` counts
  // per unit of time; the others a tenth of it. The calls of the calibration are forgotten.
  void make(int engineClass, double peakRate, std::int32_t mode = 0) {
    meter = FakeMeter{};
    engine = MakeFakeEngine(engineClass, meter);
    ASSERT_EQ(MeasureEngineDarkCalibrate(*engine, mode, 1, true), 0);
    std::fill(meter.rate.begin(), meter.rate.end(), peakRate / 10);
    meter.rate[512] = peakRate;
    meter.calls.clear();
  }

  FakeMeter meter;
  std::unique_ptr<MeasureEngine> engine;
  std::unique_ptr<ColourResult> result = ColourResultCreate();
};

TEST_F(EngineMeasure, APeakOf4000AtTheFirstStepScalesTheTimeToTheTargetBeforeTheFit) {
  make(4, 8.0);  // 4000 counts over the dark at 500 µs
  engine->mainsFrequency = 50;
  ASSERT_EQ(MeasureEngineAutoExpose(*engine), 0);
  // 500 x 20000 / 4000 = 2500 µs, an eighth of the 50 Hz period, which the fit keeps.
  EXPECT_EQ(engine->integrationTime, 2500u);
  const auto bursts = meter.of(Kind::Burst);
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0].integrationTime, 500u);
  EXPECT_EQ(bursts[0].frames, 24000u / 830 + 1);
  EXPECT_EQ(bursts[0].frameRate, 1000000u / 830);
}

TEST_F(EngineMeasure, TheFirstStepAt60HzTakes25FramesAndTheSearchGoesByDecades) {
  make(4, 0.1);  // 50 counts at 500 µs, 500 at 5000, 5000 at 50000
  ASSERT_EQ(MeasureEngineAutoExpose(*engine), 0);
  const auto bursts = meter.of(Kind::Burst);
  ASSERT_EQ(bursts.size(), 3u);
  EXPECT_EQ(bursts[0].frames, 25u);
  EXPECT_EQ(bursts[1].integrationTime, 5000u);
  EXPECT_EQ(bursts[2].integrationTime, 50000u);
  // 50000 x 20000 / 5000 = 200000 µs, twelve 60 Hz periods.
  EXPECT_EQ(engine->integrationTime, 200000u);
}

TEST_F(EngineMeasure, TheFastSyncTimingSpansASixthOfAPeriodPerStep) {
  make(4, 8.0);
  engine->syncTimeMode = 0;
  ASSERT_EQ(MeasureEngineAutoExpose(*engine), 0);
  const auto bursts = meter.of(Kind::Burst);
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0].frames, 4u);  // 16666.7 / 6 / 830 + 1
}

TEST_F(EngineMeasure, ARefusedBurstFallsBackToTheCaptureCallbackWithTheSameFrames) {
  make(4, 8.0);
  meter.refuseBurst = true;
  ASSERT_EQ(MeasureEngineAutoExpose(*engine), 0);
  const auto bursts = meter.of(Kind::Burst);
  const auto captures = meter.of(Kind::Capture);
  ASSERT_EQ(bursts.size(), 1u);
  ASSERT_EQ(captures.size(), 1u);
  EXPECT_EQ(captures[0].integrationTime, bursts[0].integrationTime);
  EXPECT_EQ(captures[0].frames, bursts[0].frames);

  // The measurement's own burst below the period falls back the same way.
  meter.calls.clear();
  ASSERT_EQ(MeasureEngineMeasure(*engine, *result, false, 1000, 0, 1), 0);
  const auto measured = meter.of(Kind::Capture);
  ASSERT_EQ(measured.size(), 1u);
  EXPECT_EQ(measured[0].frames, 24u);  // 16666 x 2 / 1330 + 1 = 26, rounded down to a multiple of 4
}

TEST_F(EngineMeasure, AMeterThatSeesNoLightGetsTheMaximumFittedToTheMains) {
  make(4, 0.0);
  ASSERT_EQ(MeasureEngineAutoExpose(*engine), 0);
  EXPECT_EQ(engine->integrationTime, 500000u);
  // 500, 5000, 50000 µs; 500000 reaches the maximum and ends the search uncaptured.
  EXPECT_EQ(meter.of(Kind::Burst).size(), 3u);
}

TEST_F(EngineMeasure, PeaksNearAndAtFullScaleChooseShortTimesWhateverTheirLinearityFactor) {
  // Counts per µs at the brightest pixel: 60000 and 64500 over the dark at 500 µs, and a
  // saturated 65035.
  for (const double rate : {120.0, 129.0, 200.0}) {
    for (const float factor : {0.99f, 1.0f, 1.02f}) {
      make(4, rate);
      const auto peak = static_cast<std::uint16_t>(
          std::min(std::floor(FakeMeter::kDark + rate * 500), 65535.0) - FakeMeter::kDark);
      engine->linearity[peak] = factor;
      ASSERT_EQ(MeasureEngineAutoExpose(*engine), 0);
      EXPECT_EQ(meter.of(Kind::Burst).size(), 1u) << "the first step is bright enough";
      // 500 x 20000 / (peak x factor, at most full scale): about 150 µs, fitted to an
      // eighth-of-a-period step of the mains.
      EXPECT_LT(engine->integrationTime, 200u) << peak << " x " << factor;
      EXPECT_GT(engine->integrationTime, 100u) << peak << " x " << factor;
    }
  }
}

TEST_F(EngineMeasure, AMillisecondMeterSearchesInMillisecondsWithOneFrameForEachLongStep) {
  make(3, 130.0);  // 65000 counts over the dark at 500 ms
  ASSERT_EQ(MeasureEngineAutoExpose(*engine), 0);
  auto captures = meter.of(Kind::Capture);
  ASSERT_EQ(captures.size(), 2u);
  EXPECT_EQ(captures[0].integrationTime, 500u);
  EXPECT_EQ(captures[0].frames, 1u) << "a budget of 1.2 mains periods holds one frame of 500 ms";
  // 500 x 20000 / 65000 = 153 ms; nine 60 Hz periods.
  EXPECT_EQ(engine->integrationTime, 150u);

  // No light: the steps stop at the fast-mode maximum, each a single frame.
  make(3, 0.0);
  ASSERT_EQ(MeasureEngineAutoExpose(*engine), 0);
  captures = meter.of(Kind::Capture);
  ASSERT_EQ(captures.size(), 2u);
  for (const FakeCall& call : captures) {
    EXPECT_LE(call.integrationTime, 1000u);
    EXPECT_EQ(call.frames, 1u);
  }
  EXPECT_NEAR(engine->integrationTime, 1000u, 1u);
}

struct MeterMaximumCase {
  int engineClass;
  std::uint32_t reported;
  std::uint32_t fastMaximum;
};

TEST(EngineLimits, TheMetersMaximumIsHeldWithinTheRangeOfItsClass) {
  const MeterMaximumCase cases[] = {
      {3, 5000000, 20000},  // a meter reporting microseconds to a millisecond engine
      {3, 2000, 2000},      {0, 3, 6},         {3, 0, 1000},  // 0 is no maximum
      {4, 5000000, 5000000}, {5, 9000000, 5000000}, {4, 10, 60},
  };
  for (const MeterMaximumCase& c : cases) {
    FakeMeter meter;
    auto engine = MakeFakeEngine(c.engineClass, meter);
    MeasureEngineSetMeterMaximum(*engine, c.reported);
    EXPECT_EQ(engine->fastModeMaximum, c.fastMaximum) << c.engineClass << " " << c.reported;
    const DarkTable fast = MeasureEngineDarkTablePlan(*engine, false);
    const DarkTable normal = MeasureEngineDarkTablePlan(*engine, true);
    const std::uint32_t longest = engine->microsecond ? 5000000 : 20000;
    EXPECT_LE(fast.integrationTimes[fast.count - 1], longest);
    EXPECT_EQ(normal.integrationTimes[normal.count - 1], longest);
  }
}

TEST_F(EngineMeasure, ATypedInTimeBeyondTheClassIsTakenAtItsLongest) {
  make(3, 0.01);
  ASSERT_EQ(MeasureEngineMeasure(*engine, *result, false, 5000000, 0, 1), 0);
  const auto captures = meter.of(Kind::Capture);
  ASSERT_EQ(captures.size(), 1u);
  EXPECT_EQ(captures[0].integrationTime, 20000u);
  EXPECT_EQ(result->integrationTime, 20000);
}

TEST_F(EngineMeasure, AMillisecondMeterKeepsTheAutoExposuresLastFrameForOneAveragedFrame) {
  make(0, 80.0);  // 40000 counts at 500 ms
  ASSERT_EQ(MeasureEngineMeasure(*engine, *result, true, 0, 0, 1), 0);
  const auto captures = meter.of(Kind::Capture);
  ASSERT_EQ(captures.size(), 2u);  // the search step and the frame at the fitted time
  EXPECT_EQ(captures[1].frames, 1u);
  EXPECT_EQ(result->integrationTime, static_cast<std::int32_t>(captures[1].integrationTime));
  // 500 x 20000 / 40000 = 250 ms, fifteen 60 Hz periods.
  EXPECT_EQ(result->integrationTime, 250);
}

TEST_F(EngineMeasure, AMillisecondMeterWithoutAutoExposureCapturesExactlyOneFreshFrame) {
  make(0, 8.0);
  ASSERT_EQ(MeasureEngineMeasure(*engine, *result, false, 100, 0, 1), 0);
  const auto captures = meter.of(Kind::Capture);
  ASSERT_EQ(captures.size(), 1u);
  EXPECT_EQ(captures[0].integrationTime, 100u);
  EXPECT_EQ(captures[0].frames, 1u);
  EXPECT_EQ(meter.of(Kind::Prepare).size(), 1u);
  EXPECT_EQ(result->integrationTime, 100);
  EXPECT_EQ(result->mainSpectrum->count, 401);
}

// The engine writes into the meter's record, which the last evaluation left carrying its gain.
TEST_F(EngineMeasure, ANewSpectrumCarriesNoGainForTheNextEvaluation) {
  make(0, 8.0);
  result->mainSpectrum->carriedGain = 2.0f;
  ASSERT_EQ(MeasureEngineMeasure(*engine, *result, false, 100, 0, 1), 0);
  EXPECT_EQ(result->mainSpectrum->carriedGain, 0.0f);
}

TEST_F(EngineMeasure, AveragingRepeatsSingleFramesOnMillisecondMeters) {
  make(2, 8.0);
  ASSERT_EQ(MeasureEngineMeasure(*engine, *result, false, 50, 0, 3), 0);
  const auto captures = meter.of(Kind::Capture);
  ASSERT_EQ(captures.size(), 3u);
  for (const FakeCall& call : captures) EXPECT_EQ(call.frames, 1u);
}

TEST_F(EngineMeasure, AFailedCaptureFailsTheMeasurementAndLeavesTheResultUntouched) {
  for (const bool autoExposure : {false, true}) {
    make(4, 8.0);
    ASSERT_EQ(MeasureEngineMeasure(*engine, *result, false, 20000, 0, 1), 0);
    const std::int32_t count = result->mainSpectrum->count;
    const float value = result->mainSpectrum->values[100];
    result->integrationTime = -5;
    meter.capturesBeforeFailure = 0;
    EXPECT_EQ(MeasureEngineMeasure(*engine, *result, autoExposure, 30000, 0, 1), -1) << autoExposure;
    EXPECT_EQ(result->integrationTime, -5);
    EXPECT_EQ(result->mainSpectrum->count, count);
    EXPECT_EQ(result->mainSpectrum->values[100], value);
  }
}

TEST_F(EngineMeasure, AnAveragingCountBelow1OrNoMainsFrequencyIsRefusedBeforeAnyCapture) {
  make(5, 8.0);
  EXPECT_EQ(MeasureEngineMeasure(*engine, *result, false, 1000, 0, 0), -1);
  EXPECT_EQ(MeasureEngineMeasure(*engine, *result, true, 1000, 0, -1), -1);
  engine->mainsFrequency = 0;
  EXPECT_EQ(MeasureEngineMeasure(*engine, *result, true, 1000, 0, 1), -1);
  EXPECT_EQ(MeasureEnginePeriodFitExposure(*engine, 20000), -1);
  EXPECT_TRUE(meter.calls.empty());
}

TEST_F(EngineMeasure, NoDarkTableMeansNoMeasurement) {
  engine = MakeFakeEngine(4, meter);
  EXPECT_EQ(MeasureEngineMeasure(*engine, *result, false, 1000, 0, 1), -1);
  EXPECT_TRUE(meter.calls.empty());
}

TEST(EngineDark, AFailedCaptureLeavesTableBAsItWasAndTheEngineNotDarkReady) {
  FakeMeter meter;
  auto engine = MakeFakeEngine(4, meter, true);
  meter.capturesBeforeFailure = 3;
  EXPECT_EQ(MeasureEngineDarkCalibrate(*engine, 0, 1, true), -1);
  EXPECT_FALSE(engine->darkReady);
  EXPECT_EQ(engine->darkTableB.count, 0u);
  // The shutter is opened again after the failure.
  const auto shutter = meter.of(Kind::Shutter);
  ASSERT_EQ(shutter.size(), 2u);
  EXPECT_EQ(shutter[0].value, 0u);
  EXPECT_EQ(shutter[1].value, 1u);
}

TEST(EngineDark, TheShutterClosesAroundTheTableAndTheSensorValueIsAskedAfterIt) {
  FakeMeter meter;
  auto engine = MakeFakeEngine(5, meter, true);
  ASSERT_EQ(MeasureEngineDarkCalibrate(*engine, 0, 1, true), 0);
  ASSERT_GE(meter.calls.size(), 11u);
  EXPECT_EQ(meter.calls[0].kind, Kind::Prepare);
  EXPECT_EQ(meter.calls[1].kind, Kind::Shutter);
  EXPECT_EQ(meter.calls[1].value, 0u);
  EXPECT_EQ(meter.calls[9].kind, Kind::SensorValue);
  EXPECT_EQ(meter.calls[10].kind, Kind::Shutter);
  EXPECT_EQ(meter.calls[10].value, 1u);

  // Without use-shutter, or on a meter without one, the shutter stays as it is.
  meter.calls.clear();
  ASSERT_EQ(MeasureEngineDarkCalibrate(*engine, 0, 1, false), 0);
  EXPECT_TRUE(meter.of(Kind::Shutter).empty());
}

TEST(EngineDark, WhileShutterDarksAreOnEveryMeasurementTakesOneAndTheSearchRetakesTableBInItsMode) {
  FakeMeter meter;
  auto engine = MakeFakeEngine(4, meter, true);
  std::fill(meter.rate.begin(), meter.rate.end(), 8.0);
  ASSERT_TRUE(engine->darkByShutter);
  auto result = ColourResultCreate();
  // Table B is not ready: the auto-exposure takes it (7 entries) before its search.
  ASSERT_EQ(MeasureEngineMeasure(*engine, *result, true, 0, 0, 1), 0);
  EXPECT_TRUE(engine->darkReady);
  EXPECT_EQ(engine->darkTableB.count, 7u);
  EXPECT_EQ(engine->darkTableA.count, 1u);
  EXPECT_EQ(engine->darkTableA.integrationTimes[0], engine->integrationTime);

  // Normal mode now: table B is taken again with the eighth entry.
  engine->exposureMode = 1;
  ASSERT_EQ(MeasureEngineMeasure(*engine, *result, true, 0, 0, 1), 0);
  EXPECT_EQ(engine->darkTableB.count, 8u);
  EXPECT_EQ(engine->darkMode, 1);
}

}  // namespace
}  // namespace orva
