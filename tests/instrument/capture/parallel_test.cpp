// Meters measured at the same time from threads of their own, as the measurement tasks do.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "instrument/device/device_dark.h"
#include "instrument/device/device_flicker.h"
#include "instrument/device/device_measure.h"
#include "tests/instrument/capture/capture_fixture.h"

namespace orva {
namespace {

using namespace testing;

// Puts two simulated meters under different lamps and runs the same rounds of dark calibration,
// averaged, single and flicker measurement on both, each from its own thread. Failures are only
// counted while the threads run. After both are joined, the results show whether one meter's data
// reached the other.
class Parallel : public CaptureDevices {};

TEST_F(Parallel, TwoMetersDarkCalibrateMeasureAndSampleFlickerAtOnce) {
  MeterSetup setup;
  setup.builtInShutter = true;
  auto first = openMeter(setup);
  // Must come before the second meter is opened: the light goes to the meter opened last.
  setLight(SimWhiteLed(20));
  auto second = openMeter(setup);
  setLight(SimHorticulturalLed(40));

  // Shared by both threads, hence atomic.
  std::atomic<int> failures{0};
  const auto work = [&](DeviceContext& device) {
    for (int round = 0; round < 5; ++round) {
      if (!DevDarkCalibrate(device)) ++failures;
      if (!DevMeasureAveraged(device, true, 10, 3)) ++failures;
      if (!DevMeasureSingle(device, nullptr, false, 20)) ++failures;
      if (!DevMeasureFlicker(device, true, 0)) ++failures;
      float percentFlicker = 0, flickerIndex = 0;
      if (!FlickerDriverAnalyse(device.flickerDriver, percentFlicker, flickerIndex)) ++failures;
    }
  };
  std::thread a(work, std::ref(*first));
  std::thread b(work, std::ref(*second));
  a.join();
  b.join();
  EXPECT_EQ(failures, 0);
  // The lamps peak at 450 nm and 660 nm, so mixed-up readings would show here.
  EXPECT_NEAR(first->latestResult->peakWavelength, 450.0f, 1.0f);
  EXPECT_NEAR(second->latestResult->peakWavelength, 660.0f, 1.0f);
  EXPECT_EQ(first->busyWord, 0);
  EXPECT_EQ(second->busyWord, 0);
}

}  // namespace
}  // namespace orva
