#include "instrument/colour/colour_quality_scale.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "instrument/colour/chromatic_adaptation.h"
#include "instrument/colour/colour_spaces.h"
#include "instrument/colour/reference_tables.h"

namespace orva {

static_assert(kQualityScaleSamples == kRenderingSamples);

namespace {

// The polynomial CCT factor (held to at most 1, no lower limit) and the scale 3.1 of CQS 7.x
// (Davis and Ohno 2010), on the 7.4 samples it was published with.
double CctFactor(double t) {
  const double factor = 9.2672e-11 * t * t * t - 8.3959e-7 * t * t + 0.00255 * t - 1.612;
  return factor > 1.0 ? 1.0 : factor;
}
constexpr double kDifferenceScale = 3.1;

// CMCCAT2000 cone-space scaling of a test colour to the reference white. The scaling is linear,
// so a colour needs no division by its own Y first: a black sample stays black.
void AdaptToReference(float xyz[3], const float coneRatio[3]) {
  float cones[3];
  CmcCat2000(cones, xyz);
  for (int c = 0; c < 3; ++c) cones[c] *= coneRatio[c];
  CmcCat2000Inverse(xyz, cones);
}

double Chroma(const float lab[3]) {
  return std::hypot(static_cast<double>(lab[1]), static_cast<double>(lab[2]));
}

// Cone responses of a white at Y = 1.
void WhiteCones(float cones[3], const float white[3]) {
  const float unit[3] = {white[0] / white[1], 1.0f, white[2] / white[1]};
  CmcCat2000(cones, unit);
}

// Davis and Ohno 2010: the logarithmic end keeps a scale near 0 from going negative. A single
// sample's difference is scored as the samples' mean difference is.
float Score(double difference, double cctFactor) {
  return static_cast<float>(10.0 * std::log(std::exp((100.0 - kDifferenceScale * difference) / 10.0) + 1.0) *
                            cctFactor);
}

const SampleRows& QualityScaleSampleRows() {
  static const SampleRows samples = ReadSampleRows(ColourTablesGet().qualityScaleSamples, kQualityScaleSamples);
  return samples;
}

}  // namespace

void ColourQualityReferenceSamples(const TristimulusCalc& underReference, const float referenceWhite[3],
                                   float (*referenceLab)[3], double* referenceChroma) {
  float referenceXyz[kQualityScaleSamples][3];
  underReference.ConvertEach(referenceXyz, QualityScaleSampleRows());
  for (int i = 0; i < kQualityScaleSamples; ++i) {
    XyzToLab(referenceWhite, referenceLab[i], referenceXyz[i]);
    referenceChroma[i] = Chroma(referenceLab[i]);
  }
}

bool ColourQualityScale(ColourResult& record, const RenderingLight& shared) {
  record.cqs = 0.0f;
  std::fill(std::begin(record.cqsSamples), std::end(record.cqsSamples), 0.0f);
  // Robertson's temperature, truncated to whole kelvin, chose the reference and gives the factor.
  if (!shared.tables) return false;
  const double cctFactor = CctFactor(shared.kelvin);
  const float* referenceWhite = shared.referenceWhite;
  const float* testWhite = shared.lightWhite;
  float referenceCones[3];
  float testCones[3];
  WhiteCones(referenceCones, referenceWhite);
  WhiteCones(testCones, testWhite);
  float coneRatio[3];
  for (int c = 0; c < 3; ++c) {
    // A light with no response in a cone channel cannot be adapted.
    if (testCones[c] == 0.0f) return false;
    coneRatio[c] = referenceCones[c] / testCones[c];
  }
  float adaptedTestWhite[3] = {testWhite[0], testWhite[1], testWhite[2]};
  AdaptToReference(adaptedTestWhite, coneRatio);

  float testXyz[kQualityScaleSamples][3];
  shared.underLight.ConvertEach(testXyz, QualityScaleSampleRows());
  const RenderingReferenceSide& reference = shared.side->rendering;
  double sumOfSquares = 0.0;
  for (int i = 0; i < kQualityScaleSamples; ++i) {
    const float* referenceLab = reference.qualityLab[i];
    float testLab[3];
    AdaptToReference(testXyz[i], coneRatio);
    XyzToLab(adaptedTestWhite, testLab, testXyz[i]);

    const double difference = Distance3(referenceLab, testLab);
    const double chromaGain = Chroma(testLab) - reference.qualityChroma[i];
    // A gain in chroma counts only through the lightness and hue parts of the difference.
    const double counted = chromaGain > 0.0
                               ? std::sqrt(std::fmax(difference * difference - chromaGain * chromaGain, 0.0))
                               : difference;
    sumOfSquares += counted * counted;
    record.cqsSamples[i] = Score(counted, cctFactor);
  }
  const double rms = std::sqrt(sumOfSquares / kQualityScaleSamples);
  record.cqs = Score(rms, cctFactor);
  return rms != 0.0;
}

}  // namespace orva
