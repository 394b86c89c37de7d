#pragma once
// Television lighting consistency index TLCI (Qa, 0 to 100) in the manner of EBU Tech 3355:
// a model camera sees the 24 colour-checker patches under the light and under a reference of
// the same colour temperature, a model display shows both, and the CIEDE2000 differences are
// combined into one score.
#include <cstdint>

#include "instrument/colour/colour_result.h"
#include "instrument/colour/reference_side.h"
#include "instrument/colour/rendering_light.h"
#include "instrument/colour/spectrum_record.h"

namespace orva {

// The reference light of a colour temperature, 107 points from 300 to 830 nm at 5 nm:
// Planckian below 3400 K, daylight above 5000 K, and in between the mixture
// ((T - 3400) D5000 + (5000 - T) P3400) / 1600. Returns 0, or 1 with the record untouched
// when a generator refuses the temperature.
std::int32_t TelevisionConsistencyReference(SpectrumRecord& reference, float kelvin);

// Writes the TLCI of the light as one evaluation shares it, taken peak-normalised with scale 1.
// TLCI is 0 when no temperature is found, the reference cannot be made, or the camera sees
// nothing of the light in one of its channels.
bool TelevisionConsistencyIndex(ColourResult& record, const RenderingLight& shared);

// The reference half of the index, made once per temperature from the rendering reference of
// the temperature (count 0 when refused): the patches as the camera and display show them under
// the reference. Not usable when the reference cannot be made or the camera not balanced on it.
void TelevisionConsistencyReferenceSide(ConsistencyReferenceSide& side, float kelvin,
                                        const SpectrumRecord& renderingReference);

}  // namespace orva
