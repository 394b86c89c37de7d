/*
 * Picks the Planckian or the daylight generator by temperature and brings what it gives to 1 nm.
 */
#include "instrument/colour/rendering_reference.h"

#include "instrument/colour/reference_illuminants.h"
#include "instrument/colour/spectrum_resample.h"

namespace orva {

bool RenderingReference(SpectrumRecord& reference, float kelvin) {
  SpectrumRecord published;
  const std::int32_t refused =
      kelvin < kDaylightReferenceFromKelvin ? SpecPlanck(published, kelvin) : SpecDaylight(published, kelvin);
  // The generators wrote to a local record, so the caller's is still unchanged here.
  if (refused != 0) return false;
  SpectrumResampleStep(reference, published, 1.0f);
  return true;
}

}  // namespace orva
