// The engine's numbers: the entries of dark table B, the dark between entries, the frames a
// measurement captures and the fit of an integration time to the mains period.
#include <gtest/gtest.h>

#include <vector>

#include "instrument/engine/auto_exposure.h"
#include "instrument/engine/engine_dark.h"
#include "instrument/engine/engine_frames.h"
#include "tests/instrument/engine_measure/fake_meter.h"

namespace orva {
namespace {

using fixtures::FakeMeter;
using fixtures::MakeFakeEngine;

// `times` and `frames` run in parallel, one element for each entry of the planned table, and the
// times are in the unit of the engine's class.
struct DarkPlanCase {
  const char* name;
  int engineClass;
  std::uint32_t fastModeMaximum;  // as the meter reported it
  bool normalMode;
  std::vector<std::uint32_t> times;
  std::vector<std::uint32_t> frames;
};

// The fast table has seven entries and ends at the reported maximum: 2000 ms gives a last entry of
// 2000, while 800 ms gives 1000, because the last entry does not drop below the usual one. The
// normal table ignores the reported maximum. With 2000 ms reported, its seventh entry stays at
// 1000, and an eighth at the class's longest time, 20000 ms or 5000000 µs, follows with a single
// frame.
TEST(DarkTablePlan, EntriesFollowTheUnitTheModeAndTheMeterMaximum) {
  const DarkPlanCase cases[] = {
      {"ms fast", 0, 1000, false, {6, 10, 20, 50, 100, 500, 1000}, {4, 4, 4, 4, 4, 2, 1}},
      {"ms fast, maximum 2000", 0, 2000, false, {6, 10, 20, 50, 100, 500, 2000}, {4, 4, 4, 4, 4, 2, 1}},
      {"ms fast, maximum 800", 3, 800, false, {6, 10, 20, 50, 100, 500, 1000}, {4, 4, 4, 4, 4, 2, 1}},
      {"ms normal, maximum 2000",
       0,
       2000,
       true,
       {6, 10, 20, 50, 100, 500, 1000, 20000},
       {4, 4, 4, 4, 4, 2, 1, 1}},
      {"us fast",
       4,
       500000,
       false,
       {60, 1000, 5000, 10000, 50000, 100000, 500000},
       {20, 20, 20, 20, 10, 6, 4}},
      {"us fast, maximum 800000",
       5,
       800000,
       false,
       {60, 1000, 5000, 10000, 50000, 100000, 800000},
       {20, 20, 20, 20, 10, 6, 4}},
      {"us normal",
       5,
       800000,
       true,
       {60, 1000, 5000, 10000, 50000, 100000, 500000, 5000000},
       {20, 20, 20, 20, 10, 6, 4, 1}},
  };
  for (const DarkPlanCase& c : cases) {
    FakeMeter meter;
    auto engine = MakeFakeEngine(c.engineClass, meter);
    // Written after MakeFakeEngine, which binds the engine to its class's limits, and directly
    // into the field, so that a value such as 800 reaches the plan unadjusted.
    engine->fastModeMaximum = c.fastModeMaximum;
    const DarkTable plan = MeasureEngineDarkTablePlan(*engine, c.normalMode);
    // The count has to match before the loop, which walks the expected times and would otherwise
    // compare entries outside the plan.
    ASSERT_EQ(plan.count, c.times.size()) << c.name;
    for (std::size_t k = 0; k < c.times.size(); ++k) {
      EXPECT_EQ(plan.integrationTimes[k], c.times[k]) << c.name << " entry " << k;
      EXPECT_EQ(plan.frameCounts[k], c.frames[k]) << c.name << " entry " << k;
    }
  }
}

// Mode 1 adds the eighth entry and the multiplier 2 doubles the planned frames: 20 become 40 at 60
// µs, and the single frame at 5000000 µs becomes 2.
TEST(DarkTablePlan, DarkCalibrationCapturesEveryEntryWithItsFramesTimesTheMultiplier) {
  FakeMeter meter;
  auto engine = MakeFakeEngine(4, meter);
  ASSERT_EQ(MeasureEngineDarkCalibrate(*engine, 1, 2, true), 0);
  const auto captures = meter.of(fixtures::FakeCall::Kind::Capture);
  const std::uint32_t times[] = {60, 1000, 5000, 10000, 50000, 100000, 500000, 5000000};
  const std::uint32_t frames[] = {40, 40, 40, 40, 20, 12, 8, 2};
  ASSERT_EQ(captures.size(), 8u);
  for (std::size_t k = 0; k < 8; ++k) {
    EXPECT_EQ(captures[k].integrationTime, times[k]);
    EXPECT_EQ(captures[k].frames, frames[k]);
  }
  EXPECT_EQ(engine->darkTableB.count, 8u);
  EXPECT_TRUE(engine->darkReady);
  EXPECT_EQ(engine->darkMode, 1);
  // The fake meter's light rates are all zero here, so a dark frame holds kDark at whatever time
  // it was taken; entry 3 and pixel 17 are a sample.
  EXPECT_EQ(engine->darkTableB.frames[3][17], FakeMeter::kDark);
}

struct DarkValueCase {
  std::uint32_t time;
  std::uint16_t expected;
};

// Between two entries the count is interpolated over time: 30 lies 10/30 of the way from 20 to 50,
// so 100 + 60/3 = 120. Each entry is filled with one count, so the pixel asked for makes no
// difference.
TEST(DarkTableValueAt, ExactEntriesInterpolationAndTheEnds) {
  DarkTable table;
  const std::uint32_t times[] = {6, 20, 50};
  const std::uint16_t counts[] = {90, 100, 160};
  table.count = 3;
  for (int k = 0; k < 3; ++k) {
    table.integrationTimes[k] = times[k];
    table.frames[k].fill(counts[k]);
  }
  const DarkValueCase cases[] = {
      {30, 120},             // a third of the way from 100 to 160
      {20, 100},             // an entry exactly
      {4, 90},               // below the first entry: the first entry's count
      {6, 90},   {13, 95},   // 90 + 7/14 x 10 = 95, plus 0.5, truncated
      {50, 160}, {70, 160},  // above the last entry: the last entry's count
  };
  for (const DarkValueCase& c : cases) EXPECT_EQ(DarkTableValueAt(5, c.time, table), c.expected) << c.time;
}

// `frameRate` is compared only where `burst` is true; the 0 in the other rows is a filler.
struct FramePlanCase {
  const char* name;
  int engineClass;
  std::uint32_t mainsFrequency;
  std::uint32_t time;  // µs
  std::int32_t averaging;
  std::uint32_t frames;
  bool burst;
  std::uint32_t frameRate;
};

// Below the period, class 4 fills two mains periods with frames of the time plus 330 µs and sends
// them as a burst. At 50 Hz and 1000 µs that is 40000 / 1330 + 1 = 31, cut to 28, a multiple of 4,
// at 1000000 / 1330 = 751 frames per second; a count of 7 is left alone. The class 5 rows use no
// burst and keep odd counts such as 51. A time of 16666 µs, the 60 Hz period in whole
// microseconds, already counts as not below it.
TEST(MicroFramePlan, FramesBelowAndAboveTheMainsPeriod) {
  const FramePlanCase cases[] = {
      {"class 5, 200 us", 5, 60, 200, 1, 51, false, 0},
      {"class 5, 60 us", 5, 60, 60, 1, 59, false, 0},
      {"class 5 ignores the averaging below the period", 5, 60, 200, 3, 51, false, 0},
      {"class 4 at 50 Hz, 1000 us: 31 rounded down to 28", 4, 50, 1000, 1, 28, true, 751},
      {"class 4 at 50 Hz, 6000 us: 7 stays", 4, 50, 6000, 1, 7, true, 157},
      {"class 4 at 50 Hz, 5000 us: 8", 4, 50, 5000, 1, 8, true, 187},
      {"class 4, 30000 us, averaging 2", 4, 60, 30000, 2, 8, false, 0},
      {"class 5, 30000 us, averaging 2", 5, 60, 30000, 2, 8, false, 0},
      {"class 4 at the period itself", 4, 60, 16666, 1, 5, false, 0},
      {"class 4, 100000 us", 4, 60, 100000, 2, 6, false, 0},
      {"class 5, 200000 us", 5, 60, 200000, 2, 2, false, 0},
  };
  for (const FramePlanCase& c : cases) {
    FakeMeter meter;
    auto engine = MakeFakeEngine(c.engineClass, meter);
    engine->mainsFrequency = c.mainsFrequency;
    engine->integrationTime = c.time;
    const auto plan = MeasureEngineMicroFramePlan(*engine, c.averaging);
    // A refused plan is empty, so the test has to stop here before the lines below dereference it.
    ASSERT_TRUE(plan) << c.name;
    EXPECT_EQ(plan->frames, c.frames) << c.name;
    EXPECT_EQ(plan->burst, c.burst) << c.name;
    if (c.burst) {
      EXPECT_EQ(plan->frameRate, c.frameRate) << c.name;
    }
  }
}

// Both the plan and the capture that relies on it refuse these inputs, and the empty call log
// shows that the refusal comes before the meter is asked for anything.
TEST(MicroFramePlan, AMainsFrequencyOf0AndAnAveragingCountBelow1AreRefused) {
  FakeMeter meter;
  auto engine = MakeFakeEngine(4, meter);
  engine->integrationTime = 1000;
  engine->mainsFrequency = 0;
  EXPECT_FALSE(MeasureEngineMicroFramePlan(*engine, 1));
  // The frequency is valid again, so the refusals that follow can come only from the averaging
  // count.
  engine->mainsFrequency = 50;
  EXPECT_FALSE(MeasureEngineMicroFramePlan(*engine, 0));
  EXPECT_FALSE(MeasureEngineMicroFramePlan(*engine, -3));
  EXPECT_EQ(MeasureEngineCaptureFrames(*engine, 0), -1);
  engine->mainsFrequency = 0;
  EXPECT_EQ(MeasureEngineCaptureFrames(*engine, 1), -1);
  EXPECT_TRUE(meter.calls.empty());
}

struct MainsFitCase {
  int engineClass;
  std::uint32_t mainsFrequency;
  std::uint32_t asked;
  std::uint32_t fitted;
};

// Above half a period the time goes to whole periods: 10000 µs at 60 Hz is 0.6 of one and becomes
// 16666, although the half, 8333, is nearer. At exactly half or less, the period is halved
// instead, so 5000 becomes 4166. The fraction is dropped only at the end: two periods give 33333,
// not 2 x 16666 = 33332.
TEST(FitToMainsPeriods, HalvesAWholePeriodOrWholePeriods) {
  const MainsFitCase cases[] = {
      {4, 60, 1000, 1041},      // a sixteenth of a period
      {4, 60, 5000, 4166},      // a quarter
      {4, 60, 10000, 16666},    // one period
      {4, 60, 30000, 33333},    // two periods
      {5, 60, 500000, 500000},  // thirty periods
      {0, 60, 10, 16},          // ms: one period
      {0, 60, 6, 8},            // ms: half a period
      {0, 60, 100, 100},        // ms: six periods
      {4, 50, 30000, 20000},    // exactly one and a half periods rounds down
      {4, 50, 10000, 10000},    // half a period
      {3, 50, 6, 5},            // below the 6 ms minimum: no limit after the fit
  };
  for (const MainsFitCase& c : cases) {
    FakeMeter meter;
    auto engine = MakeFakeEngine(c.engineClass, meter);
    engine->mainsFrequency = c.mainsFrequency;
    engine->integrationTime = c.asked;
    // The fit returns nothing; it replaces the engine's integration time in place, so the asked
    // time is gone afterwards.
    MeasureEngineFitToMainsPeriods(*engine);
    EXPECT_EQ(engine->integrationTime, c.fitted)
        << "class " << c.engineClass << " at " << c.mainsFrequency << " Hz, " << c.asked;
  }
}

// Each half zeroes one of the two inputs and keeps the other valid, so either zero alone must be
// enough to leave the time unchanged.
TEST(FitToMainsPeriods, NoMainsFrequencyOrNoTimeLeavesTheTime) {
  FakeMeter meter;
  auto engine = MakeFakeEngine(4, meter);
  engine->mainsFrequency = 0;
  engine->integrationTime = 1234;
  MeasureEngineFitToMainsPeriods(*engine);
  EXPECT_EQ(engine->integrationTime, 1234u);
  engine->mainsFrequency = 60;
  engine->integrationTime = 0;
  MeasureEngineFitToMainsPeriods(*engine);
  EXPECT_EQ(engine->integrationTime, 0u);
}

}  // namespace
}  // namespace orva
