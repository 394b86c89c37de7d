#pragma once
// One capture of the simulated meter and the answers the meter gives about it: its spectrum,
// the values it computes from that spectrum, and its raw counts.
#include <cstdint>
#include <vector>

#include "instrument/sim/sim_sensor.h"

namespace orva {

struct SimCapture {
  std::uint32_t integrationTime = 0;  // in the meter's unit
  std::vector<std::uint16_t> counts;  // one per pixel
  // The meter's spectrum, mW/(m²·nm), one value per nanometre from its start wavelength:
  // the counts less the dark level, over the responsivity and the integration time.
  std::vector<double> spectrum;
  int startWavelength = 0;
  // The light's percent flicker as the meter reports it, a fraction.
  double percentFlicker = 0;
};

// The spectrum the meter derives from counts less dark (both one per pixel).
std::vector<double> SimSpectrumFromCounts(const SimSensor& sensor, const std::vector<std::uint16_t>& counts,
                                          const std::vector<double>& dark, std::uint32_t integrationTime);

// Integration time, peak value and peak wavelength after 4 unused bytes, then the spectrum
// divided by its peak value.
std::vector<std::uint8_t> SimSpectrumAnswer(const SimCapture& capture);
// 4 unused bytes, then the counts.
std::vector<std::uint8_t> SimRawCountsAnswer(const SimCapture& capture);

// The 164-byte answer of computed values. The meter computes the chromaticity (CIE 1931 x, y
// and CIE 1976 u', v'), the colour temperature, the illuminance in lux and foot-candles, the
// photon flux densities and the percent flicker; the rendering indices, the offsets from the
// Planckian locus, purity and dominant wavelength are not modelled and come as 0.
inline constexpr std::size_t kSimComputedValuesSize = 164;
std::vector<std::uint8_t> SimComputedValuesAnswer(const SimCapture& capture);
// Every 32-bit field holds its own offset plus 1000 (as a float, or as an integer in the two
// integer fields: the colour temperature at 20 and the illuminance at 88), so that a reader
// that puts a field in the wrong place shows it.
std::vector<std::uint8_t> SimPatternComputedValues();

}  // namespace orva
