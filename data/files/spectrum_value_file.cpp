#include "data/files/spectrum_value_file.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "data/files/file_bytes.h"
#include "data/files/file_signature.h"
#include "data/files/reading_routines.h"
#include "data/files/workbook_import.h"
#include "instrument/text/text_routines.h"

namespace orva {

bool LoadSpectrumFile(const QString& path, ColourResult& result, std::int32_t readerMode, std::int32_t unitCode) {
  const float factor = unitCode == 0 ? 0.001f : unitCode == 2 ? 1000.0f : 1.0f;
  std::optional<std::string> text = ReadFileBytes(path);
  if (!text) return false;
  const bool workbook = IsWorkbookFile(*text);
  NormalizeLineEnds(*text);
  if (workbook) {
    WorkbookText sheet = ReadExcelAsText(path);
    if (!sheet.error.isEmpty()) return false;
    text = std::move(sheet.text);
  }
  if (text->size() >= static_cast<std::size_t>(std::numeric_limits<int>::max() / 2)) return false;

  std::int32_t count = 0;
  const int n = static_cast<int>(text->size());
  int offset = 0;
  for (;;) {
    const int length = FindLineEnd(*text, offset, n);
    if (length < 0 || length > static_cast<int>(kSpectrumLineLimit)) break;
    float wavelength = 0.0f;
    float value = 0.0f;
    const std::string_view line =
        std::string_view(*text).substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
    if (ParseSpectrumLine(line, wavelength, value)) {
      if (count == kImportCapacity) return false;
      result.importWavelengths[count] = wavelength;
      result.importValues[count] = value * factor;
      ++count;
    }
    offset += length + 2;
  }
  if (offset != n) return false;
  const bool finite = std::all_of(result.importValues, result.importValues + count,
                                  [](float v) { return std::isfinite(v); });
  if (!finite || !ImportTableUsable(result.importWavelengths, count)) return false;
  result.importCount = count;
  const auto first = count > 0 ? static_cast<std::int32_t>(result.importWavelengths[0]) : 0;
  const auto last = count > 0 ? static_cast<std::int32_t>(result.importWavelengths[count - 1]) : 0;
  RecomputeFromSource(result, readerMode, first, last);
  return true;
}

}  // namespace orva
