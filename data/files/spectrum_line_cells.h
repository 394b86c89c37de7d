#pragma once
// Spectrum lines as spreadsheet programs also write them: the point's two cells followed by empty
// cells (a TAB or comma at the line's end), comma-separated cells in quotes, or cells separated
// by semicolons, which no spectrum line rule reads.
#include <string_view>

#include "data/files/reading_routines.h"

namespace orva {

// What the line is to the spectrum readers (ReadSpectrumLine), with the empty cells after the
// value and the quotes of comma-separated cells taken off. A line of three cells that hold
// something stays no spectrum line.
SpectrumLineKind ReadSpectrumCells(std::string_view line, float& wavelength, float& value);

// ';' when the line is laid out as a point whose cells a semicolon separates (a digit first, a
// semicolon and no TAB), as spreadsheets of decimal-comma settings write it; 0 for any other line.
char OtherPointSeparator(std::string_view line);

}  // namespace orva
