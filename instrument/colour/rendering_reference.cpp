#include "instrument/colour/rendering_reference.h"

#include "instrument/colour/reference_illuminants.h"
#include "instrument/colour/spectrum_resample.h"

namespace orva {

bool RenderingReference(SpectrumRecord& reference, float kelvin) {
  SpectrumRecord published;
  const std::int32_t refused =
      kelvin < kDaylightReferenceFromKelvin ? SpecPlanck(published, kelvin) : SpecDaylight(published, kelvin);
  if (refused != 0) return false;
  SpectrumResampleStep(reference, published, 1.0f);
  return true;
}

bool ToUnitLuminance(const TristimulusCalc& emissive, SpectrumRecord& spectrum, float white[3]) {
  float xyz[3];
  emissive.Convert(xyz, spectrum);
  if (!(xyz[1] > 0.0f)) return false;
  spectrum.scale *= xyz[1];
  emissive.Convert(white, spectrum);
  return white[1] > 0.0f;
}

}  // namespace orva
