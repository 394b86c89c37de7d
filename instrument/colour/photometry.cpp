/*
 * Turns a result's main spectrum into its photometric figures. Each weighting is taken from a
 * compiled table once, on first use, and then shared; the weighted sums are scaled to lumens by a
 * constant for each kind of vision. The sums can be found here or handed in through
 * LuminousIntegralsFromSums. The S/P ratio and the foot-candles read record.illuminance, so that
 * must be set beforehand, whereas irradiance adds the raw spectrum with no weighting.
 */
#include "instrument/colour/photometry.h"

#include "instrument/colour/luminous_efficacy.h"
#include "instrument/colour/visible_weighted_sum.h"
#include "orva_tables/cie1931_2deg_cmf_1nm.h"
#include "orva_tables/cie1951_scotopic_1nm.h"

namespace orva {

namespace {

// K'm = 1700 lm/W (CIE 1951 scotopic), per mW.
constexpr double kScotopicLumensPerMilliwatt = 1.7;

// 1 fc = 1 lm/ft², taken as 10.76 lx as the meters have always shown it.
constexpr double kFootCandlesPerLux = 0.09293680297397769701;

// Both tables hold every whole nanometre of 380-780 nm in order.
constexpr bool CoversVisible(const tables::ColourTable& table) {
  const int first = table.rowOf(kVisibleFirstNm);
  return first >= 0 && table.rowOf(kVisibleLastNm) == first + (kVisibleLastNm - kVisibleFirstNm);
}
// TableWeighting adds offsets to the 380 nm row without looking each wavelength up, so a gap in a
// table must stop the build.
static_assert(CoversVisible(tables::cie1931_2deg_cmf_1nm));
static_assert(CoversVisible(tables::cie1951_scotopic_1nm));

VisibleWeighting TableWeighting(const tables::ColourTable& table, int column) {
  const int first = table.rowOf(kVisibleFirstNm);
  return VisibleWeightingOf(
      [&](std::int32_t wavelength) { return table.at(first + wavelength - kVisibleFirstNm, column); });
}

}  // namespace

const VisibleWeighting& PhotopicWeighting() {
  static const VisibleWeighting photopic = [] {
    const auto& cmf = tables::cie1931_2deg_cmf_1nm;
    return TableWeighting(cmf, cmf.column("ybar"));
  }();
  return photopic;
}

const VisibleWeighting& ScotopicWeighting() {
  static const VisibleWeighting scotopic = TableWeighting(tables::cie1951_scotopic_1nm, 0);
  return scotopic;
}

// Returns the value and leaves the record as it is; an unknown kind gives 0.
float LuminousIntegral(ColourResult& record, std::int32_t kind) {
  if (kind == kLuminousPhotopic)
    return static_cast<float>(kPhotopicLumensPerMilliwatt *
                              VisibleWeightedSum(*record.mainSpectrum, PhotopicWeighting()));
  if (kind == kLuminousScotopic)
    return static_cast<float>(kScotopicLumensPerMilliwatt *
                              VisibleWeightedSum(*record.mainSpectrum, ScotopicWeighting()));
  return 0.0f;
}

void ColourResultLuminousIntegrals(ColourResult& record) {
  // The order here fixes the order of sums: photopic first, then scotopic.
  const VisibleWeighting* const weightings[] = {&PhotopicWeighting(), &ScotopicWeighting()};
  double sums[2];
  VisibleWeightedSums(*record.mainSpectrum, weightings, sums);
  LuminousIntegralsFromSums(record, sums[0], sums[1]);
}

void LuminousIntegralsFromSums(ColourResult& record, double photopicSum, double scotopicSum) {
  record.photopic = static_cast<float>(kPhotopicLumensPerMilliwatt * photopicSum);
  record.scotopic = static_cast<float>(kScotopicLumensPerMilliwatt * scotopicSum);
  // The photopic integral and Y differ by the meter's gains and matrix, so either may be 0.
  const bool noLight = record.illuminance == 0.0f || record.photopic == 0.0f;
  record.spRatio = noLight ? 0.0f : record.scotopic / record.photopic;
}

// Trapezoidal sum at a 1 nm step, in W/m²: values 2, 4, 6 add to 12, less half of 2 + 6, giving 8
// mW/m², stored as 0.008. One point alone gives 0.
void Irradiance(ColourResult& record) {
  const SpectrumRecord& spectrum = *record.mainSpectrum;
  const int count = SpectrumPointCount(spectrum);
  if (count == 0) {
    record.irradiance = 0.0f;
    return;
  }
  double sum = 0.0;
  for (int i = 0; i < count; ++i) sum += spectrum.values[i];
  sum -= 0.5 * (static_cast<double>(spectrum.values[0]) + spectrum.values[count - 1]);
  record.irradiance = static_cast<float>(sum * 0.001);
}

void FootCandles(ColourResult& record) {
  record.footCandles = static_cast<float>(record.illuminance * kFootCandlesPerLux);
}

}  // namespace orva
