/*
 * Gives steady, noiseless pixel counts for a fixed light. The constructor samples the irradiance
 * once into rate_, and pixelCount() scales that by the integration time, sends the row through
 * path_ and adds the dark level.
 */
#include "instrument/sim/sim_sensor_light.h"

#include <algorithm>
#include <cmath>

#include "instrument/sim/sim_sensor_model.h"

namespace orva {

SimSensorLight::SimSensorLight(const SimMeterConfig& config,
                               const std::function<float(float wavelength)>& irradiance)
    : path_(SimSensorModel(config)) {
  rate_.resize(static_cast<std::size_t>(path_.pixels()));
  for (int pixel = 0; pixel < path_.pixels(); ++pixel)
    rate_[pixel] =
        static_cast<double>(irradiance(static_cast<float>(path_.trueWavelength(pixel)))) * path_.rate(pixel);
}

std::uint16_t SimSensorLight::pixelCount(std::uint32_t integrationTime, std::uint32_t,
                                         std::uint32_t pixel) const {
  std::lock_guard lock(mutex_);
  // Reading a row pixel by pixel runs the path only once per integration time. The empty() test
  // covers a first call with time 0, which already equals signalTime_.
  if (integrationTime != signalTime_ || signal_.empty()) {
    std::vector<double> linear(rate_.size());
    for (std::size_t p = 0; p < rate_.size(); ++p) linear[p] = rate_[p] * integrationTime;
    signal_ = path_.observed(linear, kTemperature);
    signalTime_ = integrationTime;
  }
  // A pixel beyond the row reads as the dark level alone.
  const double light = pixel < signal_.size() ? signal_[pixel] : 0.0;
  return static_cast<std::uint16_t>(std::min(std::lround(kDarkLevel + light), 65535L));
}

std::function<float(float wavelength)> SimWhiteLed(float peak) {
  return [peak](float wavelength) {
    // At 570 nm the result is 0.7 of peak.
    const float blue = (wavelength - 450.0f) / 12.0f;
    const float phosphor = (wavelength - 570.0f) / 60.0f;
    return peak * (std::exp(-blue * blue) + 0.7f * std::exp(-phosphor * phosphor));
  };
}

}  // namespace orva
