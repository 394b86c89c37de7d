#pragma once
// General colour rendering index Ra and special indices R1-R15 by the CIE 13.3-1995 method,
// with the JIS Z 8726 skin sample as the fifteenth test colour. That sample is published for
// 380-780 nm only; its table holds the end values flat beyond, which only the resampling reads,
// since every sum runs over 380-780 nm.
#include "instrument/colour/colour_result.h"
#include "instrument/colour/rendering_light.h"
#include "instrument/colour/tristimulus.h"

namespace orva {

// Works on the light as one evaluation shares it (its reference and both at unit luminance, with
// their tables). Sets Ra to 0 first. On success writes R1-R15, Ra, the sample tristimulus and
// chromaticity lists and the GAI; returns true when Ra is not 0. When no temperature or reference can be had, ends with Ra 0 and every other
// field as it was.
bool ColourRenderingIndex(ColourResult& record, const RenderingLight& shared);

// The reference half of the index, made once per temperature: W*, U*, V* of the samples under
// the reference (at unit luminance) against its white.
void ColourRenderingReferenceSamples(const TristimulusCalc& underReference, const float referenceWhite[3],
                                     float (*referenceUvw)[3]);

}  // namespace orva
