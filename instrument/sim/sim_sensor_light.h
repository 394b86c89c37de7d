#pragma once
// A light seen through a simulated meter's sensor model: each pixel counts its dark level plus
// the light's irradiance per nanometre at the wavelength the pixel truly sees times the
// integration time times the pixel's responsivity, through the model's non-linearity, stray
// light and temperature gain, up to the top of the 16-bit range. The meter's "/SYS1/" files
// describe the same model, so the engine turns these counts back into the light.
#include <functional>
#include <mutex>
#include <vector>

#include "instrument/sim/sim_meter_config.h"
#include "instrument/sim/sim_sensor_path.h"
#include "instrument/sim/sim_signal.h"

namespace orva {

class SimSensorLight final : public SimSignal {
 public:
  static constexpr std::uint16_t kDarkLevel = 500;
  // °C, for the model that corrects its gain by its temperature.
  static constexpr double kTemperature = 25.0;

  // irradiance: mW/(m² nm) at a wavelength in nm.
  SimSensorLight(const SimMeterConfig& config, const std::function<float(float wavelength)>& irradiance);

  std::uint16_t flickerCount(std::uint32_t, std::uint32_t, std::uint32_t) const override {
    return SimSteadyLight::kFlickerLevel;
  }
  std::uint16_t pixelCount(std::uint32_t integrationTime, std::uint32_t frame,
                           std::uint32_t pixel) const override;

 private:
  SimSensorPath path_;
  // Counts per unit of integration time, per pixel, before the path's non-linearity.
  std::vector<double> rate_;
  // The counts above dark of the last integration time asked for.
  mutable std::mutex mutex_;
  mutable std::uint32_t signalTime_ = 0;
  mutable std::vector<double> signal_;
};

// A white LED: a blue emitter at 450 nm and a broad phosphor band at 570 nm, peak irradiance
// `peak` mW/(m² nm).
std::function<float(float wavelength)> SimWhiteLed(float peak);

}  // namespace orva
