#include "instrument/sim/sim_sensor_model.h"

#include <algorithm>

namespace orva {

CalibrationModel SimSensorModel(const SimMeterConfig& config) {
  CalibrationModel model = DefaultCalibrationModel(config.identity.engineClass);
  model.pixelCount = static_cast<int>(std::clamp<std::uint32_t>(config.pixelCount, 2, kEnginePixels));
  const float first = config.identity.startWavelength - 20.0f;
  const float last = config.identity.endWavelength + 40.0f;
  model.wavelengthPolynomial = {first, (last - first) / static_cast<float>(model.pixelCount - 1), 0, 0, 0, 0};
  return model;
}

}  // namespace orva
