#pragma once
// The lights a simulated meter can be put under: a spectrum in mW/(m²·nm) and how the light
// varies in time.
#include <cstddef>
#include <vector>

namespace orva {

// A light's spectrum is held at whole nanometres over this range.
inline constexpr int kSimLightFirstNm = 300;
inline constexpr int kSimLightLastNm = 1100;

// How the light's level moves about its mean of 1.
struct SimWaveform {
  enum class Shape { Steady, Sine, Square };
  Shape shape = Shape::Steady;
  double frequency = 100;  // Hz of the modulation
  // The level swings between 1 - depth and 1 + depth (0 to 1), so depth is the percent
  // flicker as a fraction.
  double depth = 0;

  double level(double seconds) const;
  double percentFlicker() const { return shape == Shape::Steady ? 0.0 : depth; }
};

struct SimLightSource {
  std::vector<double> spectrum;  // mW/(m²·nm) at kSimLightFirstNm, kSimLightFirstNm + 1, ...
  SimWaveform waveform;
  // The light is scaled by these levels at successive captures, the last one staying; none: 1.
  std::vector<double> captureLevels;

  // Linear between whole nanometres, 0 outside the range.
  double at(double wavelength) const;
  // Illuminance in lux: 0.683 x the CIE 1931 ȳ-weighted sum at 1 nm (CIE 15:2004).
  double illuminance() const;
  // The level of capture number n (from 0).
  double captureLevel(std::size_t n) const;
};

// Each light has its largest value between 380 and 780 nm equal to peak.
// A tungsten lamp: the Planckian radiator (CIE illuminant A for 2856 K).
SimLightSource SimPlanckianLamp(double kelvin, double peak);
// A blue LED under a yellow phosphor.
SimLightSource SimWhiteLed(double peak);
// A grow light: deep red and royal blue LEDs.
SimLightSource SimHorticulturalLed(double peak);
SimLightSource SimDarkness();

// Light driven from the mains: modulated at twice the mains frequency.
SimWaveform SimMainsModulation(double mainsFrequency, double depth);
// Light switched between two levels in equal halves of each period.
SimWaveform SimSquareModulation(double frequency, double depth);

}  // namespace orva
