#include "instrument/colour/television_consistency_index.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "instrument/colour/camera_to_display.h"
#include "instrument/colour/colour_spaces.h"
#include "instrument/colour/patch_differences.h"
#include "instrument/colour/reference_illuminants.h"
#include "instrument/colour/reference_tables.h"
#include "instrument/colour/spectrum_resample.h"
#include "instrument/colour/tristimulus.h"

namespace orva {

namespace {

constexpr float kPlanckBelow = 3400.0f;
constexpr float kDaylightAbove = 5000.0f;
// The patches are compared on a white of reflectance 0.9 (EBU Tech 3355).
constexpr float kWhiteReflectance = 0.9f;
constexpr float kReferenceSignalScale = 100.0f;
// The display's white for CIEDE2000.
constexpr float kDisplayWhite[3] = {0.9504285f, 1.0f, 1.0889003f};
// Colour difference at which the score is 50, and the steepness of the score (EBU Tech 3355).
constexpr double kHalfScoreDifference = 3.16;
constexpr double kScoreExponent = 2.4;
// EBU Tech 3355 scores the 18 coloured patches, the first three rows of the chart; the neutral
// row stays in the patch table for the report pages that show all 24.
constexpr int kColouredPatches = 18;
static_assert(kColouredPatches <= kConsistencyPatches);
static_assert(kConsistencyPatches == kConsistencySamples);

// The score of a colour difference: 50 at the half-score difference.
double Score(double difference) {
  return 100.0 / (1.0 + std::pow(difference / kHalfScoreDifference, kScoreExponent));
}

struct Generated {
  SpectrumRecord spectrum;
  bool made = false;
};

Generated Generate(std::int32_t (*generator)(SpectrumRecord&, float), float kelvin) {
  Generated generated;
  generated.made = generator(generated.spectrum, kelvin) == 0;
  return generated;
}

// A camera channel that sees nothing of a light cannot be white-balanced.
bool Balanceable(const float white[3]) {
  for (int c = 0; c < 3; ++c)
    if (!(white[c] > 0.0f) || !std::isfinite(white[c])) return false;
  return true;
}

const SampleRows& ConsistencyPatchRows() {
  static const SampleRows patches = ReadSampleRows(ColourTablesGet().consistencyPatches, kConsistencyPatches);
  return patches;
}

}  // namespace

std::int32_t TelevisionConsistencyReference(SpectrumRecord& reference, float kelvin) {
  if (kelvin > kDaylightAbove) return SpecDaylight(reference, kelvin);
  if (kelvin < kPlanckBelow) return SpecPlanck(reference, kelvin);
  if (!(kelvin >= kPlanckBelow && kelvin <= kDaylightAbove)) return 1;
  // The two ends of the mixture never change.
  static const Generated daylight = Generate(SpecDaylight, kDaylightAbove);
  static const Generated planck = Generate(SpecPlanck, kPlanckBelow);
  if (!daylight.made || !planck.made) return 1;
  const double daylightWeight = static_cast<double>(kelvin) - kPlanckBelow;
  const double planckWeight = static_cast<double>(kDaylightAbove) - kelvin;
  const double span = static_cast<double>(kDaylightAbove) - kPlanckBelow;
  reference = daylight.spectrum;
  for (int i = 0; i < daylight.spectrum.count; ++i)
    reference.values[i] = static_cast<float>(
        (daylightWeight * daylight.spectrum.values[i] + planckWeight * planck.spectrum.values[i]) / span);
  return 0;
}

void TelevisionConsistencyReferenceSide(ConsistencyReferenceSide& side, float kelvin,
                                        const SpectrumRecord& renderingReference) {
  // Outside the mixture the reference is the rendering reference of the temperature.
  SpectrumRecord reference;
  if (kelvin > kDaylightAbove || kelvin < kPlanckBelow) {
    if (renderingReference.count == 0) return;
    reference = renderingReference;
  } else {
    SpectrumRecord generated;
    if (TelevisionConsistencyReference(generated, kelvin) != 0) return;
    SpectrumResampleStep(reference, generated, 1.0f);
  }
  SpectrumNormalisePeak(reference);
  reference.scale = 1.0f;
  TristimulusCalc underReference;
  if (!TristimulusCalcMake(underReference, kIlluminantGiven, &reference, kObserverCamera, XyzModeCamera)) return;
  // What the camera makes of the reference itself.
  float white[3];
  underReference.IlluminantXyz(white);
  for (float& channel : white) channel *= kWhiteReflectance * kReferenceSignalScale;
  if (!Balanceable(white)) return;
  float rgb[kConsistencyPatches][3];
  underReference.ConvertEach(rgb, ConsistencyPatchRows());
  for (int p = 0; p < kConsistencyPatches; ++p) {
    float signal[3];
    for (int c = 0; c < 3; ++c) signal[c] = rgb[p][c] * kReferenceSignalScale / white[c];
    float xyz[3];
    CameraToDisplayXyz(signal, xyz);
    XyzToLab(kDisplayWhite, side.patchLab[p], xyz);
  }
  side.usable = true;
}

bool TelevisionConsistencyIndex(ColourResult& record, const RenderingLight& shared) {
  record.tlci = 0.0f;
  std::fill(std::begin(record.tlciSamples), std::end(record.tlciSamples), 0.0f);
  // The instrument's own Robertson temperature, not the EBU tool's locus search.
  if (shared.kelvin < 0.0f || !shared.side || !shared.side->consistency.usable) return false;
  const ConsistencyReferenceSide& reference = shared.side->consistency;

  SpectrumRecord light = shared.light;
  SpectrumNormalisePeak(light);
  light.scale = 1.0f;
  TristimulusCalc underLight;
  if (!TristimulusCalcMake(underLight, kIlluminantGiven, &light, kObserverCamera, XyzModeCamera)) return false;
  // What the camera makes of the light itself.
  float lightWhite[3];
  underLight.IlluminantXyz(lightWhite);
  for (float& channel : lightWhite) channel *= kWhiteReflectance;
  if (!Balanceable(lightWhite)) return false;

  float lightRgb[kConsistencyPatches][3];
  underLight.ConvertEach(lightRgb, ConsistencyPatchRows());
  float lightSignal[kConsistencyPatches][3];
  for (int p = 0; p < kConsistencyPatches; ++p)
    for (int c = 0; c < 3; ++c) lightSignal[p][c] = lightRgb[p][c] / lightWhite[c];
  float differences[kConsistencyPatches];
  PatchDifferencesEach(kDisplayWhite, lightSignal, reference.patchLab, differences, kConsistencyPatches);
  double fourthPowerSum = 0.0;
  for (int p = 0; p < kConsistencyPatches; ++p) {
    const double difference = differences[p];
    record.tlciSamples[p] = static_cast<float>(Score(difference));
    if (p >= kColouredPatches) continue;
    const double squared = difference * difference;
    fourthPowerSum += squared * squared;
  }
  // The fourth-power mean over the coloured patches, as EBU Tech 3355 combines them: the worst
  // rendered colours weigh most.
  const double meanDifference = std::pow(fourthPowerSum / kColouredPatches, 0.25);
  record.tlci = static_cast<float>(Score(meanDifference));
  return true;
}

}  // namespace orva
