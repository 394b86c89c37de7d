#pragma once
// What the colour rendering index and the colour quality scale share: the reference light of
// a correlated colour temperature.
#include "instrument/colour/spectrum_record.h"

namespace orva {

// Below this the reference is the Planckian radiator, from it on CIE daylight (CIE 13.3-1995).
inline constexpr float kDaylightReferenceFromKelvin = 5000.0f;

// The reference light of the temperature on a 1 nm grid from 300 to 830 nm. False, with
// reference untouched, when the generator refuses the temperature (daylight takes 1000 to
// 35000 K only).
bool RenderingReference(SpectrumRecord& reference, float kelvin);

}  // namespace orva
