#include "data/files/table_text.h"

#include <algorithm>

#include "data/files/file_text.h"
#include "data/items/number_format.h"
#include "data/queues/whole_wavelength.h"

namespace orva {

void AppendText(std::string& buffer, std::string_view text) { buffer.append(text); }

std::string TableTimeText(QStringView time) {
  if (time.isEmpty() || time == u"null") return {};
  const std::string text = EncodeFieldText(time);
  // A text that has the form's separators already was written by this rule: read back, it is
  // written as it is.
  if (text.size() >= 19 || text.find_first_of("/_:") != std::string::npos) return QuotedCellText(text);
  auto piece = [&text](std::size_t from, std::size_t length) {
    return from < text.size() ? text.substr(from, length) : std::string();
  };
  return QuotedCellText(piece(0, 4) + "/" + piece(4, 2) + "/" + piece(6, 2) + "_" + piece(8, 2) + ":" +
                        piece(10, 2) + ":" + piece(12, 2));
}

std::string QuantityCellText(const TableColumn& column, float value, std::uint16_t ownMicrosecond,
                             std::uint16_t titleMicrosecond, NumberSeparators separators) {
  if (value == NotMeasured) return FormatFixed6(NotMeasured, separators);
  if (column.choice == TitleChoice::ByMicrosecond && (ownMicrosecond != 0) != (titleMicrosecond != 0))
    value = ownMicrosecond != 0 ? value / 1000.0f : value * 1000.0f;
  return FormatFixed6(value * column.factor, separators);
}

bool HasSecondFlickerColumn(QStringView model) { return model == u"TZ840C" || model == u"QEX470"; }

SpectrumColumns SpectrumColumnsOf(const ColourResult& result) {
  const SpectrumRecord& spectrum = *result.mainSpectrum;
  SpectrumColumns columns{WholeWavelength(spectrum.start), WholeWavelength(spectrum.end)};
  if (columns.end >= columns.start && columns.end - columns.start >= kSpectrumCapacity) {
    columns.end = columns.start + kSpectrumCapacity - 1;
  }
  return columns;
}

SpectrumColumns CoveringColumns(SpectrumColumns a, SpectrumColumns b) {
  if (a.end < a.start) return b;
  if (b.end < b.start) return a;
  SpectrumColumns both{std::min(a.start, b.start), std::max(a.end, b.end)};
  if (both.end - both.start >= kSpectrumCapacity) both.end = both.start + kSpectrumCapacity - 1;
  return both;
}

void AppendTitleRow(std::string& out, std::span<const TableColumn> columns, std::uint8_t extendedModel,
                    std::uint16_t microsecond, bool secondFlicker, std::string_view secondFlickerTitle,
                    SpectrumColumns spectrum) {
  for (const TableColumn& column : columns) {
    const bool other = (column.choice == TitleChoice::ByExtendedModel && extendedModel != 0) ||
                       (column.choice == TitleChoice::ByMicrosecond && microsecond != 0);
    AppendText(out, other ? column.otherTitle : column.title);
    AppendText(out, "\t");
  }
  if (secondFlicker) {
    AppendText(out, secondFlickerTitle);
    AppendText(out, "\t");
  }
  for (std::int32_t n = spectrum.start; n <= spectrum.end; ++n) AppendText(out, std::to_string(n) + "nm(mW/m^2)\t");
  AppendText(out, "\r\n");
}

void AppendSpectrumCells(std::string& out, const ColourResult& result, SpectrumColumns spectrum,
                         NumberSeparators separators, bool pointDecimals) {
  const SpectrumRecord& own = *result.mainSpectrum;
  const std::int32_t ownStart = WholeWavelength(own.start);
  const std::int32_t ownCount = SpectrumPointCount(own);
  const NumberSeparators numbers = pointDecimals ? NumberSeparators{'.', ','} : separators;
  for (std::int32_t n = spectrum.start; n <= spectrum.end; ++n) {
    const std::int64_t index = static_cast<std::int64_t>(n) - ownStart;
    if (index >= 0 && index < ownCount) AppendText(out, FormatFixed6(own.values[index] * result.peakValue, numbers));
    AppendText(out, "\t");
  }
}

}  // namespace orva
