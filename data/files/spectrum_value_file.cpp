/*
 * Reads a spectrum text line by line into a temporary import table, then checks the table as a
 * whole and evaluates it into the result. The first faulty line ends the reading with a refusal
 * that names it, while lines that are no spectrum line are passed over. The result is first handed
 * on at the evaluation, so a refusal before that leaves it as it was.
 */
#include "data/files/spectrum_value_file.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "data/files/data_file_text.h"
#include "data/files/quoted_cells.h"
#include "data/files/reading_routines.h"
#include "data/files/spectrum_line_cells.h"
#include "instrument/colour/colour_result_evaluate.h"
#include "instrument/text/text_routines.h"

namespace orva {

ReadRefusal ReadSpectrumValueText(std::string_view text, ColourResult& result, std::int32_t readerMode,
                                  std::int32_t unitCode) {
  const auto refuse = [](ReadRefusalCode code, std::int32_t line = 0, std::string_view shown = {}) {
    ReadRefusal refusal;
    refusal.code = code;
    refusal.line = line;
    if (!shown.empty()) refusal.text = RefusedText(shown);
    return refusal;
  };
  const float factor = unitCode == 0 ? 0.001f : unitCode == 2 ? 1000.0f : 1.0f;
  text = WithoutByteOrderMark(text);
  // Offsets and lengths are int from here on; half the int range leaves room for adding a length
  // and a line end to an offset.
  if (text.size() >= static_cast<std::size_t>(std::numeric_limits<int>::max() / 2))
    return refuse(ReadRefusalCode::TooLarge);
  const auto table = std::make_unique_for_overwrite<ImportTable>();
  std::int32_t count = 0;
  const int n = static_cast<int>(text.size());
  int offset = 0;
  std::string unquoted;
  for (std::int32_t number = 1;; ++number) {
    const int length = FindCellLineEnd(text, offset, n);
    if (length < 0) {
      // A negative length at the very end of the text is the normal finish; anywhere else
      // characters remain that no line end closes.
      if (offset != n) return refuse(ReadRefusalCode::NoLineEnd, number);
      break;
    }
    if (length > static_cast<int>(kSpectrumLineLimit)) {
      ReadRefusal tooLong = refuse(ReadRefusalCode::LineTooLong, number);
      tooLong.limit = kSpectrumLineLimit;
      return tooLong;
    }
    const std::string_view line =
        UnquotedLine(text.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length)), unquoted);
    if (const char other = OtherPointSeparator(line)) {
      ReadRefusal separated = refuse(ReadRefusalCode::CellSeparator, number);
      separated.text = QString(QLatin1Char(other));
      return separated;
    }
    float wavelength = 0.0f;
    float value = 0.0f;
    switch (ReadSpectrumCells(line, wavelength, value)) {
      case SpectrumLineKind::BadNumber:
        return refuse(ReadRefusalCode::NotPoint, number, line);
      case SpectrumLineKind::Point:
        // Checked before storing, so the point after the last free place is refused rather than
        // written past the arrays.
        if (count == kImportCapacity) {
          ReadRefusal tooMany = refuse(ReadRefusalCode::TooManyPoints);
          tooMany.limit = kImportCapacity;
          return tooMany;
        }
        table->wavelengths[count] = wavelength;
        table->values[count] = value * factor;
        // A finite value can overflow through the factor: 1e36 times 1000 is beyond a float.
        if (!std::isfinite(table->values[count])) return refuse(ReadRefusalCode::ValueTooLarge, number, line);
        ++count;
        break;
      case SpectrumLineKind::Other:
        break;
    }
    // The 2 steps over the CR LF that follows the line.
    offset += length + 2;
  }
  // With no point there is no first or last wavelength to read below, so this test must stay ahead
  // of them.
  if (count == 0) return refuse(ReadRefusalCode::NoPoint);
  if (!ImportTableUsable(table->wavelengths, count)) {
    ReadRefusal disorder = refuse(ReadRefusalCode::WavelengthsDisorder);
    disorder.limit = kSpectrumCapacity;
    return disorder;
  }
  table->count = count;
  // The conversion drops the fraction just as ImportTableUsable does, so the range evaluated is
  // the one whose size was checked.
  if (!RecomputeFromSource(result, *table, readerMode, static_cast<std::int32_t>(table->wavelengths[0]),
                           static_cast<std::int32_t>(table->wavelengths[count - 1])))
    return SpectrumGateRefusal(ColourResultSpectrumRefusal(result, result.spectrumGain));
  return {};
}

bool LoadSpectrumFile(const QString& path, ColourResult& result, std::int32_t readerMode, std::int32_t unitCode) {
  const DataFileText read = ReadDataFileText(path);
  return !read.refusal.refused() && !ReadSpectrumValueText(read.text, result, readerMode, unitCode).refused();
}

}  // namespace orva
