#include "instrument/colour/photon_flux.h"

#include <algorithm>
#include <cmath>

#include "instrument/colour/float_lanes.h"

namespace orva {

namespace {

// λ / (h c N_A) with the exact SI constants (CODATA 2018) is 8.359347e-3 µmol per joule for λ
// in nm; the spectrum is in mW, hence the further 0.001.
constexpr double kMicromolesPerJouleNanometre = 0.008359347;

constexpr float kPlausibleNm = 1e6f;

// The whole-nanometre points of a spectrum: wavelength first + k is values[k]. last is held
// to the points the record has, so a record whose count falls short of its range is never
// read past its count; a range that is not a plausible wavelength has no points.
struct WholeNanometres {
  std::int32_t first;
  std::int32_t last;
};

WholeNanometres PointRange(const SpectrumRecord& spectrum) {
  const int count = SpectrumPointCount(spectrum);
  if (!(std::fabs(spectrum.start) < kPlausibleNm && std::fabs(spectrum.end) < kPlausibleNm)) return {0, -1};
  const auto first = static_cast<std::int32_t>(spectrum.start);
  const auto last = static_cast<std::int32_t>(spectrum.end);
  return {first, std::min(last, first + count - 1)};
}

double PointFlux(const SpectrumRecord& spectrum, std::int32_t first, std::int32_t wavelength) {
  return PhotonFluxFromPower(spectrum.values[wavelength - first], wavelength);
}

// The trapezoid sum of a band over the points, with fluxAt(wavelength) the flux of a point.
template <typename FluxAt>
float BandSum(const WholeNanometres& points, std::int32_t first, std::int32_t last, FluxAt fluxAt) {
  if (first > last || points.first > points.last) return 0.0f;
  if (first > points.last || last < points.first) return 0.0f;
  if (first == last) return static_cast<float>(fluxAt(first));

  const std::int32_t lower = std::max(first, points.first);
  const std::int32_t upper = std::min(last, points.last);
  double sum = 0.0;
  for (std::int32_t wavelength = lower; wavelength <= upper; ++wavelength) sum += fluxAt(wavelength);
  sum -= 0.5 * (fluxAt(lower) + fluxAt(upper));
  return static_cast<float>(sum);
}

// PhotonFluxFromPower of each point, four at a time: the same three products, each rounded to a
// float, on every lane.
void FluxOfPoints(const float* values, const WholeNanometres& points, float* flux) {
  using Doubles = double __attribute__((vector_size(32)));
  using Whole = std::int32_t __attribute__((vector_size(16)));
  const int count = points.last - points.first + 1;
  int i = 0;
  for (; i + kFloatLanes <= count; i += kFloatLanes) {
    const Whole wavelength = Whole{0, 1, 2, 3} + (points.first + i);
    const Doubles value = __builtin_convertvector(LoadLanes(values + i), Doubles);
    const FloatLanes perNanometre = __builtin_convertvector(value * kMicromolesPerJouleNanometre, FloatLanes);
    const FloatLanes timesWavelength = __builtin_convertvector(
        __builtin_convertvector(perNanometre, Doubles) * __builtin_convertvector(wavelength, Doubles), FloatLanes);
    StoreLanes(flux + i, __builtin_convertvector(__builtin_convertvector(timesWavelength, Doubles) * 0.001, FloatLanes));
  }
  for (; i < count; ++i) flux[i] = PhotonFluxFromPower(values[i], points.first + i);
}

}  // namespace

float PhotonFluxFromPower(float value, std::int32_t wavelength) {
  const auto perNanometre = static_cast<float>(value * kMicromolesPerJouleNanometre);
  const auto timesWavelength = static_cast<float>(static_cast<double>(perNanometre) * wavelength);
  return static_cast<float>(static_cast<double>(timesWavelength) * 0.001);
}

float PhotonFluxBand(const ColourResult& record, std::int32_t first, std::int32_t last) {
  const SpectrumRecord& spectrum = *record.mainSpectrum;
  const WholeNanometres points = PointRange(spectrum);
  return BandSum(points, first, last,
                 [&](std::int32_t wavelength) { return PointFlux(spectrum, points.first, wavelength); });
}

void PhotonFluxBands(ColourResult& record) {
  // The bands overlap; each point's flux is found once for all of them.
  const SpectrumRecord& spectrum = *record.mainSpectrum;
  const WholeNanometres points = PointRange(spectrum);
  float flux[kSpectrumCapacity];
  FluxOfPoints(spectrum.values, points, flux);
  const auto band = [&](std::int32_t first, std::int32_t last) {
    return BandSum(points, first, last, [&](std::int32_t wavelength) {
      return static_cast<double>(flux[wavelength - points.first]);
    });
  };
  record.pfd = band(points.first, points.last);
  record.ppfd = band(400, 700);
  record.pfdB = band(400, 500);
  record.pfdG = band(500, 600);
  record.pfdR = band(600, 700);
  record.pfdUv = band(360, 400);
  record.pfdFr = band(700, 780);
}

}  // namespace orva
