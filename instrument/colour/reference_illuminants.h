#pragma once
// Reference illuminants of the colour-rendering metrics: CIE daylight, the Planckian radiator
// and the TM-30 mixture of the two. Each fills 107 points from 300 to 830 nm at 5 nm with
// scale 1 and returns 0, or returns 1 and leaves the record untouched when it refuses the
// temperature (kelvin; NaN is refused too).
#include <cstdint>

#include "instrument/colour/spectrum_record.h"

namespace orva {

// CIE daylight of a correlated colour temperature from 1000 to 35000 K (CIE 15:2004).
std::int32_t SpecDaylight(SpectrumRecord& spectrum, float kelvin);

// Planckian radiator of 1 to 1 000 000 K, 100 at 560 nm.
std::int32_t SpecPlanck(SpectrumRecord& spectrum, float kelvin);

// (5500 - T) / 1000 of the Planckian spectrum plus the rest of the daylight spectrum of T
// (IES TM-30-15), meant for 4500 to 5500 K; refused when either generator refuses T.
std::int32_t SpecDaylightPlanckMix(SpectrumRecord& spectrum, float kelvin);

}  // namespace orva
