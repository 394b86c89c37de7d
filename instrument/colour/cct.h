#pragma once
// Correlated colour temperature by Robertson's method (Robertson 1968, isotemperature lines
// as tabulated by Wyszecki & Stiles, with the 325 mired row corrected to u = 0.24792).
#include <cstdint>

#include "instrument/colour/spectrum_record.h"

namespace orva {

// Temperature kinds of SpecCct.
inline constexpr std::int32_t CctKindDaylight = 25;
inline constexpr std::int32_t CctKindPlanck = 26;
inline constexpr std::int32_t CctKindRefined = 27;

// Whole kelvin, truncated; returns 0, or -1 with temperature 0 when X, Y and Z are all below
// 1e-20 or the colour crosses none of the isotemperature lines (below about 1667 K or beyond
// the 0 mired line). A colour exactly on a line is a crossing.
std::int32_t CctFromXyz(std::uint32_t& temperature, float x, float y, float z);

// The temperature of a light's spectrum through an emissive calculator with the given observer
// (XyzModeCri and XyzModeCqs keep their mode, everything else sums in XyzModeStandard), or -1
// for an unknown kind, no spectrum, no light under ȳ or no temperature.
float SpecCct(std::int32_t temperatureKind, std::int32_t observerKind, SpectrumRecord* spectrum,
              std::uint32_t mode);

// SpecCct of a light whose X, Y, Z the emissive calculator already found.
float CctOfLightXyz(std::int32_t temperatureKind, const float lightXyz[3]);

// Where the refined kind would correct the Robertson estimate against the Planckian locus; the
// Robertson estimate is the temperature TLCI works with, so it is returned unchanged.
std::uint32_t CctRefine(std::uint32_t estimate, const float normalisedXyz[3]);

}  // namespace orva
