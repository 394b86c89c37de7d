// The measurement tasks on simulated meters: the capture each meter gets, flicker only while the
// measurement view is active, the saturation test, and the parallel measurement and dark
// calibration with their time-outs on a test clock, where a late thread keeps to its own buffers.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "app/tasks/dark_frame_check.h"
#include "app/tasks/measure_device.h"
#include "app/tasks/parallel_tasks.h"
#include "instrument/device/device_manager.h"
#include "instrument/device/device_settings.h"
#include "instrument/device/flicker_driver.h"
#include "instrument/engine/measure_engine.h"
#include "instrument/sim/sim_bridge.h"
#include "instrument/sim/sim_model_profiles.h"
#include "instrument/sim/sim_sensor_model.h"
#include "platform/clock.h"
#include "tests/app/tasks/measure_fixture.h"

namespace orva {
namespace {

using namespace std::chrono_literals;

struct ChoiceCase {
  std::uint16_t version;
  const char* model;
  std::uint8_t minor, build;  // firmware 1.<minor>.<build>
  bool synchronous;
  CaptureChoice expected;
};

TEST(CaptureChoiceOfAMeter, ByProtocolVersionModelFirmwareAndSynchronousMode) {
  const ChoiceCase cases[] = {
      {258, "PY310A", 2, 0, true, CaptureChoice::Basic},   {258, "PY310A", 2, 0, false, CaptureChoice::Basic},
      {259, "PY310A", 2, 0, true, CaptureChoice::Engine},  {259, "PY310A", 2, 0, false, CaptureChoice::Summed},
      {262, "TZ840C", 1, 6, true, CaptureChoice::Basic},   {262, "TZ840C", 1, 7, true, CaptureChoice::Engine},
      {262, "TZ840C", 1, 7, false, CaptureChoice::Summed}, {263, "TZ840CX", 1, 6, false, CaptureChoice::Summed},
  };
  for (const ChoiceCase& c : cases) {
    DeviceContext device;
    device.protocolVersion = c.version;
    DeviceText name{};
    SetDeviceText(name, c.model);
    device.modelName.set(name);
    device.descriptor[31] = 1;
    device.descriptor[30] = c.minor;
    device.descriptor[29] = c.build;
    device.settings.update([&](MeasureSettings& s) { s.synchronousMode = c.synchronous ? 1 : 0; });
    EXPECT_EQ(MeasureCaptureChoice(device), c.expected) << c.version << " " << c.model << " 1." << int(c.minor)
                                                        << "." << int(c.build) << " sync " << c.synchronous;
  }
}

TEST(OverExposure, AboveFiveThousandBelowFullScale) {
  auto result = ColourResultCreate();
  EXPECT_FALSE(IsOverExposed(*result));
  result->rawCounts[1023] = 60535;
  EXPECT_FALSE(IsOverExposed(*result));
  result->rawCounts[0] = 60536;
  EXPECT_TRUE(IsOverExposed(*result));
}

TEST_F(MeasureTasks, FlickerIsMeasuredOnlyWhileTheViewIsActive) {
  const int slot = plug("A");
  ASSERT_GE(slot, 0);
  meter->withOptics([](SimOptics& optics) {
    SimLightSource light = SimWhiteLed(5);
    light.waveform = SimWaveform{SimWaveform::Shape::Sine, 100, 0.4};
    optics.setLight(light);
  });
  auto result = ColourResultCreate();
  ASSERT_TRUE(MeasureDevice(slot, *result, false, 100, 1, false));
  EXPECT_GT(result->illuminance, 0.0f);
  EXPECT_EQ(result->flickerIndex, 0.0f);
  EXPECT_EQ(result->percentFlicker, 0.0f);

  ASSERT_TRUE(MeasureDevice(slot, *result, false, 100, 1, true));
  EXPECT_GT(result->percentFlicker, 0.2f);
  EXPECT_GT(result->flickerIndex, 0.0f);
}

// Every read of the flicker phase matters: the shutter, the dark levels, the channel choice and
// the waveform. A fault at any of them fails the measurement and leaves the record alone, where a
// flicker from another source or channel would otherwise be filed as measured.
TEST_F(MeasureTasks, AFaultAnywhereInTheFlickerPhaseFailsTheMeasurement) {
  const int slot = plug("A", "TZ840B SUPREME");
  meter->withOptics([](SimOptics& optics) {
    SimLightSource light = SimWhiteLed(5);
    light.waveform = SimWaveform{SimWaveform::Shape::Sine, 100, 0.4};
    optics.setLight(light);
  });
  const auto device = DevMgrFind("USB-A");
  const auto readsOf = [&](bool viewActive) {
    FlickerDriverInit(device->flickerDriver, *device);
    bridge->clearCalls();
    auto result = ColourResultCreate();
    EXPECT_TRUE(MeasureDevice(slot, *result, false, 100, 1, viewActive));
    const std::vector<SimCall> calls = bridge->calls();
    return std::count_if(calls.begin(), calls.end(),
                         [](const SimCall& call) { return call.op == BridgeOp::Read; });
  };
  const auto captureReads = static_cast<int>(readsOf(false));
  const auto allReads = static_cast<int>(readsOf(true));
  ASSERT_GT(allReads, captureReads + 20) << "the shutter, four dark levels, the choice and the waveform";

  for (int at = captureReads; at < allReads; ++at) {
    FlickerDriverInit(device->flickerDriver, *device);
    bridge->addFault({BridgeOp::Read, SimCallFaultKind::Fail, "", at, 1});
    auto result = ColourResultCreate();
    result->percentFlicker = 0.5f;
    EXPECT_FALSE(MeasureDevice(slot, *result, false, 100, 1, true)) << "read " << at;
    EXPECT_EQ(result->percentFlicker, 0.5f) << "read " << at;
    bridge->clearFaults();
  }
}

TEST_F(MeasureTasks, AFailedMeterIsReportedAndItsRecordLeftAlone) {
  const int slot = plug("A");
  auto result = ColourResultCreate();
  result->cct = 1234;
  bridge->unplug("USB-A");
  EXPECT_FALSE(MeasureDevice(slot, *result, false, 100, 1, false));
  EXPECT_EQ(result->cct, 1234u);
  EXPECT_FALSE(MeasureDevice(15, *result, false, 100, 1, false)) << "a slot without a meter";
}

TEST_F(MeasureTasks, AveragingOneCaptureGivesThatCaptureEvaluated) {
  plug("A");
  const auto device = DevMgrFind("USB-A");
  auto result = ColourResultCreate();
  ASSERT_TRUE(MeasureAveraged(*device, *result, false, 2000, 1));
  EXPECT_NEAR(result->peakWavelength, 450.0f, 1.0f);
  EXPECT_GT(result->cct, 4000u);
  EXPECT_FALSE(MeasureAveraged(*device, *result, false, 100, 0));
}

struct FrameCase {
  const char* name;
  std::size_t pixels;
  std::size_t brightPixels;
  std::uint16_t brightCount;
  bool lit;
};

class DarkFrames : public ::testing::TestWithParam<FrameCase> {};

// A covered sensor's frame: its dark offset with a little fixed pattern, some pixels brighter.
TEST_P(DarkFrames, AreLitOnlyWhenMoreThanAFewPixelsFillHalfTheRange) {
  const FrameCase& c = GetParam();
  std::vector<std::uint16_t> frame(c.pixels);
  for (std::size_t p = 0; p < frame.size(); ++p) frame[p] = static_cast<std::uint16_t>(1000 + p % 37);
  for (std::size_t p = 0; p < c.brightPixels; ++p) frame[100 % c.pixels + p] = c.brightCount;
  EXPECT_EQ(FrameSawLight(frame), c.lit);

  // In a dark table: any entry counts, and the pixels past the meter's do not.
  auto table = std::make_unique<DarkTable>();
  table->count = 3;
  std::copy(frame.begin(), frame.end(), table->frames[2].begin());
  EXPECT_EQ(DarkTableSawLight(*table, static_cast<int>(c.pixels)), c.lit);
  EXPECT_FALSE(DarkTableSawLight(*table, 100)) << "the bright pixels lie past the first 100";
  table->count = 2;
  EXPECT_FALSE(DarkTableSawLight(*table, static_cast<int>(c.pixels))) << "an entry not in use";
}

INSTANTIATE_TEST_SUITE_P(
    Frames, DarkFrames,
    ::testing::Values(FrameCase{"Covered", 1024, 0, 0, false}, FrameCase{"TwoHotPixels", 1024, 2, 65535, false},
                      FrameCase{"OnePercentBright", 1024, 10, 40000, false},
                      FrameCase{"MoreThanOnePercentBright", 1024, 11, 40000, true},
                      FrameCase{"ALampSaturatingABand", 1024, 60, 65535, true},
                      FrameCase{"HalfTheRangeIsStillDark", 1024, 300, 32768, false},
                      FrameCase{"ASmallFrameWithOneBrightPixel", 128, 1, 50000, false},
                      FrameCase{"ASmallFrameWithTwo", 128, 2, 50000, true}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

struct DarkModeCase {
  const char* name;
  std::int32_t synchronous;
};

class DarkCalibrationOfAMeter : public MeasureTasks, public ::testing::WithParamInterface<DarkModeCase> {
 protected:
  bool engineReady() const { return DevMgrFind("USB-A")->measureEngine->darkReady; }
  std::size_t meterCalibrations() const { return meter->commandCount(0x1002) + meter->commandCount(0x1004); }
  void cover(bool covered) {
    meter->withOptics([covered](SimOptics& optics) { optics.setCovered(covered); });
  }
};

// The meter under its lamp, as a user who forgot to cover it; then covered; then uncovered.
TEST_P(DarkCalibrationOfAMeter, IsRefusedWhileLightReachesTheSensorAndThePreviousDarkStays) {
  const int slot = plug("A");
  ASSERT_TRUE(DevSetSyncParams(slot, GetParam().synchronous, 60));
  const bool engine = GetParam().synchronous != 0;

  EXPECT_EQ(DarkCalibrateDevice(slot), DarkOutcome::SensorLit);
  if (engine) {
    EXPECT_FALSE(engineReady()) << "no dark table was taken";
  }
  EXPECT_EQ(meterCalibrations(), 0u) << "the meter was not asked to store a lit frame";

  cover(true);
  EXPECT_EQ(DarkCalibrateDevice(slot), DarkOutcome::Calibrated);
  if (engine) {
    EXPECT_TRUE(engineReady());
  }
  EXPECT_EQ(meterCalibrations(), engine ? 0u : 1u);
  const auto covered = std::make_unique<DarkTable>(DevMgrFind("USB-A")->measureEngine->darkTableB);

  cover(false);
  EXPECT_EQ(DarkCalibrateDevice(slot), DarkOutcome::SensorLit);
  EXPECT_EQ(meterCalibrations(), engine ? 0u : 1u);
  if (engine) {
    EXPECT_TRUE(engineReady());
    const DarkTable& kept = DevMgrFind("USB-A")->measureEngine->darkTableB;
    EXPECT_EQ(kept.count, covered->count);
    EXPECT_EQ(kept.frames, covered->frames) << "the covered table stays";
  }
  // Measured through the kept dark, the lamp reads back.
  auto result = ColourResultCreate();
  ASSERT_TRUE(MeasureDevice(slot, *result, true, 100, 1, false));
  EXPECT_GT(result->cct, 4000u);
}

INSTANTIATE_TEST_SUITE_P(Modes, DarkCalibrationOfAMeter,
                         ::testing::Values(DarkModeCase{"TheEngine", 1}, DarkModeCase{"TheMetersOwn", 0}),
                         [](const ::testing::TestParamInfo<DarkModeCase>& info) {
                           return std::string(info.param.name);
                         });

// A measuring step that waits until the test lets it go, as a meter that never answers.
class HeldStep {
 public:
  bool operator()(int slot, ColourResult& result) {
    std::unique_lock lock(mutex_);
    ++started_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return released_; });
    result.cct = static_cast<std::uint32_t>(1000 + slot);
    ++ended_;
    changed_.notify_all();
    return true;
  }
  void release() {
    std::lock_guard lock(mutex_);
    released_ = true;
    changed_.notify_all();
  }
  void waitForEnded(int count) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return ended_ >= count; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int started_ = 0;
  int ended_ = 0;
  bool released_ = false;
};

TEST(ParallelTasks, AMeterThatNeverAnswersEndsTheWaitAfter60SecondsAndItsThreadKeepsToItsOwnRecord) {
  platform::ManualClock clock;
  auto held = std::make_shared<HeldStep>();
  const int slots[] = {3, 4};
  std::array<std::uint8_t, 2> statuses{7, 7};
  auto first = ColourResultCreate();
  auto second = ColourResultCreate();
  ColourResult* const results[] = {first.get(), second.get()};
  MeasureJob job{slots, statuses, results};
  const MeasureStep step = [held](int slot, ColourResult& r, bool, std::uint32_t, std::int32_t, bool) {
    return slot == 3 ? true : (*held)(slot, r);
  };
  const auto before = clock.elapsed();
  EXPECT_FALSE(MeasureDevicesSync(job, clock, step));
  EXPECT_GE(clock.elapsed() - before, 60s);
  EXPECT_EQ(statuses[0], 1);
  EXPECT_EQ(statuses[1], 0);
  // The caller frees its record; the late thread ends into its own.
  second.reset();
  held->release();
  held->waitForEnded(1);
}

TEST(ParallelTasks, EveryMeterInTimeFillsItsStatusAndRecord) {
  platform::ManualClock clock;
  const int slots[] = {0, 1, 2};
  std::array<std::uint8_t, 3> statuses{};
  std::vector<std::unique_ptr<ColourResult>> owned;
  std::vector<ColourResult*> results;
  for (int i = 0; i < 3; ++i) {
    owned.push_back(ColourResultCreate());
    results.push_back(owned.back().get());
  }
  MeasureJob job{slots, statuses, results};
  const MeasureStep step = [](int slot, ColourResult& r, bool, std::uint32_t, std::int32_t, bool) {
    r.cct = static_cast<std::uint32_t>(2000 + slot);
    return slot != 1;
  };
  EXPECT_TRUE(MeasureDevicesSync(job, clock, step));
  EXPECT_EQ(statuses[0], 1);
  EXPECT_EQ(statuses[1], 0) << "a failed meter is reported";
  EXPECT_EQ(owned[0]->cct, 2000u);
  EXPECT_EQ(owned[1]->cct, 0u) << "and not filed";
  EXPECT_EQ(owned[2]->cct, 2002u);
}

TEST(ParallelTasks, KeptTaskRecordsStartAsNewOnesAndALateTaskKeepsItsOwn) {
  platform::ManualClock clock;
  MeasureTaskRecords records;
  const int slots[] = {0, 1};
  std::array<std::uint8_t, 2> statuses{};
  auto first = ColourResultCreate();
  auto second = ColourResultCreate();
  ColourResult* const results[] = {first.get(), second.get()};
  MeasureJob job{slots, statuses, results};
  job.records = &records;
  const MeasureStep marking = [](int, ColourResult& r, bool, std::uint32_t, std::int32_t, bool) {
    r.cct = 5000;
    r.sampleXyz[10][1] = 3.0f;
    r.xGain = 2.0f;
    return true;
  };
  const MeasureStep writingNothing = [](int, ColourResult&, bool, std::uint32_t, std::int32_t, bool) {
    return true;
  };
  ASSERT_TRUE(MeasureDevicesSync(job, clock, marking));
  ASSERT_TRUE(MeasureDevicesSync(job, clock, writingNothing));
  for (const ColourResult* r : results) {
    EXPECT_EQ(r->cct, 0u);
    EXPECT_EQ(r->sampleXyz[10][1], 0.0f);
    EXPECT_EQ(r->xGain, 1.0f);
  }

  auto held = std::make_shared<HeldStep>();
  std::atomic<const ColourResult*> lateRecord{nullptr};
  const MeasureStep secondHeld = [held, &lateRecord](int slot, ColourResult& r, bool, std::uint32_t, std::int32_t,
                                                     bool) {
    if (slot == 0) return true;
    lateRecord = &r;
    return (*held)(slot, r);
  };
  EXPECT_FALSE(MeasureDevicesSync(job, clock, secondHeld));
  std::mutex mutex;
  std::vector<const ColourResult*> handedOut;
  const MeasureStep noting = [&](int, ColourResult& r, bool, std::uint32_t, std::int32_t, bool) {
    std::lock_guard lock(mutex);
    handedOut.push_back(&r);
    return true;
  };
  for (int call = 0; call < 3; ++call) EXPECT_TRUE(MeasureDevicesSync(job, clock, noting));
  EXPECT_EQ(std::count(handedOut.begin(), handedOut.end(), lateRecord.load()), 0);
  held->release();
  held->waitForEnded(1);
}

TEST(ParallelTasks, ACallThatGivesUpBeforeMeasuringLeavesEveryStatusAtFailure) {
  platform::ManualClock clock;
  std::vector<int> slots(17);
  std::vector<std::uint8_t> statuses(17, 1);
  std::vector<std::unique_ptr<ColourResult>> owned;
  std::vector<ColourResult*> results;
  for (int i = 0; i < 17; ++i) {
    owned.push_back(ColourResultCreate());
    results.push_back(owned.back().get());
  }
  int measured = 0;
  const MeasureStep counting = [&](int, ColourResult&, bool, std::uint32_t, std::int32_t, bool) {
    ++measured;
    return true;
  };
  EXPECT_FALSE(MeasureDevicesSync(MeasureJob{slots, statuses, results}, clock, counting)) << "17 meters";
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 0), 17);

