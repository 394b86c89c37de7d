#include "data/files/spectrum_value_file.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "data/files/data_file_text.h"
#include "data/files/reading_routines.h"
#include "instrument/colour/colour_result_evaluate.h"
#include "instrument/text/text_routines.h"

namespace orva {
namespace {

QString LineText(std::string_view line) {
  return QString::fromUtf8(line.data(), static_cast<qsizetype>(std::min<std::size_t>(line.size(), 40)));
}

}  // namespace

QString ReadSpectrumValueText(std::string_view text, ColourResult& result, std::int32_t readerMode,
                              std::int32_t unitCode) {
  const float factor = unitCode == 0 ? 0.001f : unitCode == 2 ? 1000.0f : 1.0f;
  if (text.size() >= static_cast<std::size_t>(std::numeric_limits<int>::max() / 2))
    return QStringLiteral("The file is too large.");
  const auto table = std::make_unique_for_overwrite<ImportTable>();
  std::int32_t count = 0;
  const int n = static_cast<int>(text.size());
  int offset = 0;
  for (int number = 1;; ++number) {
    const int length = FindLineEnd(text, offset, n);
    if (length < 0) {
      if (offset != n) return QStringLiteral("Line %1 has no line end.").arg(number);
      break;
    }
    if (length > static_cast<int>(kSpectrumLineLimit))
      return QStringLiteral("Line %1 is longer than %2 characters.").arg(number).arg(kSpectrumLineLimit);
    const std::string_view line = text.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
    float wavelength = 0.0f;
    float value = 0.0f;
    switch (ReadSpectrumLine(line, wavelength, value)) {
      case SpectrumLineKind::BadNumber:
        return QStringLiteral("Line %1 holds no wavelength and value: %2").arg(number).arg(LineText(line));
      case SpectrumLineKind::Point:
        if (count == kImportCapacity)
          return QStringLiteral("The file holds more than %1 spectrum points.").arg(kImportCapacity);
        table->wavelengths[count] = wavelength;
        table->values[count] = value * factor;
        if (!std::isfinite(table->values[count]))
          return QStringLiteral("Line %1 holds a value too large: %2").arg(number).arg(LineText(line));
        ++count;
        break;
      case SpectrumLineKind::Other:
        break;
    }
    offset += length + 2;
  }
  if (count == 0) return QStringLiteral("The file holds no spectrum point.");
  if (!ImportTableUsable(table->wavelengths, count))
    return QStringLiteral("The wavelengths do not rise, or span more than %1 nm.").arg(kSpectrumCapacity);
  table->count = count;
  if (!RecomputeFromSource(result, *table, readerMode, static_cast<std::int32_t>(table->wavelengths[0]),
                           static_cast<std::int32_t>(table->wavelengths[count - 1])))
    return QString::fromStdString(SpectrumRefusalText(ColourResultSpectrumRefusal(result, result.spectrumGain)));
  return {};
}

bool LoadSpectrumFile(const QString& path, ColourResult& result, std::int32_t readerMode, std::int32_t unitCode) {
  const DataFileText read = ReadDataFileText(path);
  return read.error.isEmpty() && ReadSpectrumValueText(read.text, result, readerMode, unitCode).isEmpty();
}

}  // namespace orva
