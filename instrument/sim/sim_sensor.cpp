/*
 * Turns light into 16-bit pixel counts in two stages: signal() finds the noiseless counts above
 * dark, through the configured path or the plain responsivity curve, and count() adds dark level
 * and noise. frame() does this for the whole row and pixelCount() for one pixel, with the same
 * result for the same arguments. The random part is a hash of seed, frame number and pixel with no
 * stored state, so calls may come in any order and repeat exactly.
 */
#include "instrument/sim/sim_sensor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orva {
namespace {

constexpr double kMicrosecondsPerMillisecond = 1000;
// The brightest pixel of an automatic exposure fills this share of the range above dark.
constexpr double kAutoExposureFill = 0.6;
// Pixel-to-pixel spread of the dark level, counts.
constexpr double kFixedPatternSpread = 15;

// SplitMix64 (Steele, Lea, Flood 2014): a well-mixed 64-bit value from any 64-bit input.
std::uint64_t mix(std::uint64_t z) {
  // The addition keeps an input of 0 from staying 0 through the shifts and products, which wrap
  // modulo 2^64.
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

double unitInterval(std::uint64_t bits) {
  // The top 53 bits fit a double exactly, and the divisor is 2^53. The added half keeps the result
  // above 0, at least 2^-54, so that the logarithm in SimGaussian() stays finite.
  return (static_cast<double>(bits >> 11) + 0.5) / 9007199254740992.0;
}

}  // namespace

double SimGaussian(std::uint64_t seed, std::uint64_t stream, std::uint64_t index) {
  // Without the constant added to stream, the two hashes would cancel whenever seed equals stream,
  // and seed 1 with frame 1 would draw the same noise as seed 2 with frame 2.
  const std::uint64_t key = mix(mix(seed) ^ mix(stream + 0x632BE59BD9B4E019ull) ^ index);
  // Box-Muller from two uniform draws.
  const double u1 = unitInterval(mix(key));
  const double u2 = unitInterval(mix(key ^ 0xD1B54A32D192ED03ull));
  return std::sqrt(-2 * std::log(u1)) * std::cos(2 * std::numbers::pi * u2);
}

SimSensor::SimSensor(const SimSensorConfig& config, std::uint32_t pixels)
    : config_(config), pixels_(pixels) {}

double SimSensor::pixelWavelength(std::uint32_t pixel) const {
  // Fewer than two pixels have no spacing, and pixels_ - 1 would be 0 or wrap. With 331 pixels
  // from 340 to 1000 nm the step is 2 nm, so pixel 100 lies at 540 nm.
  if (pixels_ < 2) return config_.firstPixelWavelength;
  return config_.firstPixelWavelength +
         (config_.lastPixelWavelength - config_.firstPixelWavelength) * pixel / (pixels_ - 1);
}

double SimSensor::responsivity(double wavelength) const {
  if (config_.responsivityCurve) return config_.responsivityCurve(wavelength);
  // A bell curve on a floor of 0.3: the full responsivity at 620 nm, and 0.3 + 0.7/e, about 0.56
  // of it, at 880 nm.
  const double u = (wavelength - 620) / 260;
  return config_.responsivity * (0.3 + 0.7 * std::exp(-u * u));
}

double SimSensor::milliseconds(std::uint32_t integrationTime) const {
  return config_.microseconds ? integrationTime / kMicrosecondsPerMillisecond : integrationTime;
}

double SimSensor::fixedPattern(std::uint32_t pixel) const {
  // The highest 64-bit number serves as the stream, so the pattern is the same in every frame and
  // apart from the noise of lower frame numbers.
  return kFixedPatternSpread * SimGaussian(config_.seed, ~0ull, pixel);
}

std::vector<double> SimSensor::factoryDark() const {
  std::vector<double> dark(pixels_);
  // darkDrift is left out here but added in count(), so with a drift of 5 an unlit frame lies
  // about 5 counts above this level.
  for (std::uint32_t p = 0; p < pixels_; ++p) dark[p] = config_.darkOffset + fixedPattern(p);
  return dark;
}

std::vector<double> SimSensor::signal(const SimLightSource& light, double level,
                                      std::uint32_t integrationTime) const {
  std::vector<double> signals(pixels_, 0.0);
  const auto& path = config_.path;
  // A path with another number of pixels is passed over, and the plain curve below is used.
  if (path && path->pixels() == static_cast<int>(pixels_)) {
    // The path counts per unit of the meter's own integration time.
    const double units = integrationTime;
    for (std::uint32_t p = 0; p < pixels_; ++p) {
      const int pixel = static_cast<int>(p);
      signals[p] = path->rate(pixel) * light.at(path->trueWavelength(pixel)) * level * units;
    }
    // The path needs the whole row at once, because stray light makes a pixel's count depend on
    // other pixels.
    return path->observed(signals, config_.temperature);
  }
  for (std::uint32_t p = 0; p < pixels_; ++p) {
    const double wavelength = pixelWavelength(p);
    signals[p] = responsivity(wavelength) * light.at(wavelength) * level * milliseconds(integrationTime);
  }
  return signals;
}

std::uint16_t SimSensor::count(double signal, std::uint64_t frame, std::uint32_t pixel) const {
  const double dark = config_.darkOffset + config_.darkDrift + fixedPattern(pixel);
  const double noise = config_.noise > 0 ? config_.noise * SimGaussian(config_.seed, frame, pixel) : 0;
  // Clamping comes before the cast, since converting a double outside the 16-bit range is
  // undefined: 1000 dark and 70000 signal give 65535.
  return static_cast<std::uint16_t>(std::clamp(std::round(dark + signal + noise), 0.0, kSimFullScale));
}

std::uint16_t SimSensor::pixelCount(const SimLightSource& light, double level, std::uint32_t integrationTime,
                                    std::uint64_t frame, std::uint32_t pixel) const {
  // With a path the whole row is computed for a single pixel, so frame() is far cheaper for
  // reading many.
  if (config_.path) {
    const std::vector<double> signals = signal(light, level, integrationTime);
    return pixel < signals.size() ? count(signals[pixel], frame, pixel) : 0;
  }
  const double wavelength = pixelWavelength(pixel);
  return count(responsivity(wavelength) * light.at(wavelength) * level * milliseconds(integrationTime), frame,
               pixel);
}

std::vector<std::uint16_t> SimSensor::frame(const SimLightSource& light, double level,
                                            std::uint32_t integrationTime, std::uint64_t frame) const {
  const std::vector<double> signals = signal(light, level, integrationTime);
  std::vector<std::uint16_t> counts(pixels_);
  for (std::uint32_t p = 0; p < pixels_; ++p) counts[p] = count(signals[p], frame, p);
  return counts;
}

std::uint32_t SimSensor::autoExposure(const SimLightSource& light, double level) const {
  double brightest = 0;  // counts per millisecond
  // The estimate uses the responsivity at the nominal wavelengths and leaves out the path, drift
  // and noise.
  for (std::uint32_t p = 0; p < pixels_; ++p) {
    const double wavelength = pixelWavelength(p);
    brightest = std::max(brightest, responsivity(wavelength) * light.at(wavelength) * level);
  }
  // Without light there is nothing to divide by, so the longest time is taken.
  if (!(brightest > 0)) return config_.longestIntegration;
  // Counts grow linearly with time: for a dark level of 1000 the target is 0.6 x 64535 = 38721
  // counts, which at 100 counts per millisecond takes 387 ms after rounding down.
  double time = kAutoExposureFill * (kSimFullScale - config_.darkOffset) / brightest;
  if (config_.microseconds) time *= kMicrosecondsPerMillisecond;
  // The clamp needs longestIntegration to be at least 1.
  return static_cast<std::uint32_t>(std::clamp(std::floor(time), 1.0, double(config_.longestIntegration)));
}

}  // namespace orva
