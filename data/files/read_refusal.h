#pragma once
// Why a reader refused a file or one row of a table: a code and the values its words name. The
// pages word it in the user's language.
#include <QString>
#include <cstdint>
#include <string_view>

#include "instrument/colour/spectrum_gate.h"

namespace orva {

enum class ReadRefusalCode {
  None,
  CannotRead,         // the file cannot be opened or read
  TooLarge,           // more text than a data file can hold
  Workbook,           // a workbook or UTF-16 text whose sheet cannot be had; text: the sheet reader's why
  NoLineEnd,          // line
  LineTooLong,        // line, limit
  NotPoint,           // line, text: laid out as a spectrum point, but not two numbers
  ValueTooLarge,      // line, text
  TooManyPoints,      // limit
  NoPoint,            // the file holds no spectrum point
  WavelengthsDisorder,  // the wavelengths do not rise, or span more than limit nm
  NotFinite,          // the spectrum holds values that are not numbers
  Absurd,             // the spectrum holds values far beyond any light
  Narrow,             // first, last: the spectrum does not cover 400 to 700 nm
  HeaderNotNumber,    // line, text: a header key whose value is not a number
  CellNotNumber,      // row, column, text: a table cell that is not a number
  NotMeasureFile,     // the header is not that of a single-measurement file
  NoPeakKey,          // a single-measurement file without its peak value
  OutOfMemory,
  TableWorkbook,      // a workbook or UTF-16 text given to a reader of tab-separated tables only
  OtherSeparator,     // text: the separator (";" or ",") a table's cells have instead of TABs
  SpectrumTitles,     // column, text: a title row's title where first nm was due in the run of spectrum columns
  RowCells,           // line, column: the cells the row has; limit: the cells of the title row
  QuantityNotNumber,  // line, column, title, text: a table's quantity cell that is not a number (or empty)
  NotTransmitTable,   // no "Wavelength(nm)" cell
  CellSeparator,      // line, text: the cells are separated by this character, not by TABs
  BadWavelengthTitle,  // line, column, text: not the wavelength due at that place of the title row
  NoTableRow,         // text: the name of the row the table lacks
  CellEmpty,          // line, column, first (nm): a value cell that is empty or cut off
  RowLong,            // line, limit: more values than the title row's limit wavelengths
  NoRangeEnd,         // first, last: wavelengths ending at no meter's range end the page could take
};

struct ReadRefusal {
  ReadRefusalCode code = ReadRefusalCode::None;
  std::int32_t line = 0;    // the line of the file, from 1; for a table, the row's line
  std::int32_t column = 0;  // the column of a table, from 1
  std::int64_t limit = 0;
  float first = 0.0f;  // the spectrum's range, nm
  float last = 0.0f;
  QString text;  // the text to blame, cut short
  QString title;  // the title of a table cell's column

  bool refused() const { return code != ReadRefusalCode::None; }
};

// The refusal of a spectrum from first to last nm that does not cover 400 to 700 nm; none when it
// does.
ReadRefusal NarrowRefusal(float first, float last);
// The refusal for what the evaluation's gate found wrong with a spectrum.
ReadRefusal SpectrumGateRefusal(SpectrumRefusal refusal);

// The text of a line or cell as a refusal shows it: valid UTF-8 or Latin-1, at most 40 characters.
QString RefusedText(std::string_view bytes);

}  // namespace orva