  // Arrays that do not match.
  std::fill(statuses.begin(), statuses.end(), 1);
  const MeasureJob mismatched{std::span(slots).first(2), std::span(statuses).first(2),
                              std::span<ColourResult* const>(results).first(1)};
  EXPECT_FALSE(MeasureDevicesSync(mismatched, clock, counting));
  EXPECT_EQ(statuses[0], 0);
  EXPECT_EQ(statuses[1], 0);
  EXPECT_EQ(measured, 0);
}

TEST(ParallelTasks, DarkCalibrationSucceedsOnlyWhenEveryMeterCalibratedWithin20Seconds) {
  platform::ManualClock clock;
  const int slots[] = {0, 1};
  const auto calibrated = [](int) { return DarkOutcome::Calibrated; };
  EXPECT_TRUE(DarkCalibrateDevices(slots, clock, calibrated).calibrated);
  EXPECT_TRUE(DarkCalibrateDevices(slots, clock, calibrated).lit.empty());
  const DarkCalibration oneFailed = DarkCalibrateDevices(
      slots, clock, [](int slot) { return slot == 0 ? DarkOutcome::Calibrated : DarkOutcome::Failed; });
  EXPECT_FALSE(oneFailed.calibrated);
  EXPECT_TRUE(oneFailed.lit.empty());
  const DarkCalibration oneLit = DarkCalibrateDevices(
      slots, clock, [](int slot) { return slot == 1 ? DarkOutcome::SensorLit : DarkOutcome::Calibrated; });
  EXPECT_FALSE(oneLit.calibrated);
  EXPECT_EQ(oneLit.lit, std::vector<std::size_t>{1}) << "the second meter's place";

  auto held = std::make_shared<HeldStep>();
  const auto before = clock.elapsed();
  EXPECT_FALSE(DarkCalibrateDevices(slots, clock, [held](int slot) {
                 ColourResult scratch;
                 return slot == 0 || (*held)(slot, scratch) ? DarkOutcome::Calibrated : DarkOutcome::Failed;
               }).calibrated);
  const auto waited = clock.elapsed() - before;
  EXPECT_GE(waited, 20s);
  EXPECT_LT(waited, 60s);
  held->release();
  held->waitForEnded(1);
}

}  // namespace
}  // namespace orva
