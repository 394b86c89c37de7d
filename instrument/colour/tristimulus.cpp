#include "instrument/colour/tristimulus.h"

#include <algorithm>
#include <new>

#include "instrument/colour/float_lanes.h"
#include "instrument/colour/reference_tables.h"
#include "instrument/colour/spectral_interpolation.h"
#include "instrument/colour/table_spectrum.h"
#include "orva_tables/cie1931_2deg_cmf_1nm.h"
#include "orva_tables/cie1964_10deg_cmf_1nm.h"

namespace orva {

namespace {

constexpr float kFirstNm = 380.0f;
constexpr float kLastNm = 780.0f;
constexpr float kCameraLastNm = 760.0f;
// 683 lm/W, with the spectrum in mW.
constexpr float kLuminousEfficacy = 0.683f;
// EBU Tech 3355 scales the camera's sums by 0.2.
constexpr float kCameraFactor = 0.2f;
// Spectra whose sums ConvertEach runs side by side.
constexpr int kSideBySide = 8;

bool KnownMode(std::uint32_t mode) {
  return mode == XyzModeStandard || mode == XyzModeCri || mode == XyzModeCqs || mode == XyzModeCamera ||
         mode == XyzModeUnscaled;
}

bool KnownObserver(std::int32_t kind) {
  return kind == kObserverCie1931 || kind == kObserverCie1964 || kind == kObserverCamera;
}

// Equal energy from 360 to 780 nm.
void SetFlatIlluminant(SpectrumRecord& illuminant) {
  illuminant.count = 421;
  illuminant.start = 360.0f;
  illuminant.end = 780.0f;
  illuminant.scale = 1.0f;
  for (int i = 0; i < illuminant.count; ++i) illuminant.values[i] = 1.0f;
}

void SetObserver(TristimulusCalc& calc, std::int32_t kind) {
  SpectrumRecord* functions[3] = {&calc.xBar, &calc.yBar, &calc.zBar};
  if (kind == kObserverCamera) {
    const ColourTables& tables = ColourTablesGet();
    for (int c = 0; c < 3; ++c) *functions[c] = tables.cameraChannels[c];
    return;
  }
  const auto& table = kind == kObserverCie1931 ? tables::cie1931_2deg_cmf_1nm : tables::cie1964_10deg_cmf_1nm;
  for (int c = 0; c < 3; ++c) SpectrumFromTable(*functions[c], table, c);
}

// The products illuminant × observer function at each whole nanometre that a sum runs over.
void WeighLight(TristimulusCalc& calc) {
  const float lastNm = calc.mode == XyzModeCamera ? kCameraLastNm : kLastNm;
  calc.points = static_cast<int>(lastNm - kFirstNm) + 1;
  const SpectrumRecord* functions[3] = {&calc.xBar, &calc.yBar, &calc.zBar};
  float light[kTristimulusPoints];
  SpecValuesRelative(calc.illuminant, light, kFirstNm, calc.points);
  for (int c = 0; c < 3; ++c) {
    float weight[kTristimulusPoints];
    SpecValuesRelative(*functions[c], weight, kFirstNm, calc.points);
    for (int i = 0; i < calc.points; ++i) calc.weightedLight[c][i] = light[i] * weight[i];
  }
  calc.illuminantUnderY = 0.0f;
  for (int i = 0; i < calc.points; ++i) calc.illuminantUnderY += calc.weightedLight[1][i];
}

// The spectrum's values as Convert reads them once it has filled span and step.
void ReadForSum(const SpectrumRecord& spectrum, float* values, int points) {
  if (SpectrumSpanStepFilled(spectrum)) {
    SpecValuesRelative(spectrum, values, kFirstNm, points);
    return;
  }
  SpectrumRecord filled = spectrum;
  SpectrumFillSpanStep(filled);
  SpecValuesRelative(filled, values, kFirstNm, points);
}

}  // namespace

std::unique_ptr<TristimulusCalc> TristimulusCalcCreate(std::int32_t illuminantKind,
                                                       const SpectrumRecord* illuminant,
                                                       std::int32_t observerKind, std::uint32_t mode) {
  const bool knownIlluminant =
      illuminantKind == kIlluminantEmissive || (illuminantKind == kIlluminantGiven && illuminant != nullptr);
  if (!knownIlluminant || !KnownObserver(observerKind) || !KnownMode(mode)) return nullptr;
  std::unique_ptr<TristimulusCalc> calc(new (std::nothrow) TristimulusCalc);
  if (!calc) return nullptr;
  if (illuminantKind == kIlluminantEmissive) {
    SetFlatIlluminant(calc->illuminant);
    calc->emissive = 1;
  } else {
    calc->illuminant = *illuminant;
  }
  SetObserver(*calc, observerKind);
  calc->mode = mode;
  for (SpectrumRecord* record : {&calc->illuminant, &calc->xBar, &calc->yBar, &calc->zBar})
    SpectrumFillSpanStep(*record);
  WeighLight(*calc);
  return calc;
}

float TristimulusCalc::Factor() const {
  if (mode == XyzModeCamera) return kCameraFactor;
  if (mode == XyzModeUnscaled) return 1.0f;
  return emissive ? kLuminousEfficacy : (illuminantUnderY == 0.0f ? 0.0f : 1.0f / illuminantUnderY);
}

void TristimulusCalc::Convert(float xyz[3], SpectrumRecord& spectrum) const {
  SpectrumFillSpanStep(spectrum);
  float values[kTristimulusPoints];
  SpecValuesRelative(spectrum, values, kFirstNm, points);
  // Each sum runs in wavelength order, so that it comes out as one wavelength loop per
  // channel would give it.
  float sums[3] = {};
  for (int i = 0; i < points; ++i)
    for (int c = 0; c < 3; ++c) sums[c] += weightedLight[c][i] * values[i];
  Scale(xyz, sums);
}

void TristimulusCalc::ConvertEach(float (*xyz)[3], const SpectrumRecord* spectra, int n) const {
  constexpr int kGroups = kSideBySide / kFloatLanes;
  for (int first = 0; first < n; first += kSideBySide) {
    const int lanes = std::min(kSideBySide, n - first);
    // One row per wavelength, one lane per spectrum, so that the lanes' sums run together.
    float rows[kTristimulusPoints][kSideBySide];
    if (lanes < kSideBySide) std::fill(&rows[0][0], &rows[0][0] + kTristimulusPoints * kSideBySide, 0.0f);
    for (int lane = 0; lane < lanes; ++lane) {
      float column[kTristimulusPoints];
      ReadForSum(spectra[first + lane], column, points);
      for (int i = 0; i < points; ++i) rows[i][lane] = column[i];
    }
    FloatLanes sums[3][kGroups] = {};
    for (int i = 0; i < points; ++i) {
      for (int g = 0; g < kGroups; ++g) {
        const FloatLanes values = LoadLanes(&rows[i][g * kFloatLanes]);
        for (int c = 0; c < 3; ++c) sums[c][g] += weightedLight[c][i] * values;
      }
    }
    for (int lane = 0; lane < lanes; ++lane) {
      const int g = lane / kFloatLanes;
      const int k = lane % kFloatLanes;
      const float laneSums[3] = {sums[0][g][k], sums[1][g][k], sums[2][g][k]};
      Scale(xyz[first + lane], laneSums);
    }
  }
}

void TristimulusCalc::Scale(float xyz[3], const float sums[3]) const {
  const float factor = Factor();
  for (int c = 0; c < 3; ++c) {
    const float scaled = factor * sums[c];
    xyz[c] = scaled < 0.0f ? 0.0f : scaled;
  }
}

void TristimulusCalcFree(std::unique_ptr<TristimulusCalc> calc) { calc.reset(); }

std::int32_t SpecToXyz(float xyz[3], std::int32_t observerKind, std::int32_t illuminantKind,
                       SpectrumRecord& spectrum) {
  const auto calc = TristimulusCalcCreate(illuminantKind, &spectrum, observerKind, XyzModeStandard);
  if (!calc) return 1;
  calc->Convert(xyz, spectrum);
  return 0;
}

}  // namespace orva
