#include "instrument/colour/rendering_light.h"

#include "instrument/colour/cct.h"
#include "instrument/colour/rendering_reference.h"

namespace orva {

void RenderingLightPrepare(RenderingLight& shared, const SpectrumRecord& light) {
  shared.light = light;
  shared.kelvin = SpecCct(CctKindPlanck, kObserverCie1931, &shared.light, XyzModeStandard);
  shared.reference.count = 0;
  shared.tables = false;
  if (shared.kelvin < 0.0f || !RenderingReference(shared.reference, shared.kelvin)) return;

  // XyzModeCri and XyzModeCqs weigh and scale alike; the tables are made once for both.
  const TristimulusCalc* emissive = TristimulusCalcEmissive(kObserverCie1931, XyzModeCri);
  shared.unitReference = shared.reference;
  shared.unitLight = shared.light;
  if (!emissive || !ToUnitLuminance(*emissive, shared.unitReference, shared.referenceWhite) ||
      !ToUnitLuminance(*emissive, shared.unitLight, shared.lightWhite))
    return;
  shared.tables =
      TristimulusCalcMake(shared.underReference, kIlluminantGiven, &shared.unitReference, kObserverCie1931, XyzModeCri) &&
      TristimulusCalcMake(shared.underLight, kIlluminantGiven, &shared.unitLight, kObserverCie1931, XyzModeCri);
}

}  // namespace orva
