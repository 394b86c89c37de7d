// A simulated meter seeing a known light: its frames, read over the protocol, go through the
// engine loaded from the meter's own file store and come back as that light.
#include <gtest/gtest.h>

#include <vector>

#include "instrument/device/device_calibration_files.h"
#include "instrument/device/sampled_captures.h"
#include "instrument/engine/calibration_load.h"
#include "instrument/engine/output_spectrum.h"
#include "instrument/engine/pixel_correction.h"
#include "instrument/sim/sim_model_profiles.h"
#include "instrument/sim/sim_sensor_light.h"
#include "tests/instrument/device/sim_device.h"
#include "tests/instrument/engine/result_buffers.h"

namespace orva {
namespace {

using testing::SimDevices;

struct RoundTripCase {
  const char* model;
  std::uint32_t integrationTime;  // ms, or µs for the microsecond meters
  float peak;                     // mW/(m² nm)
};

class SensorRoundTrip : public SimDevices, public ::testing::WithParamInterface<RoundTripCase> {};

// The same light function feeds the simulated sensor and gives the expected spectrum, so the
// comparison spans the whole path: frame transfer, calibration load, pixel correction and output
// spectrum.
TEST_P(SensorRoundTrip, TheEngineGivesBackTheLightTheMeterSaw) {
  const RoundTripCase& c = GetParam();
  SimMeterConfig config = SimModelMeterConfig(*SimFindModelProfile(c.model), 1);
  // The frames are read with the burst-frames commands of the latest firmware.
  config.protocolVersion = kSimLatestProtocolVersion;
  auto device = open(config);
  const auto light = SimWhiteLed(c.peak);
  // Built from the configuration the meter was opened with, so that the frames match the pixel
  // count and wavelength range the engine is given below.
  meter->setSignal(std::make_shared<SimSensorLight>(config, light));

  // No device manager opens this meter, so the test fills in the engine's class, pixel count and
  // wavelength range itself, from the simulated identity.
  auto engine = std::make_unique<MeasureEngine>();
  engine->engineClass = config.identity.engineClass;
  // Chooses the correction routine further down, and must agree with the unit of the case's
  // integration time.
  engine->microsecond = engine->engineClass == 4 || engine->engineClass == 5;
  engine->pixelCount = static_cast<std::int16_t>(config.pixelCount);
  engine->lastPixel = static_cast<std::int16_t>(config.pixelCount - 1);
  engine->startWavelength = static_cast<std::int32_t>(config.identity.startWavelength);
  engine->endWavelength = static_cast<std::int32_t>(config.identity.endWavelength);
  DeviceCalibrationFiles files(*device);
  // A failed load ends the test here, since the later steps depend on the calibration.
  ASSERT_EQ(MeasureEngineLoadCalibration(*engine, files, false).status, 0);
  // One dark frame, at exactly the capture's integration time and at the simulated sensor's own
  // dark level, so the dark signal taken off is the one the sensor added.
  engine->darkTableB.count = 1;
  engine->darkTableB.integrationTimes[0] = c.integrationTime;
  engine->darkTableB.frames[0].fill(SimSensorLight::kDarkLevel);
  engine->integrationTime = c.integrationTime;

  std::vector<std::uint16_t> frame(config.pixelCount);
  ASSERT_TRUE(DevBurstFramesCapture(*device, c.integrationTime, 1, frame, config.pixelCount));
  // The engine corrects its own raw frame, not the capture buffer, so the counts must be copied
  // before the correction runs. rawFrame must have room for every pixel of the model.
  std::copy(frame.begin(), frame.end(), engine->rawFrame.begin());

  fixtures::ResultBuffers result;
  if (engine->microsecond)
    MeasureEngineCorrectFrameMicro(*engine, result.import());
  else
    MeasureEngineCorrectFrame(*engine, result.import());
  // Runs after the correction, because it takes the import buffer that step was given and turns it
  // into the main result.
  MeasureEngineOutputSpectrum(*engine, result.import(), result.main());

  // One value per nanometre with both ends included: a range of 380 to 780 would give 401 values.
  ASSERT_EQ(result.count, engine->endWavelength - engine->startWavelength + 1);
  // Away from the ends of the range, where the microsecond meters' edge fill takes over.
  for (int i = 20; i < result.count - 60; ++i) {
    const float wavelength = static_cast<float>(engine->startWavelength + i);
    // The tolerance is half a percent of the peak, not of the local value: 0.5 for a peak of 100,
    // 0.005 for a peak of 1. Dark parts of the spectrum would make a relative limit too tight.
    ASSERT_NEAR(result.physical(i), light(wavelength), 0.005f * c.peak) << c.model << " at " << wavelength;
  }
  EXPECT_NEAR(result.peakWavelength, 450.0f, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Models, SensorRoundTrip,
                         ::testing::Values(RoundTripCase{"TZ840A", 100, 100},
                                           RoundTripCase{"TZ310A", 100, 100},
                                           RoundTripCase{"TZ840B SUPREME", 50, 200},
                                           RoundTripCase{"ORVA ONE", 10000, 1},
                                           RoundTripCase{"TZ970G", 10000, 1}),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) {
                           // GoogleTest does not accept spaces in parameter names, so "TZ840B
                           // SUPREME" becomes "TZ840BSUPREME". Names must also stay unique, so two
                           // models that differ only in punctuation would clash.
                           std::string name;
                           for (const char c : std::string_view(info.param.model))
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

}  // namespace
}  // namespace orva
