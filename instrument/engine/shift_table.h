#pragma once
// A wavelength-shift table: points of (wavelength, shift) in nm, in ascending wavelength. The
// engine keeps two: the pixel shift table from WaveLengthShift.CFG and the output remap table
// from spdwls.txt.
#include <array>
#include <cstdint>
#include <string_view>

namespace orva {

inline constexpr int kShiftTablePoints = 570;

struct ShiftPoint {
  float wavelength = 0;
  float shift = 0;
};

struct ShiftTable {
  std::int32_t count = 0;  // never above kShiftTablePoints
  std::array<ShiftPoint, kShiftTablePoints> points{};
};

// The shift at wavelength w: the shift of a point at w, else the linear interpolation between
// the points either side of w. Outside the table's points (below the first or above the last)
// the shift is 0.
float ShiftTableValueAt(const ShiftTable& table, float wavelength);

// WaveLengthShift.CFG, one "wavelength<TAB>shift" line per point: the table becomes the first
// pixel's wavelength with the first line's shift, the lines in order, and the last pixel's
// wavelength with the last line's shift, so L lines give L + 2 points. Lines past the 568 the
// table holds are left out; a line without both numbers repeats the point before it.
void CalParseWavelengthShift(std::string_view text, float firstPixelWavelength, float lastPixelWavelength,
                             ShiftTable& table);

}  // namespace orva
