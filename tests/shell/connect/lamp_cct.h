#pragma once
// A lamp's colour temperature from its own spectrum, as the colour science takes a light: what a
// meter's result under the lamp must give back.
#include "instrument/colour/cct.h"
#include "instrument/colour/tristimulus.h"
#include "instrument/sim/sim_light_source.h"

namespace orva::testing {

inline double lampCct(const SimLightSource& lamp) {
  SpectrumRecord light;
  light.start = 380;
  light.end = 780;
  light.count = 401;
  light.scale = 1;
  for (int i = 0; i < light.count; ++i) light.values[i] = static_cast<float>(lamp.at(light.start + i));
  SpectrumFillSpanStep(light);
  return SpecCct(CctKindPlanck, kObserverCie1931, &light, XyzModeStandard);
}

}  // namespace orva::testing
