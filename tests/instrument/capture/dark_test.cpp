// The meter's own dark calibration and the sensor-head query.
#include <gtest/gtest.h>

#include "instrument/device/device_dark.h"
#include "instrument/device/device_measure.h"
#include "instrument/device/sensor_head.h"
#include "tests/instrument/capture/capture_fixture.h"

namespace orva {
namespace {

using namespace testing;
using Opcodes = std::vector<std::uint16_t>;

// Runs the dark calibration and the sensor-head query against a simulated meter and judges them by
// the commands that meter received. The calibration follows one sequence: close a built-in
// shutter, send the calibration for the exposure mode, poll until ready, open the shutter again.
// One test also measures a lamp before and after, so the effect on the readings is checked as well
// as the traffic. The head query is judged by its answer and by whether anything was sent.
class Dark : public CaptureDevices {};

TEST_F(Dark, CalibratesInTheExposureModeBehindTheClosedShutter) {
  struct Case {
    bool shutter;
    std::int32_t mode;
    std::uint16_t calibration;
  };
  for (const Case c : {Case{false, 0, kOpDarkFast}, Case{false, 1, kOpDarkNormal}, Case{true, 0, kOpDarkFast},
                       Case{true, 1, kOpDarkNormal}}) {
    SCOPED_TRACE(::testing::Message() << "shutter " << c.shutter << ", mode " << c.mode);
    MeterSetup setup;
    setup.builtInShutter = c.shutter;
    auto device = openMeter(setup);
    device->settings.update([&](MeasureSettings& s) { s.exposureMode = c.mode; });
    ASSERT_TRUE(DevDarkCalibrate(*device));
    const auto commands = meter->commands();
    ASSERT_GE(commands.size(), 2u);
    // Walks the command list: the calibration is expected at index 1 behind a shutter and at index
    // 0 without one, since the step past the closing command is taken only in the shutter case.
    std::size_t next = 0;
    if (c.shutter) {
      EXPECT_EQ(commands[next].opcode, kOpShutter);
      EXPECT_EQ(commands[next++].parameters.at(0), 0u) << "closed";
    }
    EXPECT_EQ(commands[next].opcode, c.calibration);
    EXPECT_EQ(commands[next++].parameters.at(0), 1u);
    EXPECT_EQ(commands[next].opcode, kOpBusyPoll);
    if (c.shutter) {
      EXPECT_EQ(commands.back().opcode, kOpShutter);
      EXPECT_EQ(commands.back().parameters.at(0), 1u) << "open again";
    } else {
      EXPECT_EQ(meter->commandCount(kOpShutter), 0u);
    }
    EXPECT_EQ(device->busyWord, 0);
  }
}

TEST_F(Dark, AFailedCalibrationStillOpensTheShutter) {
  MeterSetup setup;
  setup.builtInShutter = true;
  auto device = openMeter(setup);
  refuse(kOpDarkFast);
  EXPECT_FALSE(DevDarkCalibrate(*device));
  // No busy poll stands between the two shutter commands: a refused calibration is not waited for,
  // but the opening command is still sent, or later measurements would see no light.
  EXPECT_EQ(opcodes(), (Opcodes{kOpShutter, kOpDarkFast, kOpShutter}));
  EXPECT_EQ(meter->commands().back().parameters.at(0), 1u);
}

TEST_F(Dark, CalibrationBehindTheShutterRemovesADriftedDarkLevel) {
  MeterSetup setup;
  setup.builtInShutter = true;
  setup.sensor = QuietSensor();
  setup.sensor.darkDrift = 300;
  auto device = openMeter(setup);
  const SimLightSource lamp = SimPlanckianLamp(2856, 40);
  setLight(lamp);
  const auto at560 = [&](const ColourResult& r) {
    // Points are 1 nm apart from 380 nm, so index 180 is 560 nm. Stored values are normalised and
    // need the scale to become physical.
    return r.mainSpectrum->values[180] * r.mainSpectrum->scale;
  };

  ColourResult before;
  ASSERT_TRUE(DevMeasureSpectrum(*device, before, false, 100, 0));
  EXPECT_GT(at560(before), lamp.at(560) * 1.02) << "the drift shows as light";

  ASSERT_TRUE(DevDarkCalibrate(*device));
  ColourResult after;
  ASSERT_TRUE(DevMeasureSpectrum(*device, after, false, 100, 0));
  EXPECT_NEAR(at560(after), lamp.at(560), lamp.at(560) * 0.002);
}

TEST_F(Dark, TheSensorHeadIsAskedForOnlyWhereTheMeterHasOne) {
  EXPECT_FALSE(DevIsSensorConnected(nullptr));

  MeterSetup fixedHead;
  fixedHead.model = "TZ840A";
  auto tz840a = openMeter(fixedHead);
  EXPECT_TRUE(DevIsSensorConnected(tz840a.get()));
  EXPECT_TRUE(bridge->calls().empty());

  MeterSetup generation4;
  generation4.model = "TZ310A";
  generation4.version = 261;
  generation4.sensorHead = true;
  auto tz310a = openMeter(generation4);
  EXPECT_FALSE(DevIsSensorConnected(tz310a.get())) << "its generation cannot ask";
  EXPECT_TRUE(bridge->calls().empty());

  // Differs from the meter above in the version alone, so 261 against 262 decides whether the
  // query is sent.
  MeterSetup generation5 = generation4;
  generation5.version = 262;
  auto head = openMeter(generation5);
  EXPECT_TRUE(DevIsSensorConnected(head.get()));
  meter->withOptics([](SimOptics& optics) { optics.setSensorHeadAttached(false); });
  EXPECT_FALSE(DevIsSensorConnected(head.get()));
  meter->withOptics([](SimOptics& optics) { optics.setSensorHeadAttached(true); });
  refuse(kOpSensorHead);
  EXPECT_FALSE(DevIsSensorConnected(head.get())) << "a failed query";
  // Attached, detached and refused: the refused query counts too, because it did reach the meter.
  EXPECT_EQ(meter->commandCount(kOpSensorHead), 3u);
}

}  // namespace
}  // namespace orva
