#include "instrument/colour/rendering_light.h"

#include "instrument/colour/cct.h"
#include "instrument/colour/rendering_reference.h"

namespace orva {

void RenderingLightPrepare(RenderingLight& shared, const SpectrumRecord& light, const float lightXyz[3]) {
  shared.light = light;
  SpectrumFillSpanStep(shared.light);
  // XyzModeCri and XyzModeCqs weigh and scale as XyzModeStandard does, so the light's X, Y, Z
  // serve for its temperature and its luminance alike.
  shared.kelvin = CctOfLightXyz(CctKindPlanck, lightXyz);
  shared.reference.count = 0;
  shared.tables = false;
  if (shared.kelvin < 0.0f || !RenderingReference(shared.reference, shared.kelvin)) return;

  // The reference and the light each brought to Y = 1 through its scale, so that every later
  // sum sees them so; the tables of both are made once for CRI and CQS, and their whites taken
  // from the tables.
  const TristimulusCalc* emissive = TristimulusCalcEmissive(kObserverCie1931, XyzModeCri);
  if (!emissive) return;
  shared.unitReference = shared.reference;
  shared.unitLight = shared.light;
  float referenceXyz[3];
  emissive->Convert(referenceXyz, shared.unitReference);
  if (!(referenceXyz[1] > 0.0f) || !(lightXyz[1] > 0.0f)) return;
  shared.unitReference.scale *= referenceXyz[1];
  shared.unitLight.scale *= lightXyz[1];
  if (!TristimulusCalcMakePair(shared.underReference, shared.unitReference, shared.underLight,
                               shared.unitLight, kObserverCie1931, XyzModeCri))
    return;
  shared.underReference.IlluminantXyz(shared.referenceWhite);
  shared.underLight.IlluminantXyz(shared.lightWhite);
  shared.tables = shared.referenceWhite[1] > 0.0f && shared.lightWhite[1] > 0.0f;
}

void RenderingLightPrepare(RenderingLight& shared, const SpectrumRecord& light) {
  SpectrumRecord read = light;
  float lightXyz[3] = {};
  SpecToXyz(lightXyz, kObserverCie1931, kIlluminantEmissive, read);
  RenderingLightPrepare(shared, light, lightXyz);
}

}  // namespace orva
