/*
 * Generates the light a lamp is compared with, as a daylight sum of three basis functions, a
 * Planckian curve relative to its 560 nm value, or a weighted blend of both. The generators share
 * one fixed grid, so the blend can combine its two inputs index by index. Each tests the
 * temperature before it writes to the caller's record, and sets the grid fields after the values.
 */
#include "instrument/colour/reference_illuminants.h"

#include <cfloat>
#include <cmath>

#include "instrument/colour/planck.h"
#include "orva_tables/cie_daylight_basis_5nm.h"

namespace orva {

namespace {

// Both ends count: (830 - 300) / 5 + 1 = 107, which puts 560 nm at index 52.
constexpr int kPoints = 107;
constexpr float kFirstNm = 300.0f;
constexpr float kLastNm = 830.0f;

// The daylight generator reads the basis functions row by row onto this grid.
static_assert(tables::cie_daylight_basis_5nm.rows == kPoints && tables::cie_daylight_basis_5nm.columns == 3);
static_assert(tables::cie_daylight_basis_5nm.firstKey() == kFirstNm &&
              tables::cie_daylight_basis_5nm.lastKey() == kLastNm);

constexpr float kReferenceWavelength = 5.6e-7f;  // 560 nm, in metres

void SetGrid(SpectrumRecord& spectrum) {
  spectrum.count = kPoints;
  spectrum.start = kFirstNm;
  spectrum.end = kLastNm;
  spectrum.scale = 1.0f;
}

// ln(exp(a) - 1) without overflow for large a.
double LogExpm1(double a) { return a > 30.0 ? a + std::log1p(-std::exp(-a)) : std::log(std::expm1(a)); }

// Far below 200 K the 560 nm exitance no longer fits a float; the ratio is then taken in
// logarithms, saturating where it exceeds the float range.
float PlanckRatioInLogs(double metres, double kelvin) {
  // The logarithm of 100 (560 nm / λ)^5 (exp(c2 / (560 nm T)) - 1) / (exp(c2 / (λ T)) - 1): c1
  // cancels, and at 560 nm only ln 100 is left.
  const double logRatio = std::log(100.0) + 5.0 * std::log(kReferenceWavelength / metres) +
                          LogExpm1(kPlanckC2 / (kReferenceWavelength * kelvin)) -
                          LogExpm1(kPlanckC2 / (metres * kelvin));
  if (logRatio > std::log(static_cast<double>(FLT_MAX))) return FLT_MAX;
  return static_cast<float>(std::exp(logRatio));
}

}  // namespace

std::int32_t SpecDaylight(SpectrumRecord& spectrum, float kelvin) {
  // A negated range test, because comparisons with NaN are false and NaN must land here too.
  if (!(kelvin >= 1000.0f && kelvin <= 35000.0f)) return 1;
  // Chromaticity of the daylight locus, CIE 15:2004 eq. 3.3 and 3.4.
  const long double t = kelvin;
  // At 6500 K the first branch gives x ≈ 0.3128, and the parabola below then gives y ≈ 0.3292.
  const float x =
      kelvin < 7000.0f
          ? static_cast<float>(-4.607e9L / (t * t * t) + 2.9678e6L / (t * t) + 99.11L / t + 0.244063L)
          : static_cast<float>(-2.0064e9L / (t * t * t) + 1.9018e6L / (t * t) + 247.48L / t + 0.23704L);
  const long double xl = x;
  const float y = static_cast<float>(-3.0L * xl * xl + 2.87L * xl - 0.275L);
  const long double yl = y;
  const long double m = 0.0241L + 0.2562L * xl - 0.7341L * yl;
  const float m1 = static_cast<float>((-1.3515L - 1.7703L * xl + 5.9114L * yl) / m);
  const float m2 = static_cast<float>((0.0300L - 31.4424L * xl + 30.0717L * yl) / m);
  const auto& basis = tables::cie_daylight_basis_5nm;
  for (int i = 0; i < kPoints; ++i) {
    const double s0 = static_cast<float>(basis.at(i, 0));
    const double s1 = static_cast<float>(basis.at(i, 1));
    const double s2 = static_cast<float>(basis.at(i, 2));
    spectrum.values[i] = static_cast<float>(s0 + m1 * s1 + m2 * s2);
  }
  SetGrid(spectrum);
  return 0;
}

std::int32_t SpecPlanck(SpectrumRecord& spectrum, float kelvin) {
  if (!(kelvin >= 1.0f && kelvin <= 1000000.0f)) return 1;
  // One hundredth of the 560 nm exitance, so dividing by it gives 100 there. A zero would break
  // the division and a subnormal has lost precision, so isnormal sends every point to the
  // logarithmic form instead.
  const float reference = static_cast<float>(PlanckExitanceAtMetres(kReferenceWavelength, kelvin) * 0.01);
  const bool referenceFitsFloat = std::isnormal(reference);
  for (int i = 0; i < kPoints; ++i) {
    const float metres =
        static_cast<float>((static_cast<double>(kLastNm - kFirstNm) * i / (kPoints - 1) + kFirstNm) * 1e-9);
    spectrum.values[i] = referenceFitsFloat
                             ? static_cast<float>(PlanckExitanceAtMetres(metres, kelvin)) / reference
                             : PlanckRatioInLogs(metres, kelvin);
  }
  SetGrid(spectrum);
  return 0;
}

std::int32_t SpecDaylightPlanckMix(SpectrumRecord& spectrum, float kelvin) {
  SpectrumRecord planck;
  SpectrumRecord daylight;
  if (SpecPlanck(planck, kelvin) != 0 || SpecDaylight(daylight, kelvin) != 0) return 1;
  // The weights sum to 1 but are not clamped: 4500 K gives 1 and 0, 5000 K gives 0.5 and 0.5,
  // while 6000 K would extrapolate with -0.5 and 1.5.
  const float planckWeight = (5500.0f - kelvin) * 0.001f;
  const float daylightWeight = 1.0f - planckWeight;
  for (int i = 0; i < kPoints; ++i)
    spectrum.values[i] = planckWeight * planck.values[i] + daylightWeight * daylight.values[i];
  SetGrid(spectrum);
  return 0;
}

}  // namespace orva
