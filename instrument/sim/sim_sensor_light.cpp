#include "instrument/sim/sim_sensor_light.h"

#include <algorithm>
#include <cmath>

#include "instrument/sim/sim_sensor_model.h"

namespace orva {

SimSensorLight::SimSensorLight(const SimMeterConfig& config,
                               const std::function<float(float wavelength)>& irradiance) {
  const CalibrationModel model = SimSensorModel(config);
  rate_.resize(static_cast<std::size_t>(model.pixelCount));
  for (int pixel = 0; pixel < model.pixelCount; ++pixel) {
    const float wavelength = ModelPixelWavelength(model, pixel);
    rate_[pixel] = static_cast<double>(irradiance(wavelength)) * model.responsivity(wavelength);
  }
}

std::uint16_t SimSensorLight::pixelCount(std::uint32_t integrationTime, std::uint32_t,
                                         std::uint32_t pixel) const {
  const double light = pixel < rate_.size() ? rate_[pixel] * integrationTime : 0.0;
  return static_cast<std::uint16_t>(std::min(std::lround(kDarkLevel + light), 65535L));
}

std::function<float(float wavelength)> SimWhiteLed(float peak) {
  return [peak](float wavelength) {
    const float blue = (wavelength - 450.0f) / 12.0f;
    const float phosphor = (wavelength - 570.0f) / 60.0f;
    return peak * (std::exp(-blue * blue) + 0.7f * std::exp(-phosphor * phosphor));
  };
}

}  // namespace orva
