#include "instrument/colour/rendering_light.h"

#include "instrument/colour/cct.h"
#include "instrument/colour/rendering_reference.h"

namespace orva {

namespace {

// Brings a light whose Y is y to Y = 1 through its scale, so that every later sum sees it so,
// makes its table as the illuminant of the samples and takes its white from the table. False
// when it has no light under ȳ.
bool AtUnitLuminance(SpectrumRecord& light, float y, TristimulusCalc& table, float white[3]) {
  if (!(y > 0.0f)) return false;
  light.scale *= y;
  if (!TristimulusCalcMake(table, kIlluminantGiven, &light, kObserverCie1931, XyzModeCri)) return false;
  table.IlluminantXyz(white);
  return white[1] > 0.0f;
}

}  // namespace

void RenderingLightPrepare(RenderingLight& shared, const SpectrumRecord& light, const float lightXyz[3]) {
  shared.light = light;
  SpectrumFillSpanStep(shared.light);
  // XyzModeCri and XyzModeCqs weigh and scale as XyzModeStandard does, so the light's X, Y, Z
  // serve for its temperature and its luminance alike.
  shared.kelvin = CctOfLightXyz(CctKindPlanck, lightXyz);
  shared.reference.count = 0;
  shared.tables = false;
  if (shared.kelvin < 0.0f || !RenderingReference(shared.reference, shared.kelvin)) return;

  // The tables are made once for CRI and CQS.
  const TristimulusCalc* emissive = TristimulusCalcEmissive(kObserverCie1931, XyzModeCri);
  if (!emissive) return;
  shared.unitReference = shared.reference;
  shared.unitLight = shared.light;
  float referenceXyz[3];
  emissive->Convert(referenceXyz, shared.unitReference);
  shared.tables =
      AtUnitLuminance(shared.unitReference, referenceXyz[1], shared.underReference, shared.referenceWhite) &&
      AtUnitLuminance(shared.unitLight, lightXyz[1], shared.underLight, shared.lightWhite);
}

void RenderingLightPrepare(RenderingLight& shared, const SpectrumRecord& light) {
  SpectrumRecord read = light;
  float lightXyz[3] = {};
  SpecToXyz(lightXyz, kObserverCie1931, kIlluminantEmissive, read);
  RenderingLightPrepare(shared, light, lightXyz);
}

}  // namespace orva
