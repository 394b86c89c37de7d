#pragma once
// Colour fidelity index Rf and gamut index Rg by IES TM-30-15: the 99 colour evaluation
// samples under the light and under a reference of the same correlated colour temperature,
// compared in CAM02-UCS with the CIE 1964 10° observer.
#include <cstdint>

#include "instrument/colour/colour_result.h"
#include "instrument/colour/reference_side.h"
#include "instrument/colour/rendering_light.h"
#include "instrument/colour/spectrum_record.h"

namespace orva {

// The reference light of a correlated colour temperature, 107 points from 300 to 830 nm at
// 5 nm: Planckian up to 4500 K, the TM-30-15 daylight-Planckian mixture between, daylight
// from 5500 K. Returns 0, or 1 with the record untouched when a generator refuses the
// temperature.
std::int32_t Tm30Reference(SpectrumRecord& reference, float kelvin);

// Fills the TM-30 block of the record from the light as one evaluation shares it. Returns true
// when every step ran; when it stops early (no temperature, a refused reference, a light or
// sample the colour appearance model cannot take) the fields written so far keep their new
// values and Rf, Rg and the bins keep theirs.
bool Tm30Evaluate(ColourResult& record, const RenderingLight& shared);

// The reference half, made once per temperature from the rendering reference of the temperature
// (count 0 when refused): the samples under the reference at Y10 = 100. Not usable when the
// reference cannot be made or has no luminance.
void Tm30ReferenceSideMake(Tm30ReferenceSide& side, float kelvin, const SpectrumRecord& renderingReference);

}  // namespace orva
