// A lamp that fills the sensor is found over-exposed on every model by every capture road, the
// engine's of synchronous mode included, where a meter with a built-in shutter takes its dark
// frame after the lit ones; a dim lamp on the same road is not.
#include <gtest/gtest.h>

#include "app/tasks/measure_device.h"
#include "instrument/device/device_engine.h"
#include "instrument/device/device_settings.h"
#include "tests/app/tasks/measure_fixture.h"
#include "tests/fixtures/sim_model_names.h"

namespace orva {
namespace {

constexpr std::int32_t kMainsFrequency = 60;
// The settings' averaging: the frames of one measurement the engine averages.
constexpr std::int32_t kAveraging = 3;

// Milliseconds in the model's unit.
std::uint32_t ManualTime(const SimModelProfile& model, std::uint32_t milliseconds) {
  const bool microseconds = model.identity.engineClass == 4 || model.identity.engineClass == 5;
  return microseconds ? 1000 * milliseconds : milliseconds;
}

class OverExposureOnEveryRoad : public MeasureTasks, public ::testing::WithParamInterface<SimModelProfile> {
 protected:
  void light(const SimLightSource& lamp) {
    meter->withOptics([&](SimOptics& optics) { optics.setLight(lamp); });
  }
  // The meter's dark as a user has it before measuring: a shuttered meter closes its shutter
  // during every measurement; any other is dark-calibrated covered.
  void darkForTheEngine(int slot) {
    if (GetParam().builtInShutter) return;
    meter->withOptics([](SimOptics& optics) { optics.setCovered(true); });
    ASSERT_TRUE(DevEngineDarkCalibrate(slot));
    meter->withOptics([](SimOptics& optics) { optics.setCovered(false); });
  }
};

TEST_P(OverExposureOnEveryRoad, ALampFillingTheSensorIsOverExposedAndADimOneIsNot) {
  const SimModelProfile& model = GetParam();
  const int slot = plug("A", std::string(model.name).c_str());
  ASSERT_GE(slot, 0);
  const auto device = DevMgrFind("USB-A");
  ASSERT_TRUE(device);
  for (const bool synchronous : {false, true}) {
    SCOPED_TRACE(synchronous ? "synchronous" : "not synchronous");
    ASSERT_TRUE(DevSetSyncParams(slot, synchronous ? 1 : 0, kMainsFrequency));
    if (synchronous && MeasureCaptureChoice(*device) == CaptureChoice::Engine) darkForTheEngine(slot);
    struct Lamp {
      SimLightSource source;
      std::uint32_t milliseconds;
      bool overExposed;
    };
    for (const Lamp& lamp : {Lamp{SimWhiteLed(50000), 100, true}, Lamp{SimWhiteLed(5), 1, false}}) {
      light(lamp.source);
      auto result = ColourResultCreate();
      ASSERT_TRUE(
          MeasureDevice(slot, *result, false, ManualTime(model, lamp.milliseconds), kAveraging, false));
      EXPECT_EQ(IsOverExposed(*result), lamp.overExposed)
          << "largest count "
          << *std::max_element(std::begin(result->rawCounts), std::end(result->rawCounts));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Models, OverExposureOnEveryRoad, ::testing::ValuesIn(SimModelProfiles()),
                         test::SimModelCaseName);

}  // namespace
}  // namespace orva
