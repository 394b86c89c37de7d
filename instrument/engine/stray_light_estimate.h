#pragma once
// Stray light of the millisecond meters (engine classes 0 to 3): for each pixel below the limit
// wavelength, the coefficient times the count at twice the pixel's wavelength (StrayLight.CFG).
#include <span>
#include <string_view>

#include "instrument/engine/measure_engine.h"

namespace orva {

// StrayLight.CFG, one number per line: the first line is the coefficient and every later line
// sets the limit (nm). A line that is not a number changes nothing.
void CalParseStrayLight(std::string_view text, float& coefficient, float& limit);

// The index before the first pixel whose wavelength is above the given one: -1 when pixel 0 is
// already above it, 0 when no pixel is.
int PixelBelowWavelength(const MeasureEngine& engine, float wavelength);

// The stray value of every pixel from the first to the last, read from the dark-subtracted raw
// frame, into stray (indexed by pixel; at least the pixel count long). Pixels at or above the
// limit get 0. Where twice a pixel's wavelength lies beyond the last pixel the value comes from
// the last pixel's count, scaled from pixel to pixel by the mean ratio of neighbouring counts at
// the red end of the frame.
void MeasureEngineStrayLightEstimate(const MeasureEngine& engine, std::span<float> stray);

}  // namespace orva
