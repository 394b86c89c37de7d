/*
 * Does the meter's own arithmetic on a capture. SimSpectrumFromCounts turns counts into a
 * spectrum, and the answer functions lay a SimCapture out as little-endian bytes. They read the
 * spectrum and counts as they find them and don't derive one from the other, so the capture must
 * be filled in first. The pattern answer needs no capture but shares the field offsets of the
 * computed values, so a change to an offset reaches both.
 */
#include "instrument/sim/sim_capture.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "instrument/colour/luminous_efficacy.h"
#include "instrument/usb/byte_order.h"
#include "orva_tables/cie1931_2deg_cmf_1nm.h"

namespace orva {
namespace {

// Offsets of the computed-values answer.
constexpr std::size_t kX = 4, kY = 8, kUPrime = 12, kVPrime = 16, kCct = 20, kIlluminance = 88;
constexpr std::size_t kFootCandles = 112, kPpfd = 132, kPfdR = 136, kPfdG = 140, kPfdB = 144;
constexpr std::size_t kPercentFlicker = 156;
constexpr std::uint32_t kPatternBase = 1000;

constexpr double kLuxPerFootCandle = 10.7639;
// µmol/(m²·s) of 1 mW/(m²·nm) at 1 nm: 1e-3 W x 1e-9 m / (h c) / N_A x 1e6, with the 2019
// SI values of h, c and N_A (h c N_A = 0.119626566 J·m/mol).
constexpr double kMicromolesPerMilliwattNanometre = 1e-6 / 0.119626566;

void storeFloat(std::vector<std::uint8_t>& bytes, std::size_t offset, double value) {
  StoreLe32(bytes, offset, std::bit_cast<std::uint32_t>(static_cast<float>(value)));
}

// Photons per unit of energy grow with wavelength, hence the weighting; with one value per
// nanometre the sum is the integral. Both limits are included, so 500 and 600 nm each count in two
// of the colour bands and the three can add up to more than the 400 to 700 total.
double photonFlux(const SimCapture& capture, int first, int last) {
  double sum = 0;
  for (std::size_t i = 0; i < capture.spectrum.size(); ++i) {
    const int wavelength = capture.startWavelength + static_cast<int>(i);
    if (wavelength >= first && wavelength <= last) sum += capture.spectrum[i] * wavelength;
  }
  return sum * kMicromolesPerMilliwattNanometre;
}

// McCamy's cubic in the CIE 1931 chromaticity (McCamy 1992, Color Res. Appl. 17, 142).
double mcCamyCct(double x, double y) {
  // For x = 0.3127, y = 0.3290, n is about 0.135 and the cubic gives about 6505 K. Near y = 0.1858
  // the quotient grows without bound, which is why the caller clamps the result.
  const double n = (x - 0.3320) / (0.1858 - y);
  return ((449 * n + 3525) * n + 6823.3) * n + 5520.33;
}

}  // namespace

std::vector<double> SimSpectrumFromCounts(const SimSensor& sensor, const std::vector<std::uint16_t>& counts,
                                          const std::vector<double>& dark, std::uint32_t integrationTime) {
  const SimSensorConfig& config = sensor.config();
  std::vector<double> spectrum(static_cast<std::size_t>(std::max(sensor.spectrumPoints(), 0)), 0.0);
  const std::uint32_t pixels = sensor.pixels();
  const double ms = sensor.milliseconds(integrationTime);
  const double pitch = config.lastPixelWavelength - config.firstPixelWavelength;
  // Unusable input gives a spectrum of the normal length filled with zeros. Two pixels are the
  // least that can be interpolated between.
  if (pixels < 2 || ms <= 0 || pitch <= 0 || counts.size() < pixels || dark.size() < pixels) return spectrum;
  for (std::size_t i = 0; i < spectrum.size(); ++i) {
    const double wavelength = config.startWavelength + static_cast<double>(i);
    // The fractional pixel number at this wavelength, with the pixels taken as evenly spaced from
    // first to last.
    const double position = (wavelength - config.firstPixelWavelength) / pitch * (pixels - 1);
    if (position < 0 || position > pixels - 1) continue;
    // Holding p to the last but one pixel keeps p + 1 in range: with 1024 pixels, position 1023
    // gives p = 1022 and f = 1, which is the last pixel's value.
    const auto p = std::min(static_cast<std::uint32_t>(position), pixels - 2);
    const double f = position - p;
    const double net = (counts[p] - dark[p]) * (1 - f) + (counts[p + 1] - dark[p + 1]) * f;
    spectrum[i] = net / (sensor.responsivity(wavelength) * ms);
  }
  return spectrum;
}

std::vector<std::uint8_t> SimSpectrumAnswer(const SimCapture& capture) {
  std::vector<std::uint8_t> answer(16 + 4 * capture.spectrum.size(), 0);
  // An empty spectrum has no peak, and one without positive values gets peak value 0; either way
  // nothing is divided by it. The reader gets absolute values back by multiplying by the peak
  // value.
  const auto peak = std::max_element(capture.spectrum.begin(), capture.spectrum.end());
  const double peakValue = peak != capture.spectrum.end() ? std::max(*peak, 0.0) : 0.0;
  const double peakWavelength =
      peak != capture.spectrum.end() ? capture.startWavelength + (peak - capture.spectrum.begin()) : 0;
  StoreLe32(answer, 4, capture.integrationTime);
  storeFloat(answer, 8, peakValue);
  storeFloat(answer, 12, peakWavelength);
  for (std::size_t i = 0; i < capture.spectrum.size(); ++i)
    storeFloat(answer, 16 + 4 * i, peakValue > 0 ? capture.spectrum[i] / peakValue : 0.0);
  return answer;
}

std::vector<std::uint8_t> SimRawCountsAnswer(const SimCapture& capture) {
  std::vector<std::uint8_t> answer(4 + 2 * capture.counts.size(), 0);
  for (std::size_t i = 0; i < capture.counts.size(); ++i) StoreLe16(answer, 4 + 2 * i, capture.counts[i]);
  return answer;
}

std::vector<std::uint8_t> SimComputedValuesAnswer(const SimCapture& capture) {
  std::vector<std::uint8_t> answer(kSimComputedValuesSize, 0);
  const auto& cmf = tables::cie1931_2deg_cmf_1nm;
  const int xBar = cmf.column("xbar"), yBar = cmf.column("ybar"), zBar = cmf.column("zbar");
  double xyz[3] = {0, 0, 0};
  for (int row = 0; row < cmf.rows; ++row) {
    // The index is signed so that table rows below the start wavelength come out negative and are
    // skipped instead of wrapping round.
    const auto i = static_cast<long>(cmf.key(row)) - capture.startWavelength;
    if (i < 0 || i >= static_cast<long>(capture.spectrum.size())) continue;
    const double value = capture.spectrum[static_cast<std::size_t>(i)];
    xyz[0] += value * cmf.at(row, xBar);
    xyz[1] += value * cmf.at(row, yBar);
    xyz[2] += value * cmf.at(row, zBar);
  }
  // After this scaling xyz[1] is the illuminance in lux, used as such below; the chromaticity
  // ratios are unaffected.
  for (double& v : xyz) v *= kPhotopicLumensPerMilliwatt;
  const double sum = xyz[0] + xyz[1] + xyz[2];
  const double ucs = xyz[0] + 15 * xyz[1] + 3 * xyz[2];
  // A dark capture would divide by zero, so its chromaticity and colour temperature stay 0.
  if (sum > 1e-9 && ucs > 1e-9) {
    const double x = xyz[0] / sum, y = xyz[1] / sum;
    storeFloat(answer, kX, x);
    storeFloat(answer, kY, y);
    storeFloat(answer, kUPrime, 4 * xyz[0] / ucs);
    storeFloat(answer, kVPrime, 9 * xyz[1] / ucs);
    StoreLe32(answer, kCct, static_cast<std::uint32_t>(std::clamp(std::round(mcCamyCct(x, y)), 0.0, 1e6)));
  }
  const double lux = std::max(xyz[1], 0.0);
  // The cap of 4e9 lies below the largest 32-bit value, 4294967295, so the conversion can't
  // overflow. The foot-candles are taken from the uncapped, unrounded lux.
  StoreLe32(answer, kIlluminance, static_cast<std::uint32_t>(std::round(std::min(lux, 4e9))));
  storeFloat(answer, kFootCandles, lux / kLuxPerFootCandle);
  storeFloat(answer, kPpfd, photonFlux(capture, 400, 700));
  storeFloat(answer, kPfdR, photonFlux(capture, 600, 700));
  storeFloat(answer, kPfdG, photonFlux(capture, 500, 600));
  storeFloat(answer, kPfdB, photonFlux(capture, 400, 500));
  storeFloat(answer, kPercentFlicker, capture.percentFlicker);
  return answer;
}

std::vector<std::uint8_t> SimPatternComputedValues() {
  std::vector<std::uint8_t> answer(kSimComputedValuesSize, 0);
  for (std::size_t offset = 0; offset < kSimComputedValuesSize; offset += 4) {
    // The 41 fields run from 1000 to 1160: x at offset 4 holds 1004.0, the colour temperature the
    // integer 1020.
    const std::uint32_t value = kPatternBase + static_cast<std::uint32_t>(offset);
    if (offset == kCct || offset == kIlluminance)
      StoreLe32(answer, offset, value);
    else
      storeFloat(answer, offset, value);
  }
  return answer;
}

}  // namespace orva
