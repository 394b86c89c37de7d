#include "instrument/colour/tm30.h"

#include <cmath>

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

// Brings the light to Y10 = 100 through its scale, or false when it has no luminance to scale by.
bool ToY100(const TristimulusCalc& emissive, SpectrumRecord& light) {
  float xyz[3];
  emissive.Convert(xyz, light);
  const float y = xyz[1];
  if (!(y > 0.0f) || !std::isfinite(y)) return false;
  light.scale *= y / 100.0f;
  return true;
}

// J', a', b' and hue of every sample under the reference and under the test light, each seen
// with the light's own white; false when a conversion fails.
bool SamplesUnder(const TristimulusCalc& underReference, const TristimulusCalc& underTest, Tm30Block& block) {
  float referenceWhite[3];
  float testWhite[3];
  underReference.IlluminantXyz(referenceWhite);
  underTest.IlluminantXyz(testWhite);
  static const SampleRows samples = ReadSampleRows(ColourTablesGet().tm30Samples, kTm30Samples);
  float referenceXyz[kTm30Samples][3];
  float testXyz[kTm30Samples][3];
  underReference.ConvertEachWith(underTest, referenceXyz, testXyz, samples);
  return XyzToCam02UcsEach(Cam02WhiteOf(referenceWhite), block.referenceSamples, referenceXyz, kTm30Samples) ==
             kTm30Samples &&
         XyzToCam02UcsEach(Cam02WhiteOf(testWhite), block.testSamples, testXyz, kTm30Samples) == kTm30Samples;
}

}  // namespace

std::int32_t Tm30Reference(SpectrumRecord& reference, float kelvin) {
  if (kelvin <= kPlanckUpTo) return SpecPlanck(reference, kelvin);
  if (kelvin < kDaylightFrom) return SpecDaylightPlanckMix(reference, kelvin);
  return SpecDaylight(reference, kelvin);
}

bool Tm30Evaluate(ColourResult& record, const RenderingLight& shared) {
  Tm30Block& block = record.tm30;
  block.cct = shared.kelvin;
  if (block.cct < 0.0f) return false;

  // Outside the mixture the reference is the rendering reference of the temperature.
  SpectrumRecord reference;
  if (block.cct <= kPlanckUpTo || block.cct >= kDaylightFrom) {
    if (shared.reference.count == 0) return false;
    reference = shared.reference;
  } else {
    SpectrumRecord generated;
    if (Tm30Reference(generated, block.cct) != 0) return false;
    SpectrumResampleStep(reference, generated, 1.0f);
  }
  SpectrumRecord test = shared.light;

  const TristimulusCalc* emissive = TristimulusCalcEmissive(kObserverCie1964, XyzModeUnscaled);
  if (!emissive) return false;
  if (!ToY100(*emissive, reference) || !ToY100(*emissive, test)) return false;
  TristimulusCalc underReference;
  TristimulusCalc underTest;
  if (!TristimulusCalcMakePair(underReference, reference, underTest, test, kObserverCie1964,
                               XyzModeUnscaled) ||
      !SamplesUnder(underReference, underTest, block))
    return false;

  double differenceSum = 0.0;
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
    block.sampleFidelity[i] = static_cast<float>(Tm30Rescale(unscaled));
    differenceSum += difference;
  }
  const double unscaledRf = 100.0 - kTm30FidelityScale * differenceSum * (1.0 / kTm30Samples);
  block.unscaledRf = static_cast<float>(unscaledRf);
  block.rf = static_cast<float>(Tm30Rescale(unscaledRf));

  Tm30Bins(block);
  Tm30VectorGraphic(block);
  return true;
}

}  // namespace orva
