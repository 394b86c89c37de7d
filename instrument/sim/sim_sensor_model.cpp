#include "instrument/sim/sim_sensor_model.h"

#include <algorithm>

namespace orva {

CalibrationModel SimSensorModel(const SimMeterConfig& config) {
  CalibrationModel model = DefaultCalibrationModel(config.identity.engineClass);
  model.pixelCount = static_cast<int>(std::clamp<std::uint32_t>(config.pixelCount, 2, kSimMostPixels));
  const float first = config.identity.startWavelength - 20.0f;
  const float last = config.identity.endWavelength + 40.0f;
  model.wavelengthPolynomial = {first, (last - first) / static_cast<float>(model.pixelCount - 1), 0, 0, 0, 0};
  return model;
}

SimSensorConfig SimModelSensorConfig(const SimMeterConfig& config) {
  const CalibrationModel model = SimSensorModel(config);
  SimSensorConfig sensor;
  sensor.startWavelength = static_cast<int>(config.identity.startWavelength);
  sensor.endWavelength = static_cast<int>(config.identity.endWavelength);
  sensor.firstPixelWavelength = ModelPixelWavelength(model, 0);
  sensor.lastPixelWavelength = ModelPixelWavelength(model, model.pixelCount - 1);
  sensor.microseconds = model.engineClass == 4 || model.engineClass == 5;
  // The model counts per unit of the meter's integration time; the sensor per millisecond.
  const double unitsPerMillisecond = sensor.microseconds ? 1000 : 1;
  sensor.responsivityCurve = [responsivity = model.responsivity, unitsPerMillisecond](double wavelength) {
    return responsivity(static_cast<float>(wavelength)) * unitsPerMillisecond;
  };
  sensor.longestIntegration = config.stored.maxIntegration;
  return sensor;
}

}  // namespace orva
