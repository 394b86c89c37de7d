#include "instrument/colour/television_consistency_index.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "instrument/colour/camera_to_display.h"
#include "instrument/colour/delta_e2000.h"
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

bool TelevisionConsistencyIndex(ColourResult& record, const RenderingLight& shared) {
  record.tlci = 0.0f;
  std::fill(std::begin(record.tlciSamples), std::end(record.tlciSamples), 0.0f);
  // The instrument's own Robertson temperature, not the EBU tool's locus search.
  const float kelvin = shared.kelvin;
  if (kelvin < 0.0f) return false;

  // Outside the mixture the reference is the rendering reference of the temperature.
  SpectrumRecord reference;
  if (kelvin > kDaylightAbove || kelvin < kPlanckBelow) {
    if (shared.reference.count == 0) return false;
    reference = shared.reference;
  } else {
    SpectrumRecord generated;
    if (TelevisionConsistencyReference(generated, kelvin) != 0) return false;
    SpectrumResampleStep(reference, generated, 1.0f);
  }
  SpectrumNormalisePeak(reference);
  reference.scale = 1.0f;
  SpectrumRecord light = shared.light;
  SpectrumNormalisePeak(light);
  light.scale = 1.0f;

  TristimulusCalc underReference;
  TristimulusCalc underLight;
  if (!TristimulusCalcMakePair(underReference, reference, underLight, light, kObserverCamera, XyzModeCamera))
    return false;
  // What the camera makes of each light itself.
  float referenceWhite[3];
  float lightWhite[3];
  underReference.IlluminantXyz(referenceWhite);
  underLight.IlluminantXyz(lightWhite);
  for (int c = 0; c < 3; ++c) {
    referenceWhite[c] *= kWhiteReflectance * kReferenceSignalScale;
    lightWhite[c] *= kWhiteReflectance;
  }
  if (!Balanceable(referenceWhite) || !Balanceable(lightWhite)) return false;

  static const SampleRows patches = ReadSampleRows(ColourTablesGet().consistencyPatches, kConsistencyPatches);
  float referenceRgb[kConsistencyPatches][3];
  float lightRgb[kConsistencyPatches][3];
  underReference.ConvertEachWith(underLight, referenceRgb, lightRgb, patches);
  double fourthPowerSum = 0.0;
  for (int p = 0; p < kConsistencyPatches; ++p) {
    float referenceSignal[3];
    float lightSignal[3];
    for (int c = 0; c < 3; ++c) {
      referenceSignal[c] = referenceRgb[p][c] * kReferenceSignalScale / referenceWhite[c];
      lightSignal[c] = lightRgb[p][c] / lightWhite[c];
    }
    float referenceXyz[3];
    float lightXyz[3];
    CameraToDisplayXyz(referenceSignal, referenceXyz);
    CameraToDisplayXyz(lightSignal, lightXyz);
    const double difference = DeltaE2000(kDisplayWhite, referenceXyz, lightXyz);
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
