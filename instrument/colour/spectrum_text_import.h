#pragma once
// Import of a spectrum text file: two lines, each ended by CR LF or LF, in 8-bit text or UTF-16LE
// with its byte-order mark; a UTF-8 byte-order mark before them, quotes around a cell and empty cells after
// the last, as spreadsheets write them, are skipped. The header line holds a first cell (normally empty),
// then TAB-separated wavelength cells such as "380nm", ascending; the value line a label cell, then one
// TAB-separated value per wavelength.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "instrument/colour/colour_result.h"
#include "instrument/colour/import_table.h"

namespace orva {

// Why the import refused a file, and where: lines and columns count from 1.
struct SpectrumTextFault {
  enum class Kind {
    None,
    CannotRead,      // the file cannot be opened or read whole
    NoLineEnd,       // line
    OtherSeparator,  // line, separator: the cells are not separated by TABs
    NotWavelength,   // line, column, cell: a header cell that is no wavelength such as 380nm
    Disorder,        // the wavelengths do not ascend, or span more than the main spectrum holds
    NotVisible,      // first, last: no interval between 380 and 780 nm
    TooManyCells,    // more than kImportCapacity
    NotNumber,       // line, column, wavelength, cell: a value that is no number
    TooLarge,        // line, column, wavelength, cell: a value beyond kLargestSpectralValue
    MissingValue,    // line, column, wavelength: an empty value cell, or fewer values than wavelengths
    ExtraValue,      // line, column: more values than wavelengths
  };
  Kind kind = Kind::None;
  std::int32_t line = 0;
  std::int32_t column = 0;
  float wavelength = 0.0f;
  float first = 0.0f;
  float last = 0.0f;
  char separator = 0;
  std::string cell;
};

// A number as the import reads a cell: decimal, with a point or a comma, blanks around it allowed
// and nothing else; finite. A value too small for a float reads as 0. None for any other text.
std::optional<float> ParseSpectrumNumber(std::string_view cell);

// Reads the file into an import table, every value times the factor of the unit code (0: 0.001,
// 2: 1000, any other: 1). Only the two lines are read; text after them is ignored. Returns 0, or
// -1 with the table untouched, and why in fault when one is given, when the file cannot be
// opened or read whole, or breaks the layout (as below).
std::int32_t SpecReadText(std::u16string_view path, ImportTable& table, std::int32_t unitCode,
                          SpectrumTextFault* fault = nullptr);

// Reads the file as SpecReadText does and resamples the table linearly onto the record's main
// spectrum from the first to the last wavelength at 1 nm, peak-normalised with λP and the peak
// value. Every interpolation flag resamples linearly, the only interpolation there is. Returns
// 0, or -1 with the record untouched when the file cannot be opened or read whole, or breaks the
// layout: a line without its line end, a cell that is not a
// number (with "nm" in the header), wavelengths that do not ascend, more than kImportCapacity of
// them, a value count that differs from the wavelength count, a value beyond
// kLargestSpectralValue (spectrum_gate.h) in magnitude, no interval between 380 and 780 nm (a
// single point, or only ultraviolet or only infrared), or more than kSpectrumCapacity points from
// the first to the last wavelength at 1 nm. A value too small for a float reads as 0.
std::int32_t SpecImportText(std::u16string_view path, ColourResult& record, std::int32_t interpolation,
                            std::int32_t unitCode, SpectrumTextFault* fault = nullptr);

}  // namespace orva
