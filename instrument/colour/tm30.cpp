#include "instrument/colour/tm30.h"

#include <cmath>
#include <cstring>

#include "instrument/colour/cam02_ucs.h"
#include "instrument/colour/reference_illuminants.h"
#include "instrument/colour/reference_tables.h"
#include "instrument/colour/spectrum_resample.h"
#include "instrument/colour/tm30_bins.h"
#include "instrument/colour/tristimulus.h"

namespace orva {

namespace {

// IES TM-30-15 references: Planckian up to 4500 K, daylight from 5500 K, a mixture between.
constexpr float kPlanckUpTo = 4500.0f;
constexpr float kDaylightFrom = 5500.0f;

// Brings the light whose Y10 is y to Y10 = 100 through its scale, or false when it has no
// luminance to scale by.
bool ToY100(float y, SpectrumRecord& light) {
  if (!(y > 0.0f) || !std::isfinite(y)) return false;
  light.scale *= y / 100.0f;
  return true;
}

const SampleRows& Tm30SampleRows() {
  static const SampleRows samples = ReadSampleRows(ColourTablesGet().tm30Samples, kTm30Samples);
  return samples;
}

// J', a', b' and hue of every sample under the light, seen with the light's own white, into
// out; returns how many the colour appearance model took, from the first on.
int SamplesUnder(const TristimulusCalc& underLight, float (*out)[4]) {
  float white[3];
  underLight.IlluminantXyz(white);
  float xyz[kTm30Samples][3];
  underLight.ConvertEach(xyz, Tm30SampleRows());
  return XyzToCam02UcsEach(Cam02WhiteOf(white), out, xyz, kTm30Samples);
}

// The light of the given Y10 at Y10 = 100 as the illuminant of the samples; false when it has
// no luminance.
bool MakeUnderLight(TristimulusCalc& underLight, SpectrumRecord& light, float y) {
  return ToY100(y, light) &&
         TristimulusCalcMake(underLight, kIlluminantGiven, &light, kObserverCie1964, XyzModeUnscaled);
}

}  // namespace

std::int32_t Tm30Reference(SpectrumRecord& reference, float kelvin) {
  if (kelvin <= kPlanckUpTo) return SpecPlanck(reference, kelvin);
  if (kelvin < kDaylightFrom) return SpecDaylightPlanckMix(reference, kelvin);
  return SpecDaylight(reference, kelvin);
}

void Tm30ReferenceSideMake(Tm30ReferenceSide& side, float kelvin, const SpectrumRecord& renderingReference) {
  // Outside the mixture the reference is the rendering reference of the temperature.
  SpectrumRecord reference;
  if (kelvin <= kPlanckUpTo || kelvin >= kDaylightFrom) {
    if (renderingReference.count == 0) return;
    reference = renderingReference;
  } else {
    SpectrumRecord generated;
    if (Tm30Reference(generated, kelvin) != 0) return;
    SpectrumResampleStep(reference, generated, 1.0f);
  }
  const TristimulusCalc* emissive = TristimulusCalcEmissive(kObserverCie1964, XyzModeUnscaled);
  if (!emissive) return;
  float xyz[3];
  emissive->Convert(xyz, reference);
  TristimulusCalc underReference;
  if (!MakeUnderLight(underReference, reference, xyz[1])) return;
  side.converted = SamplesUnder(underReference, side.samples);
  if (side.converted == kTm30Samples) Tm30ReferenceBinsOf(side.bins, side.samples);
  side.usable = true;
}

bool Tm30Evaluate(ColourResult& record, const RenderingLight& shared) {
  Tm30Block& block = record.tm30;
  block.cct = shared.kelvin;
  if (block.cct < 0.0f || !shared.side || !shared.side->tm30.usable) return false;
  const Tm30ReferenceSide& reference = shared.side->tm30;

  // The light's own Y10, which the colorimetry found in the same mode.
  SpectrumRecord test = shared.light;
  TristimulusCalc underTest;
  if (!MakeUnderLight(underTest, test, shared.lightY10)) return false;
  float testSamples[kTm30Samples][4];
  const int testConverted = SamplesUnder(underTest, testSamples);
  // The reference's samples first: where the model cannot take one, the block keeps those
  // before it and none of the light's.
  std::memcpy(block.referenceSamples, reference.samples, sizeof reference.samples[0] * reference.converted);
  if (reference.converted != kTm30Samples) return false;
  std::memcpy(block.testSamples, testSamples, sizeof testSamples[0] * testConverted);
  if (testConverted != kTm30Samples) return false;

  double differenceSum = 0.0;
  double unscaledFidelity[kTm30Samples];
  for (int i = 0; i < kTm30Samples; ++i) {
    const float* r = block.referenceSamples[i];
    const float* t = block.testSamples[i];
    const double dj = static_cast<double>(t[0]) - r[0];
    const double da = static_cast<double>(t[1]) - r[1];
    const double db = static_cast<double>(t[2]) - r[2];
    const double difference = std::sqrt(dj * dj + da * da + db * db);
    const double unscaled = 100.0 - kTm30FidelityScale * difference;
    block.deltaE[i] = static_cast<float>(difference);
    block.unscaledSampleFidelity[i] = static_cast<float>(unscaled);
    unscaledFidelity[i] = unscaled;
    differenceSum += difference;
  }
  Tm30RescaleEach(unscaledFidelity, block.sampleFidelity, kTm30Samples);
  const double unscaledRf = 100.0 - kTm30FidelityScale * differenceSum * (1.0 / kTm30Samples);
  block.unscaledRf = static_cast<float>(unscaledRf);
  block.rf = static_cast<float>(Tm30Rescale(unscaledRf));

  Tm30Bins(block, reference.bins);
  Tm30VectorGraphic(block, reference.bins);
  return true;
}

}  // namespace orva
