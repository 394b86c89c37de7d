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

#include "app/tasks/measure_device.h"
#include "app/tasks/parallel_tasks.h"
#include "instrument/device/device_manager.h"
#include "instrument/sim/sim_bridge.h"
#include "instrument/sim/sim_model_profiles.h"
#include "instrument/sim/sim_sensor_model.h"
#include "platform/clock.h"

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

class MeasureTasks : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(DevMgrStart(bridge, 0, 300, clock)); }
  void TearDown() override { DevMgrStop(); }

  int plug(const std::string& name) {
    SimMeterConfig config = SimModelMeterConfig(*SimFindModelProfile("PY310A"), 1);
    config.usbSerial = "USB-" + name;
    config.serialNumber = name;
    meter = bridge->plug(config);
    meter->withOptics([&](SimOptics& optics) {
      optics.setSensor(SimModelSensorConfig(config));
      optics.setLight(SimWhiteLed(5));
    });
    DevMgrPoll();
    return DevMgrSlotOfSerial(name);
  }

  platform::ManualClock clock;
  std::shared_ptr<SimBridge> bridge = std::make_shared<SimBridge>(clock);
  std::shared_ptr<SimMeter> meter;
};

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
    r.importValues[10] = 3.0f;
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
    EXPECT_EQ(r->importValues[10], 0.0f);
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

TEST(ParallelTasks, DarkCalibrationSucceedsOnlyWhenEveryMeterCalibratedWithin20Seconds) {
  platform::ManualClock clock;
  const int slots[] = {0, 1};
  EXPECT_TRUE(DarkCalibrateDevices(slots, clock, [](int) { return true; }));
  EXPECT_FALSE(DarkCalibrateDevices(slots, clock, [](int slot) { return slot == 0; }));

  auto held = std::make_shared<HeldStep>();
  const auto before = clock.elapsed();
  EXPECT_FALSE(DarkCalibrateDevices(slots, clock, [held](int slot) {
    ColourResult scratch;
    return slot == 0 || (*held)(slot, scratch);
  }));
  const auto waited = clock.elapsed() - before;
  EXPECT_GE(waited, 20s);
  EXPECT_LT(waited, 60s);
  held->release();
  held->waitForEnded(1);
}

}  // namespace
}  // namespace orva
