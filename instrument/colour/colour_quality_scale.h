#pragma once
// Colour quality scale Qa (Davis and Ohno, "Color quality scale", Opt. Eng. 49(3), 2010) over
// the fifteen saturated samples VS1-VS15 of NIST CQS 9.0, the set published on the 360-830 nm
// grid (the 7.4 set starts at 380 nm and holds partly different samples).
#include "instrument/colour/colour_result.h"
#include "instrument/colour/rendering_light.h"
#include "instrument/colour/tristimulus.h"

namespace orva {

// Works on the light as one evaluation shares it (its reference and both at unit luminance, with
// their tables, as the rendering index has them). Sets CQS to 0 first, and leaves it there when
// no temperature or reference can be had. Returns true when the root-mean-square colour
// difference of the samples is not 0.
bool ColourQualityScale(ColourResult& record, const RenderingLight& shared);

// The reference half of the scale, made once per temperature: L*, a*, b* of the samples under
// the reference (at unit luminance) against its white, and their chromas.
void ColourQualityReferenceSamples(const TristimulusCalc& underReference, const float referenceWhite[3],
                                   float (*referenceLab)[3], double* referenceChroma);

}  // namespace orva
