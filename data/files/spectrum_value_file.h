#pragma once
// The plain spectrum file: one wavelength and one value per line.
#include <QString>
#include <cstdint>
#include <string_view>

#include "data/files/read_refusal.h"
#include "instrument/colour/colour_result.h"

namespace orva {

// Fills the result's import table and main spectrum and evaluates it; true when the file was
// accepted. The unit code scales the values: 0 by 0.001, 2 by 1000, any other by 1. Refused: a
// line of 129 characters or more, text after the last line end, a workbook that cannot be read
// whole, a spectrum line whose wavelength or value is no number (decimal with a point or a comma,
// blanks around it allowed, finite), no spectrum line at all, wavelengths that do not rise or
// span more than the spectrum holds.
bool LoadSpectrumFile(const QString& path, ColourResult& result, std::int32_t readerMode,
                      std::int32_t unitCode);
// The same from the file's text (ReadDataFileText); why the text was refused, with the line where
// one is to blame. Quoted cells and empty cells after the value are read as spreadsheet programs
// write them; a point whose cells a semicolon separates is refused.
ReadRefusal ReadSpectrumValueText(std::string_view text, ColourResult& result, std::int32_t readerMode,
                              std::int32_t unitCode);

}  // namespace orva
