#pragma once
// Photometric and radiometric quantities of a result's main spectrum in physical form
// (mW/(m²·nm), scale 1).
#include <cstdint>

#include "instrument/colour/colour_result.h"
#include "instrument/colour/visible_weighted_sum.h"

namespace orva {

inline constexpr std::int32_t kLuminousPhotopic = 0;
inline constexpr std::int32_t kLuminousScotopic = 1;

// Photopic (CIE 1931 2° ȳ, 683 lm/W) or scotopic (CIE 1951 V'(λ), 1700 lm/W) integral over
// 380-780 nm in lux; 0 for another kind.
float LuminousIntegral(ColourResult& record, std::int32_t kind);

// Stores both integrals and S/P = scotopic / photopic, S/P 0 when the illuminance or the
// photopic integral is 0.
void ColourResultLuminousIntegrals(ColourResult& record);

// The same from the two weighted sums, for an evaluation that finds every weighted sum at once.
void LuminousIntegralsFromSums(ColourResult& record, double photopicSum, double scotopicSum);
const VisibleWeighting& PhotopicWeighting();
const VisibleWeighting& ScotopicWeighting();

// Writes the irradiance in W/m²: the trapezoid rule over every point of the spectrum, taken as
// a 1 nm grid.
void Irradiance(ColourResult& record);

// Writes the illuminance in foot-candles.
void FootCandles(ColourResult& record);

}  // namespace orva
