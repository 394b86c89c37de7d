#include "instrument/colour/colour_result_evaluate.h"

#include <algorithm>
#include <cmath>

#include "instrument/colour/cct.h"
#include "instrument/colour/colour_quality_scale.h"
#include "instrument/colour/colour_rendering_index.h"
#include "instrument/colour/colour_result_duv.h"
#include "instrument/colour/colour_spaces.h"
#include "instrument/colour/dominant_wavelength.h"
#include "instrument/colour/gallilux.h"
#include "instrument/colour/gamut_area_index.h"
#include "instrument/colour/luminous_efficacy.h"
#include "instrument/colour/matrix_apply.h"
#include "instrument/colour/melanopic.h"
#include "instrument/colour/photometry.h"
#include "instrument/colour/photon_flux.h"
#include "instrument/colour/rendering_light.h"
#include "instrument/colour/television_consistency_index.h"
#include "instrument/colour/tm30.h"
#include "instrument/colour/tristimulus.h"

namespace orva {

namespace {

constexpr double kSmallestTristimulusSum = 1e-9;

// The light's X, Y, Z times the gains, through the matrix.
void Corrected(const ColourResult& record, const float lightXyz[3], float xyz[3]) {
  std::copy(lightXyz, lightXyz + 3, xyz);
  xyz[0] *= record.xGain;
  xyz[1] *= record.yGain;
  xyz[2] *= record.zGain;
  MatrixApply(record.correctionMatrix, xyz, xyz, 3);
}

bool HasColour(const float xyz[3]) {
  return static_cast<double>(xyz[0]) + xyz[1] + xyz[2] >= kSmallestTristimulusSum;
}

// Light: X, Y and Z finite, Y and their sum no less than the least the evaluation takes as colour.
bool IsLight(const float xyz[3]) {
  return std::isfinite(xyz[0]) && std::isfinite(xyz[1]) && std::isfinite(xyz[2]) &&
         xyz[1] >= kSmallestTristimulusSum && HasColour(xyz);
}

// The factor that brings the spectrum from the gain it carries to the record's gain.
float GainStillToApply(const SpectrumRecord& spectrum, float gain) {
  return spectrum.carriedGain != 0.0f ? gain / spectrum.carriedGain : gain;
}

// The spectrum in physical form with its gain.
void ToPhysical(ColourResult& record) {
  SpectrumRecord& spectrum = *record.mainSpectrum;
  SpectrumApplyGain(spectrum, GainStillToApply(spectrum, record.spectrumGain));
  record.lightSourceMode = kIlluminantEmissive;
}

// The rendering metrics on what they share of the light, whose X, Y, Z and Y10 are known.
void RenderingMetrics(ColourResult& record, const float lightXyz[3], float lightY10) {
  RenderingLight shared;
  RenderingLightPrepare(shared, *record.mainSpectrum, lightXyz, lightY10);
  ColourRenderingIndex(record, shared);
  ColourQualityScale(record, shared);
  TelevisionConsistencyIndex(record, shared);
  Tm30Evaluate(record, shared);
}

// The CIE 1931 quantities of ColourResultChromaticity from the light's own X, Y, Z.
bool ChromaticityOf(ColourResult& record, const float lightXyz[3]) {
  float xyz[3];
  Corrected(record, lightXyz, xyz);
  std::copy(xyz, xyz + 3, record.xyz);
  if (!HasColour(xyz)) return false;
  XyzToYxy(record.yxy, xyz);
  XyzToYuv(record.yuv, xyz);
  XyzToYuvPrime(record.yuvPrime, xyz);
  CctFromXyz(record.cct, xyz[0], xyz[1], xyz[2]);
  return true;
}

// The CIE 1964 quantities of ColourResultChromaticity10 from the light's own X10, Y10, Z10.
bool Chromaticity10Of(ColourResult& record, const float lightXyz[3]) {
  float xyz[3];
  Corrected(record, lightXyz, xyz);
  std::copy(xyz, xyz + 3, record.xyz10);
  if (!HasColour(xyz)) return false;
  XyzToYxy(record.yxy10, xyz);
  XyzToYuvPrime(record.yuvPrime10, xyz);
  return true;
}

// Tristimulus values, chromaticities, CCT and illuminance, with the light's own CIE 1931
// X, Y, Z into lightXyz and its CIE 1964 Y in XyzModeUnscaled into lightY10; false when the
// record has no usable colour. The light in physical form is emissive: both observers' sums run
// over one reading of it.
bool Colorimetry(ColourResult& record, float lightXyz[3], float& lightY10) {
  const TristimulusCalc* cie1931 = TristimulusCalcEmissive(kObserverCie1931, XyzModeStandard);
  const TristimulusCalc* cie1964 = TristimulusCalcEmissive(kObserverCie1964, XyzModeUnscaled);
  if (!cie1931 || !cie1964) return false;
  float unscaled10[3];
  cie1931->ConvertWith(*cie1964, lightXyz, unscaled10, *record.mainSpectrum);
  lightY10 = unscaled10[1];
  // XyzModeStandard's values are the same sums, negatives as 0 alike, times its emissive factor.
  float lightXyz10[3];
  for (int c = 0; c < 3; ++c) lightXyz10[c] = static_cast<float>(kPhotopicLumensPerMilliwatt) * unscaled10[c];
  if (!ChromaticityOf(record, lightXyz)) return false;
  Chromaticity10Of(record, lightXyz10);
  record.illuminance = record.xyz[1];
  return true;
}

// The luminous integrals, melanopic and Gallilux illuminance: the spectrum is read once and
// the four sums run side by side.
void WeightedSums(ColourResult& record) {
  const VisibleWeighting* const weightings[] = {&PhotopicWeighting(), &ScotopicWeighting(),
                                                &MelanopicWeighting(), &GalliluxWeighting()};
  double sums[4];
  VisibleWeightedSums(*record.mainSpectrum, weightings, sums);
  LuminousIntegralsFromSums(record, sums[0], sums[1]);
  MelanopicFromSum(record, sums[2]);
  GalliluxFromSum(record, sums[3]);
}

// What follows from the chromaticity: Duv and the offsets, foot-candles, λD and purity.
void LocusQuantities(ColourResult& record) {
  ColourResultDuv(record, record.duv);
  FootCandles(record);
  record.dominantWavelength = static_cast<float>(DominantWavelength(record));
}

// Back to the normalised form, carrying the gain. A gain of 0 or one that is not finite leaves
// nothing that could be divided out again.
void ToNormalised(ColourResult& record) {
  SpectrumRecord& spectrum = *record.mainSpectrum;
  SpectrumNormalisePeak(spectrum);
  record.peakValue = spectrum.scale;
  const float gain = record.spectrumGain;
  spectrum.carriedGain = gain != 0.0f && std::isfinite(gain) ? gain : 0.0f;
}

}  // namespace

bool ColourResultChromaticity(ColourResult& record) {
  float lightXyz[3];
  if (SpecToXyz(lightXyz, kObserverCie1931, record.lightSourceMode, *record.mainSpectrum) != 0) return false;
  return ChromaticityOf(record, lightXyz);
}

bool ColourResultChromaticity10(ColourResult& record) {
  float lightXyz[3];
  if (SpecToXyz(lightXyz, kObserverCie1964, record.lightSourceMode, *record.mainSpectrum) != 0) return false;
  return Chromaticity10Of(record, lightXyz);
}

SpectrumRefusal ColourResultSpectrumRefusal(const ColourResult& record, float spectrumGain) {
  const SpectrumRecord& spectrum = *record.mainSpectrum;
  return SpectrumGate(spectrum, GainStillToApply(spectrum, spectrumGain));
}

bool ColourResultSpectrumUsable(const ColourResult& record, float spectrumGain) {
  return ColourResultSpectrumRefusal(record, spectrumGain) == SpectrumRefusal::None;
}

bool ColourResultCorrectionKeepsLight(const ColourResult& record) {
  SpectrumRecord frame = *record.mainSpectrum;
  SpectrumApplyGain(frame, 1.0f);
  float stored[3];
  if (SpecToXyz(stored, kObserverCie1931, kIlluminantEmissive, frame) != 0) return true;
  // The frame as measured: without the spectrum gain it may already carry.
  const double carried = frame.carriedGain != 0.0f ? frame.carriedGain : 1.0;
  float light[3];
  for (int k = 0; k < 3; ++k) light[k] = static_cast<float>(stored[k] / carried);
  if (!IsLight(light)) return true;
  const double gains[3] = {record.xGain, record.yGain, record.zGain};
  float corrected[3];
  for (int k = 0; k < 3; ++k) corrected[k] = static_cast<float>(light[k] * gains[k] * record.spectrumGain);
  MatrixApply(record.correctionMatrix, corrected, corrected, 3);
  return IsLight(corrected);
}

bool ColourResultEvaluate(ColourResult& record) {
  if (!ColourResultSpectrumUsable(record, record.spectrumGain)) return false;
  if (!ColourResultCorrectionKeepsLight(record)) return false;
  ToPhysical(record);
  float lightXyz[3];
  float lightY10 = 0.0f;
  if (Colorimetry(record, lightXyz, lightY10)) {
    WeightedSums(record);
    PhotonFluxBands(record);
    RenderingMetrics(record, lightXyz, lightY10);
    GamutAreaIndex(record);
    Irradiance(record);
    LocusQuantities(record);
  }
  ToNormalised(record);
  return true;
}

bool ColourResultEvaluateBasic(ColourResult& record) {
  if (!ColourResultSpectrumUsable(record, record.spectrumGain)) return false;
  if (!ColourResultCorrectionKeepsLight(record)) return false;
  ToPhysical(record);
  float lightXyz[3];
  float lightY10 = 0.0f;
  if (Colorimetry(record, lightXyz, lightY10)) {
    ColourResultLuminousIntegrals(record);
    LocusQuantities(record);
  }
  ToNormalised(record);
  return true;
}

}  // namespace orva
