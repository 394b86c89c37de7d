#include "instrument/colour/colour_rendering_index.h"

#include <algorithm>

#include "instrument/colour/cct.h"
#include "instrument/colour/colour_spaces.h"
#include "instrument/colour/cri_adaptation.h"
#include "instrument/colour/gamut_area_index.h"
#include "instrument/colour/reference_tables.h"
#include "instrument/colour/rendering_reference.h"
#include "instrument/colour/tristimulus.h"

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

}  // namespace

bool ColourRenderingIndex(ColourResult& record) {
  record.ra = 0.0f;
  SpectrumRecord& test = *record.renderingCopy;

  // Robertson's temperature truncated to whole kelvin chooses and makes the reference, where
  // other tools use the unrounded temperature; the two are less than a kelvin apart.
  const float kelvin = SpecCct(CctKindPlanck, kObserverCie1931, &test, XyzModeCri);
  if (kelvin < 0.0f) return false;
  SpectrumRecord reference;
  if (!RenderingReference(reference, kelvin)) return false;

  float referenceWhite[3];
  float testWhite[3];
  {
    const TristimulusCalc* emissive = TristimulusCalcEmissive(kObserverCie1931, XyzModeCri);
    if (!emissive || !ToUnitLuminance(*emissive, reference, referenceWhite) ||
        !ToUnitLuminance(*emissive, test, testWhite))
      return false;
  }
  float referenceYuv[3];
  float testYuv[3];
  XyzToYuv(referenceYuv, referenceWhite);
  XyzToYuv(testYuv, testWhite);
  float referenceYcd[3] = {};
  float testYcd[3] = {};
  CriAdaptationCoefficients(referenceYcd, referenceYuv);
  CriAdaptationCoefficients(testYcd, testYuv);
  // A light whose c or d is 0 (far off the Planckian locus) cannot be adapted.
  if (testYcd[1] == 0.0f || testYcd[2] == 0.0f) return false;
  const double cRatio = static_cast<double>(referenceYcd[1]) / testYcd[1];
  const double dRatio = static_cast<double>(referenceYcd[2]) / testYcd[2];

  const auto underReference =
      TristimulusCalcCreate(kIlluminantGiven, &reference, kObserverCie1931, XyzModeCri);
  const auto underTest = TristimulusCalcCreate(kIlluminantGiven, &test, kObserverCie1931, XyzModeCri);
  if (!underReference || !underTest) return false;

  static const SampleRows samples = ReadSampleRows(ColourTablesGet().renderingSamples, kRenderingSamples);
  float referenceXyz[kRenderingSamples][3];
  underReference->ConvertEach(referenceXyz, samples);
  float referenceUvw[kRenderingSamples][3];
  for (int i = 0; i < kRenderingSamples; ++i) XyzToUvw(referenceWhite, referenceUvw[i], referenceXyz[i]);

  underTest->ConvertEach(record.sampleXyz, samples);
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
