// A frame made from a known light by the sensor model the calibration files describe comes back
// through the correction chain and the output steps as that light.
#include <gtest/gtest.h>

#include <cmath>

#include "instrument/engine/calibration_load.h"
#include "instrument/engine/output_spectrum.h"
#include "instrument/engine/pixel_correction.h"
#include "tests/instrument/engine/calibration_fixture.h"
#include "tests/instrument/engine/result_buffers.h"

using namespace orva;
using namespace orva::fixtures;

namespace {

// Planck's law, relative (CIE 15:2004, c2 = 1.4388e-2 m K), scaled to `peak` near its maximum
// in the visible.
float planckian(float wavelength, float temperature) {
  const double metres = wavelength * 1e-9;
  return static_cast<float>(1.0 / (std::pow(metres, 5) * (std::exp(1.4388e-2 / (metres * temperature)) - 1)));
}

// A blue emitter and a broad phosphor band, the shape of a white LED.
float whiteLed(float wavelength) {
  const float blue = (wavelength - 450.0f) / 12.0f;
  const float phosphor = (wavelength - 570.0f) / 60.0f;
  return std::exp(-blue * blue) + 0.7f * std::exp(-phosphor * phosphor);
}

struct Light {
  const char* name;
  std::function<float(float)> irradiance;  // mW/(m² nm)
};

void expectRoundTrip(int engineClass, std::uint32_t integrationTime, const Light& light) {
  const CalibrationModel model = DefaultCalibrationModel(engineClass);
  auto engine = MakeEngine(engineClass);
  MemoryFileSource files(BuildCalibrationFiles(model));
  ASSERT_EQ(MeasureEngineLoadCalibration(*engine, files, false).status, 0);

  constexpr std::uint16_t kDark = 500;
  engine->darkTableB.count = 1;
  engine->darkTableB.integrationTimes[0] = integrationTime;
  engine->darkTableB.frames[0].fill(kDark);
  engine->integrationTime = integrationTime;
  for (int i = 0; i < 1024; ++i) {
    const float wavelength = ModelPixelWavelength(model, i);
    const double counts =
        kDark + light.irradiance(wavelength) * integrationTime * model.responsivity(wavelength);
    engine->rawFrame[i] = static_cast<std::uint16_t>(std::min(std::lround(counts), 65535L));
  }

  ResultBuffers result;
  if (engineClass >= 4)
    MeasureEngineCorrectFrameMicro(*engine, result.import());
  else
    MeasureEngineCorrectFrame(*engine, result.import());
  MeasureEngineOutputSpectrum(*engine, result.import(), result.main());

  ASSERT_EQ(result.count, 401);
  float peak = 0;
  float peakWavelength = 0;
  for (float w = 380; w <= 780; ++w) {
    if (light.irradiance(w) > peak) {
      peak = light.irradiance(w);
      peakWavelength = w;
    }
  }
  for (int i = 20; i <= 320; ++i) {
    const float wavelength = 380.0f + static_cast<float>(i);
    ASSERT_NEAR(result.physical(i), light.irradiance(wavelength), 0.005f * peak)
        << light.name << " class " << engineClass << " at " << wavelength << " nm";
  }
  // A peak at the end of the range is flattened by the edge fill of classes 4 and 5.
  if (peakWavelength < 700.0f) {
    EXPECT_NEAR(result.peakWavelength, peakWavelength, 1.0f) << light.name;
    EXPECT_NEAR(result.peakValue, peak, 0.01f * peak) << light.name;
  }
}

}  // namespace

TEST(EngineRoundTrip, TheCalibrationFilesTurnTheModelsCountsBackIntoTheLight) {
  const float planckPeak = planckian(780.0f, 2856.0f);
  const Light lights[] = {
      {"Planckian 2856 K", [planckPeak](float w) { return 100.0f * planckian(w, 2856.0f) / planckPeak; }},
      {"white LED", [](float w) { return 100.0f * whiteLed(w); }},
  };
  for (const Light& light : lights) {
    expectRoundTrip(0, 100, light);
    expectRoundTrip(3, 50, light);
    // The microsecond meters: same light, 10 ms expressed in µs.
    const Light dimmer{light.name, [&light](float w) { return light.irradiance(w) / 100.0f; }};
    expectRoundTrip(4, 10000, dimmer);
    expectRoundTrip(5, 10000, dimmer);
  }
}
