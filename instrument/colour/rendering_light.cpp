#include "instrument/colour/rendering_light.h"

#include <algorithm>

#include "instrument/colour/cct.h"
#include "instrument/colour/reference_cache.h"

namespace orva {

void RenderingLightPrepare(RenderingLight& shared, const SpectrumRecord& light, const float lightXyz[3],
                           float lightY10) {
  shared.light = light;
  shared.lightY10 = lightY10;
  SpectrumFillSpanStep(shared.light);
  // XyzModeCri and XyzModeCqs weigh and scale as XyzModeStandard does, so the light's X, Y, Z
  // serve for its temperature and its luminance alike.
  shared.kelvin = CctOfLightXyz(CctKindPlanck, lightXyz);
  shared.side = nullptr;
  shared.reference.count = 0;
  shared.tables = false;
  if (shared.kelvin < 0.0f) return;
  shared.side = SharedReferenceCache().Get(shared.kelvin);
  if (!shared.side) return;
  const ReferenceSide& side = *shared.side;
  shared.reference = side.reference;
  if (!side.rendering.usable || !(lightXyz[1] > 0.0f)) return;
  std::copy(side.rendering.white, side.rendering.white + 3, shared.referenceWhite);

  // The light brought to Y = 1 through its scale, so that every later sum sees it so; its table
  // is made once for CRI and CQS, and its white taken from the table.
  shared.unitLight = shared.light;
  shared.unitLight.scale *= lightXyz[1];
  if (!TristimulusCalcMake(shared.underLight, kIlluminantGiven, &shared.unitLight, kObserverCie1931, XyzModeCri))
    return;
  shared.underLight.IlluminantXyz(shared.lightWhite);
  shared.tables = shared.lightWhite[1] > 0.0f;
}

void RenderingLightPrepare(RenderingLight& shared, const SpectrumRecord& light) {
  SpectrumRecord read = light;
  float lightXyz[3] = {};
  SpecToXyz(lightXyz, kObserverCie1931, kIlluminantEmissive, read);
  float lightXyz10[3] = {};
  if (const TristimulusCalc* cie1964 = TristimulusCalcEmissive(kObserverCie1964, XyzModeUnscaled))
    cie1964->Convert(lightXyz10, read);
  RenderingLightPrepare(shared, light, lightXyz, lightXyz10[1]);
}

}  // namespace orva
