#include "instrument/sim/sim_sensor_model.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "instrument/sim/sim_model_profiles.h"
#include "instrument/sim/sim_sensor_path.h"

namespace orva {
namespace {

// The one model that reads its sensor's temperature, and corrects its gain by it.
constexpr std::uint16_t kTemperatureModel = 165;
constexpr int kMatrixOrder = 64;
// The longest integration time a sensor takes, in its class's unit.
constexpr std::uint32_t kLongestMilliseconds = 20000;
constexpr std::uint32_t kLongestMicroseconds = 5000000;

constexpr float kRemapFirstNm = 380.0f;
constexpr float kRemapLastNm = 780.0f;

// Slightly short of linear at mid-range and beyond it near full scale: 0.995 at 30 %, 1.0 at
// about 70 %, 1.02 at full scale.
std::vector<float> linearity() {
  std::vector<float> factors(kSimLinearityEntries);
  for (int k = 0; k < kSimLinearityEntries; ++k) {
    const double x = k / 65535.0;
    factors[k] = static_cast<float>(1.0 - 0.02 * x + 0.04 * x * x * x);
  }
  return factors;
}

// Up to 5 % above 1 in the middle of the visible, 1 at 380 and 780 nm.
SimRatioRecord ratio() {
  SimRatioRecord record = SimFlatRatio();
  for (int i = 0; i < record.count; ++i)
    record.values[i] = static_cast<float>(1.0 + 0.05 * std::sin(std::numbers::pi * i / (record.count - 1)));
  return record;
}

// Removes what each pixel's neighbours scatter onto it.
std::vector<float> strayMatrix() {
  std::vector<float> matrix(kMatrixOrder * kMatrixOrder, 0.0f);
  for (int i = 0; i < kMatrixOrder; ++i) {
    matrix[i * kMatrixOrder + i] = 1.0f;
    for (const int j : {i - 1, i + 1})
      if (j >= 0 && j < kMatrixOrder) matrix[i * kMatrixOrder + j] = -0.01f;
    for (const int j : {i - 2, i + 2})
      if (j >= 0 && j < kMatrixOrder) matrix[i * kMatrixOrder + j] = -0.004f;
  }
  return matrix;
}

}  // namespace

CalibrationModel SimSensorModel(const SimMeterConfig& config) {
  CalibrationModel model = DefaultCalibrationModel(config.identity.engineClass);
  model.pixelCount = static_cast<int>(std::clamp<std::uint32_t>(config.pixelCount, 2, kSimMostPixels));
  const float first = config.identity.startWavelength - 20.0f;
  const float last = config.identity.endWavelength + 40.0f;
  model.wavelengthPolynomial = {first, (last - first) / static_cast<float>(model.pixelCount - 1), 0, 0, 0, 0};
  model.shiftLines = {{420.0f, 0.6f}, {550.0f, -0.4f}, {680.0f, 0.3f}};
  model.linearity = linearity();
  model.ratio = ratio();
  if (MicrosecondClass(model.engineClass)) {
    model.matrixOrder = kMatrixOrder;
    model.strayMatrix = strayMatrix();
    model.bandGains = {SimBandGainLine{400.0f, 500.0f, 0, 0.85f}};
  } else {
    model.strayLightCoefficient = 0.004f;
    model.strayLightLimit = 500.0f;
  }
  // The remap puts the finished spectrum onto 380 to 780 nm; a meter of another range would lose
  // its ends. The microsecond meters smooth what it would resample once more; their band gain is
  // at work instead. Its shifts return to 0 at its first and last points, so that it stays
  // continuous.
  if (!MicrosecondClass(model.engineClass) && config.identity.startWavelength == kRemapFirstNm &&
      config.identity.endWavelength == kRemapLastNm)
    model.remap = {{400.0f, 0.0f}, {450.0f, 2.0f}, {520.0f, -1.0f}, {620.0f, 1.5f}, {720.0f, 0.0f}};
  if (config.typeCode == kTemperatureModel)
    model.temperatureGain = [](int pixel, int temperature) {
      return static_cast<float>(1.0 + 0.0015 * (temperature - 20) * (1.0 + pixel / 512.0));
    };
  return model;
}

SimSensorConfig SimModelSensorConfig(const SimMeterConfig& config) {
  auto path = std::make_shared<const SimSensorPath>(SimSensorModel(config));
  SimSensorConfig sensor;
  sensor.startWavelength = static_cast<int>(config.identity.startWavelength);
  sensor.endWavelength = static_cast<int>(config.identity.endWavelength);
  sensor.firstPixelWavelength = path->nominalWavelength(0);
  sensor.lastPixelWavelength = path->nominalWavelength(path->pixels() - 1);
  sensor.microseconds = MicrosecondClass(path->model().engineClass);
  // The model counts per unit of the meter's integration time; the sensor per millisecond.
  const double unitsPerMillisecond = sensor.microseconds ? 1000 : 1;
  sensor.responsivityCurve = [responsivity = path->model().responsivity, unitsPerMillisecond](double wavelength) {
    return responsivity(static_cast<float>(wavelength)) * unitsPerMillisecond;
  };
  sensor.longestIntegration = sensor.microseconds ? kLongestMicroseconds : kLongestMilliseconds;
  sensor.builtInShutter = SimModelProfileOf(config.typeCode).builtInShutter;
  sensor.path = std::move(path);
  return sensor;
}

}  // namespace orva
