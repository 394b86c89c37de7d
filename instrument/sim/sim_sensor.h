#pragma once
// The simulated meter's sensor: a row of pixels spread over the wavelengths, each
// counting the light that falls on it for the integration time on top of a dark level, with
// noise, and saturating at 65535. Noise is drawn from the seed and the sample's place, so a
// meter gives the same counts on every run.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "instrument/sim/sim_light_source.h"
#include "instrument/sim/sim_sensor_path.h"

namespace orva {

inline constexpr double kSimFullScale = 65535;

struct SimSensorConfig {
  // The spectrum the meter reports: one value per nanometre from start to end.
  int startWavelength = 380;
  int endWavelength = 780;
  // Wavelengths of the first and the last pixel; the others lie evenly between.
  double firstPixelWavelength = 340;
  double lastPixelWavelength = 1000;
  // Counts per mW/(m²·nm) and millisecond where the sensor is most sensitive.
  double responsivity = 4;
  // When set, the counts per mW/(m²·nm) and millisecond at every wavelength, in place of the
  // built-in curve scaled by responsivity.
  std::function<double(double wavelength)> responsivityCurve;
  // Counts without light, and how far the real dark level has drifted above the one the meter
  // stored at its last dark calibration.
  double darkOffset = 1000;
  double darkDrift = 0;
  // Standard deviation of the noise, counts.
  double noise = 2;
  std::uint64_t seed = 1;
  // Integration times are counted in microseconds rather than milliseconds.
  bool microseconds = false;
  // The longest integration time, in the meter's unit.
  std::uint32_t longestIntegration = 60000;
  bool builtInShutter = false;
  // When set, the optics the meter's calibration files describe: every pixel's light passes
  // through it (the wavelength it truly sees, non-linearity, stray light, temperature gain).
  std::shared_ptr<const SimSensorPath> path;
  // °C, as the meter reports it.
  double temperature = 31.5;
};

class SimSensor {
 public:
  SimSensor(const SimSensorConfig& config, std::uint32_t pixels);

  const SimSensorConfig& config() const { return config_; }
  std::uint32_t pixels() const { return pixels_; }
  int spectrumPoints() const { return config_.endWavelength - config_.startWavelength + 1; }
  double pixelWavelength(std::uint32_t pixel) const;
  // Counts per mW/(m²·nm) and millisecond at a wavelength.
  double responsivity(double wavelength) const;
  double milliseconds(std::uint32_t integrationTime) const;

  // The dark level the meter stored at its factory calibration, per pixel.
  std::vector<double> factoryDark() const;
  // One frame: the light at level (0 for none) for integrationTime on the real dark level,
  // with the noise of frame number `frame`.
  std::vector<std::uint16_t> frame(const SimLightSource& light, double level, std::uint32_t integrationTime,
                                   std::uint64_t frame) const;
  std::uint16_t pixelCount(const SimLightSource& light, double level, std::uint32_t integrationTime,
                           std::uint64_t frame, std::uint32_t pixel) const;
  // The noiseless counts above the dark level of every pixel.
  std::vector<double> signal(const SimLightSource& light, double level, std::uint32_t integrationTime) const;
  // A pixel's count for its signal, with the noise of frame number `frame`.
  std::uint16_t count(double signal, std::uint64_t frame, std::uint32_t pixel) const;
  // The integration time that fills the brightest pixel to about 60 % of the range.
  std::uint32_t autoExposure(const SimLightSource& light, double level) const;

 private:
  double fixedPattern(std::uint32_t pixel) const;

  SimSensorConfig config_;
  std::uint32_t pixels_;
};

// A standard normal draw fixed by a seed and two numbers that name the draw.
double SimGaussian(std::uint64_t seed, std::uint64_t stream, std::uint64_t index);

}  // namespace orva
