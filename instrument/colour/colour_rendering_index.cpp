#include "instrument/colour/colour_rendering_index.h"

#include <algorithm>

#include "instrument/colour/colour_spaces.h"
#include "instrument/colour/cri_adaptation.h"
#include "instrument/colour/gamut_area_index.h"
#include "instrument/colour/reference_tables.h"

namespace orva {

namespace {

constexpr int kGeneralIndexSamples = 8;

// CIE 13.3-1995: the von Kries-type adaptation of a sample seen under the test light to the
// reference white, in CIE 1960 u, v. cRatio and dRatio are the reference's c and d over the
// test light's.
void AdaptToReference(float yuv[3], double cRatio, double dRatio) {
  float ycd[3];
  CriAdaptationCoefficients(ycd, yuv);
  const double c = cRatio * ycd[1];
  const double d = dRatio * ycd[2];
  const double k = 16.518 + 1.481 * c - d;
  if (k < 1e-9) {
    yuv[1] = yuv[2] = 0.0f;
    return;
  }
  yuv[1] = static_cast<float>((10.872 + 0.404 * c - 4.0 * d) / k);
  yuv[2] = static_cast<float>(5.52 / k);
}

const SampleRows& RenderingSampleRows() {
  static const SampleRows samples = ReadSampleRows(ColourTablesGet().renderingSamples, kRenderingSamples);
  return samples;
}

}  // namespace

void ColourRenderingReferenceSamples(const TristimulusCalc& underReference, const float referenceWhite[3],
                                     float (*referenceUvw)[3]) {
  float referenceXyz[kRenderingSamples][3];
  underReference.ConvertEach(referenceXyz, RenderingSampleRows());
  for (int i = 0; i < kRenderingSamples; ++i) XyzToUvw(referenceWhite, referenceUvw[i], referenceXyz[i]);
}

bool ColourRenderingIndex(ColourResult& record, const RenderingLight& shared) {
  record.ra = 0.0f;
  // Robertson's temperature truncated to whole kelvin chose and made the reference, where other
  // tools use the unrounded temperature; the two are less than a kelvin apart.
  if (!shared.tables) return false;
  const float* referenceWhite = shared.referenceWhite;
  float referenceYuv[3];
  float testYuv[3];
  XyzToYuv(referenceYuv, referenceWhite);
  XyzToYuv(testYuv, shared.lightWhite);
  float referenceYcd[3] = {};
  float testYcd[3] = {};
  CriAdaptationCoefficients(referenceYcd, referenceYuv);
  CriAdaptationCoefficients(testYcd, testYuv);
  // A light whose c or d is 0 (far off the Planckian locus) cannot be adapted.
  if (testYcd[1] == 0.0f || testYcd[2] == 0.0f) return false;
  const double cRatio = static_cast<double>(referenceYcd[1]) / testYcd[1];
  const double dRatio = static_cast<double>(referenceYcd[2]) / testYcd[2];

  shared.underLight.ConvertEach(record.sampleXyz, RenderingSampleRows());
  const float(*referenceUvw)[3] = shared.side->rendering.sampleUvw;

  float testUvw[kRenderingSamples][3];
  for (int i = 0; i < kRenderingSamples; ++i) {
    XyzToYuvPrime(record.sampleYuvPrime[i], record.sampleXyz[i]);
    float yuv[3];
    XyzToYuv(yuv, record.sampleXyz[i]);
    AdaptToReference(yuv, cRatio, dRatio);
    YuvToUvw(referenceWhite, testUvw[i], yuv);
  }

  GamutAreaIndex(record);

  double generalSum = 0.0;
  for (int i = 0; i < kRenderingSamples; ++i) {
    const double special = 100.0 - 4.6 * Distance3(referenceUvw[i], testUvw[i]);
    // No lower limit: a special index may be negative.
    record.ri[i] = static_cast<float>(std::min(special, 100.0));
    if (i < kGeneralIndexSamples) generalSum += record.ri[i];
  }
  // Held to 0..100: a light whose mean is negative reports 0, where CIE 13.3 lets Ra go negative.
  record.ra = static_cast<float>(std::clamp(generalSum / kGeneralIndexSamples, 0.0, 100.0));
  return record.ra != 0.0f;
}

}  // namespace orva
