#include "instrument/sim/sim_light_source.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "instrument/colour/luminous_efficacy.h"
#include "instrument/colour/planck.h"
#include "orva_tables/cie1931_2deg_cmf_1nm.h"

namespace orva {
namespace {

constexpr int kPoints = kSimLightLastNm - kSimLightFirstNm + 1;
constexpr double kVisibleFirst = 380;
constexpr double kVisibleLast = 780;
// Maximum luminous efficacy of photopic vision, lm/W, for a spectrum in mW.

double gaussian(double wavelength, double centre, double width) {
  const double u = (wavelength - centre) / width;
  return std::exp(-0.5 * u * u);
}

SimLightSource fromShape(const std::function<double(double)>& shape, double peak) {
  SimLightSource light;
  light.spectrum.resize(kPoints);
  double largest = 0;
  for (int i = 0; i < kPoints; ++i) {
    const double wavelength = kSimLightFirstNm + i;
    light.spectrum[i] = shape(wavelength);
    if (wavelength >= kVisibleFirst && wavelength <= kVisibleLast)
      largest = std::max(largest, light.spectrum[i]);
  }
  const double factor = largest > 0 ? peak / largest : 0;
  for (double& value : light.spectrum) value *= factor;
  return light;
}

}  // namespace

double SimWaveform::level(double seconds) const {
  const double phase = 2 * std::numbers::pi * frequency * seconds;
  switch (shape) {
    case Shape::Steady:
      return 1;
    case Shape::Sine:
      return 1 + depth * std::sin(phase);
    case Shape::Square: {
      const double cycles = frequency * seconds;
      return cycles - std::floor(cycles) < 0.5 ? 1 + depth : 1 - depth;
    }
  }
  return 1;
}

double SimLightSource::at(double wavelength) const {
  const double position = wavelength - kSimLightFirstNm;
  if (spectrum.empty() || position < 0 || position > static_cast<double>(spectrum.size() - 1)) return 0;
  const auto below = static_cast<std::size_t>(position);
  if (below + 1 >= spectrum.size()) return spectrum[below];
  const double fraction = position - static_cast<double>(below);
  return spectrum[below] + fraction * (spectrum[below + 1] - spectrum[below]);
}

double SimLightSource::illuminance() const {
  const auto& cmf = tables::cie1931_2deg_cmf_1nm;
  const int yBar = cmf.column("ybar");
  double sum = 0;
  for (int row = 0; row < cmf.rows; ++row) sum += at(cmf.key(row)) * cmf.at(row, yBar);
  return kPhotopicLumensPerMilliwatt * sum;
}

double SimLightSource::captureLevel(std::size_t n) const {
  if (captureLevels.empty()) return 1;
  return captureLevels[std::min(n, captureLevels.size() - 1)];
}

SimLightSource SimPlanckianLamp(double kelvin, double peak) {
  return fromShape([kelvin](double wavelength) { return PlanckExitance(wavelength, kelvin); }, peak);
}

SimLightSource SimWhiteLed(double peak) {
  return fromShape(
      [](double wavelength) { return gaussian(wavelength, 450, 10) + 0.55 * gaussian(wavelength, 565, 55); },
      peak);
}

SimLightSource SimHorticulturalLed(double peak) {
  return fromShape(
      [](double wavelength) { return gaussian(wavelength, 660, 9) + 0.6 * gaussian(wavelength, 450, 9); },
      peak);
}

SimLightSource SimDarkness() {
  return fromShape([](double) { return 0.0; }, 0);
}

SimWaveform SimMainsModulation(double mainsFrequency, double depth) {
  return {SimWaveform::Shape::Sine, 2 * mainsFrequency, std::clamp(depth, 0.0, 1.0)};
}

SimWaveform SimSquareModulation(double frequency, double depth) {
  return {SimWaveform::Shape::Square, frequency, std::clamp(depth, 0.0, 1.0)};
}

}  // namespace orva
