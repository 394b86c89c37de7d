#pragma once
// The single-measurement data file: header lines of a key, a TAB and a value, then one spectrum
// line per nanometre.
#include <QString>
#include <cstdint>
#include <string_view>

#include "data/files/read_refusal.h"
#include "data/items/number_separators.h"
#include "data/queues/bin_tank_q_item.h"
#include "data/queues/sp_tank_q_item.h"

namespace orva {

// Writes the entry's header lines and its physical spectrum, CR LF after every line, numbers with
// the given separators. A TAB, CR or LF in a text field is written as a blank. True only when the
// whole file was written; a failed save keeps any old file.
bool SaveMeasureFile(const QString& path, const TSPTankQItem& entry, NumberSeparators separators);

// Fills the entry's texts and result from the file and evaluates the spectrum again; true when
// the file was accepted. Refused besides a damaged file: one without a peak key or without a
// spectrum point, one whose peak or integration time holds no number (blank, a word, digit
// grouping), one with a spectrum line whose wavelength or value is no number, and one whose
// spectrum does not cover 400 to 700 nm. A value of a quantity a meter may not measure (flicker,
// flicker index, du, dv, Gallilux) that is no number reads as not measured. A refused file may leave part of what was read in the entry. Quoted cells are read as
// spreadsheet programs write them; a UTF-8 byte-order mark is skipped.
bool LoadMeasureFile(const QString& path, TSPTankQItem& entry, std::int32_t readerMode);
// The same from the file's text (ReadDataFileText), with why it was refused.
ReadRefusal ReadMeasureFileText(std::string_view text, TSPTankQItem& entry, std::int32_t readerMode);
ReadRefusal LoadMeasureFileForBin(const QString& path, TBinTankQItem& entry, std::int32_t readerMode);

// Whether the text starts like a single-measurement file: a second line whose first word begins
// "Serial", or lines beginning x, y, u and v.
bool IsMeasureFileHeader(std::string_view text);

}  // namespace orva
