#pragma once
// The transmittance table file: the transmittance page's reference, sample and ratio rows as a
// small table in UTF-16LE text with its byte-order mark, which a spreadsheet application opens.
#include <QString>
#include <QStringView>
#include <cstdint>
#include <span>
#include <string_view>

#include "data/files/read_refusal.h"
#include "data/items/number_separators.h"
#include "instrument/colour/spectrum_record.h"

namespace orva {

// A row holds as many whole wavelengths as a spectrum does, so every meter's range fits.
inline constexpr int kTransmitTablePoints = kSpectrumCapacity;

struct TransmitTable {
  float reference[kTransmitTablePoints]{};  // point i at start + i nm
  float sample[kTransmitTablePoints]{};
  float ratio[kTransmitTablePoints]{};
  float referencePeak{};
  float samplePeak{};
  std::int32_t start{};  // nm
  std::int32_t end{};    // nm; end - start is less than kTransmitTablePoints
};

// Writes the wavelength row and the rows "A", "B" and "Ratio" (general float text with the given
// decimal separator), a TAB after every cell, LF after every row, then the memo without a line
// end. False, with any old file kept, when the range does not fit the rows, a row holds fewer
// values than the range, or the file cannot be written.
bool SaveTransmitFile(const QString& path, std::span<const float> reference, std::span<const float> sample,
                      std::span<const float> ratio, QStringView memo, std::int32_t start, std::int32_t end,
                      NumberSeparators separators);

// Reads the reference and sample rows, each divided by its largest value (unless that is 0), the
// peaks, the start and, when the wavelength row reaches the end of a meter's range (700, 760, 780,
// 800 or 830 nm, the largest found), the end; otherwise the table's end stays. The file is the
// program's UTF-16 text, 8-bit or UTF-8 text, or a workbook; quoted cells are read as spreadsheet
// programs write them. Every cell read must be there and be a number, the wavelength titles must
// run nanometre by nanometre, and rows "A" and "B" must end with their line ends and hold no more
// values than the titles. Why the file was refused, with the table then unchanged.
ReadRefusal ReadTransmitFile(const QString& path, TransmitTable& table);
// The same, true when the file was read.
bool LoadTransmitFile(const QString& path, TransmitTable& table);

// The position just after the first whole word of text from offset on that equals word, and the
// one separator after it (two more when the word ended its line with CR LF, four when an empty
// line follows); 0 when there is none.
std::size_t FindTableToken(std::string_view text, std::string_view word, std::size_t offset);

}  // namespace orva
