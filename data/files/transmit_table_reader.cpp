// The reader of the transmittance table file. A cell is read where its title says or the file is
// refused: a value that moved, went missing or is no number would divide every other.
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "data/files/file_bytes.h"
#include "data/files/file_signature.h"
#include "data/files/quoted_cells.h"
#include "data/files/reading_routines.h"
#include "data/files/transmit_table_file.h"
#include "data/files/workbook_import.h"
#include "instrument/text/text_routines.h"

namespace orva {
namespace {

constexpr std::string_view kTransmitTitle = "Wavelength(nm)";
// Where the meters' ranges end, largest first: a wider table also holds the smaller ends' cells.
constexpr std::int32_t kTransmitRangeEnds[] = {830, 800, 780, 760, 700};
// Wavelength titles beyond this are no meter's.
constexpr float kLargestTitleWavelength = 1.0e6f;

struct TransmitCell {
  std::size_t column = 0;  // from 0
  std::string text;
};

// A row keeps only the cells that hold something: a line of a million TABs costs nothing.
struct TransmitRow {
  std::int32_t line = 0;            // from 1
  std::vector<TransmitCell> cells;  // by column
  bool ended = true;                // a line end closed it

  std::string_view at(std::size_t column) const {
    const auto found =
        std::lower_bound(cells.begin(), cells.end(), column,
                         [](const TransmitCell& cell, std::size_t c) { return cell.column < c; });
    return found != cells.end() && found->column == column ? std::string_view(found->text)
                                                           : std::string_view();
  }
  // The columns up to the last one that holds something.
  std::size_t used() const { return cells.empty() ? 0 : cells.back().column + 1; }
};

ReadRefusal TransmitRefusal(ReadRefusalCode code, std::int32_t line = 0, std::int32_t column = 0) {
  ReadRefusal refusal;
  refusal.code = code;
  refusal.line = line;
  refusal.column = column;
  return refusal;
}

// The rows of tab-separated text with CR LF line ends; the last line may lack its line end (the
// memo has none).
std::vector<TransmitRow> TransmitRowsOfText(std::string_view text) {
  std::vector<TransmitRow> rows;
  const int n = static_cast<int>(text.size());
  std::string scratch;
  for (int offset = 0, line = 1; offset < n; ++line) {
    int length = FindCellLineEnd(text, offset, n);
    TransmitRow row;
    row.line = line;
    row.ended = length >= 0;
    if (!row.ended) length = n - offset;
    const std::string_view cells =
        text.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
    for (std::size_t p = 0, column = 0; p < cells.size(); ++column) {
      const std::string_view cell = NextCell(cells, p, scratch);
      if (!cell.empty()) row.cells.push_back({column, std::string(cell)});
    }
    rows.push_back(std::move(row));
    offset += length + 2;
  }
  return rows;
}

std::vector<TransmitRow> TransmitRowsOfSheet(std::vector<SheetCell> cells) {
  std::erase_if(cells,
                [](const SheetCell& cell) { return cell.text.empty() || cell.row < 1 || cell.column < 1; });
  // Of two cells at one place the first one given counts, as in the sheet's text.
  std::stable_sort(cells.begin(), cells.end(), [](const SheetCell& a, const SheetCell& b) {
    return std::pair{a.row, a.column} < std::pair{b.row, b.column};
  });
  std::vector<TransmitRow> rows;
  for (SheetCell& cell : cells) {
    if (rows.empty() || rows.back().line != cell.row) rows.push_back(TransmitRow{cell.row, {}, true});
    const auto column = static_cast<std::size_t>(cell.column - 1);
    if (rows.back().cells.empty() || rows.back().cells.back().column != column)
      rows.back().cells.push_back({column, std::move(cell.text)});
  }
  return rows;
}

// The rows of the file, or why it gives none.
std::optional<std::vector<TransmitRow>> TransmitRowsOfFile(const QString& path, ReadRefusal& why) {
  std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) {
    why = TransmitRefusal(ReadRefusalCode::CannotRead);
    return std::nullopt;
  }
  std::string text;
  if (bytes->starts_with("\xFF\xFE")) {
    // The program's own form: read as text, so that a row cut short is seen.
    QStringDecoder utf16(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
    text = QString(utf16.decode(QByteArrayView(bytes->data() + 2, static_cast<qsizetype>(bytes->size() - 2))))
               .toStdString();
  } else if (IsWorkbookFile(*bytes)) {
    SheetCells sheet = ReadWorkbookCells(path);
    if (!sheet.error.isEmpty()) {
      why = TransmitRefusal(ReadRefusalCode::Workbook);
      return std::nullopt;
    }
    return TransmitRowsOfSheet(std::move(sheet.cells));
  } else {
    text.assign(WithoutByteOrderMark(*bytes));
  }
  NormalizeLineEnds(text);
  if (text.size() >= static_cast<std::size_t>(std::numeric_limits<int>::max() / 2)) {
    why = TransmitRefusal(ReadRefusalCode::TooLarge);
    return std::nullopt;
  }
  return TransmitRowsOfText(text);
}

// Why a file without the title cell has none: its cells are separated by another character.
ReadRefusal NoTransmitTitle(const std::vector<TransmitRow>& rows) {
  for (const TransmitRow& row : rows) {
    for (const TransmitCell& filled : row.cells) {
      const std::string& cell = filled.text;
      const std::size_t at = cell.find(kTransmitTitle);
      if (at == std::string::npos) continue;
      std::size_t after = at + kTransmitTitle.size();
      if (after < cell.size() && cell[after] == '"') ++after;
      if (after < cell.size() && (cell[after] == ';' || cell[after] == ',')) {
        ReadRefusal other = TransmitRefusal(ReadRefusalCode::CellSeparator, row.line);
        other.text = QString(QLatin1Char(cell[after]));
        return other;
      }
    }
  }
  return TransmitRefusal(ReadRefusalCode::NotTransmitTable);
}

// A title cell's wavelength: a number followed by "nm(mW/m^2)" or "nm".
std::optional<float> TransmitTitleWavelength(std::string_view cell) {
  for (const std::string_view unit : {std::string_view("nm(mW/m^2)"), std::string_view("nm")}) {
    if (cell.ends_with(unit)) return PlainNumber(cell.substr(0, cell.size() - unit.size()));
  }
  return std::nullopt;
}

struct TransmitTitles {
  const TransmitRow* row = nullptr;
  std::size_t column = 0;  // of the title cell, from 0
  std::int32_t start = 0;
  std::int32_t count = 0;  // wavelengths, start to start + count - 1
};

ReadRefusal ReadTransmitTitles(const std::vector<TransmitRow>& rows, TransmitTitles& titles) {
  for (const TransmitRow& row : rows) {
    const auto at = std::find_if(row.cells.begin(), row.cells.end(),
                                 [](const TransmitCell& cell) { return cell.text == kTransmitTitle; });
    if (at == row.cells.end()) continue;
    titles.row = &row;
    titles.column = at->column;
    break;
  }
  if (titles.row == nullptr) return NoTransmitTitle(rows);
  const TransmitRow& row = *titles.row;
  const std::size_t used = std::max(row.used(), titles.column + 2);
  for (std::size_t c = titles.column + 1; c < used; ++c) {
    const std::string_view cell = row.at(c);
    const std::optional<float> wavelength = TransmitTitleWavelength(cell);
    const float due = static_cast<float>(titles.start) + static_cast<float>(titles.count);
    const bool first = c == titles.column + 1;
    const bool whole = wavelength && std::fabs(*wavelength) < kLargestTitleWavelength &&
                       std::trunc(*wavelength) == *wavelength;
    if (!whole || (!first && *wavelength != due)) {
      ReadRefusal bad =
          TransmitRefusal(ReadRefusalCode::BadWavelengthTitle, row.line, static_cast<std::int32_t>(c + 1));
      bad.text = RefusedText(cell);
      return bad;
    }
    if (first) titles.start = static_cast<std::int32_t>(*wavelength);
    if (++titles.count > kTransmitTablePoints) {
      ReadRefusal wide = TransmitRefusal(ReadRefusalCode::WavelengthsDisorder);
      wide.limit = kTransmitTablePoints;
      return wide;
    }
  }
  return {};
}

// The row whose cell under the title is name: its values from start on, and their largest
// (from 0).
ReadRefusal ReadTransmitValues(const std::vector<TransmitRow>& rows, const TransmitTitles& titles,
                               std::string_view name, std::int32_t count, float* values, float& largest) {
  const auto named = std::find_if(rows.begin(), rows.end(), [&](const TransmitRow& row) {
    return &row != titles.row && row.at(titles.column) == name;
  });
  if (named == rows.end()) {
    ReadRefusal missing = TransmitRefusal(ReadRefusalCode::NoTableRow);
    missing.text = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    return missing;
  }
  const TransmitRow& row = *named;
  if (!row.ended) return TransmitRefusal(ReadRefusalCode::NoLineEnd, row.line);
  if (row.used() > titles.column + 1 + static_cast<std::size_t>(titles.count)) {
    ReadRefusal longer = TransmitRefusal(ReadRefusalCode::RowLong, row.line);
    longer.limit = titles.count;
    return longer;
  }
  largest = 0.0f;
  for (std::int32_t i = 0; i < count; ++i) {
    const std::size_t c = titles.column + 1 + static_cast<std::size_t>(i);
    const std::string_view cell = row.at(c);
    const std::optional<float> value = PlainNumber(cell);
    if (!value) {
      const bool empty = cell.find_first_not_of(' ') == std::string_view::npos;
      ReadRefusal bad = TransmitRefusal(empty ? ReadRefusalCode::CellEmpty : ReadRefusalCode::CellNotNumber,
                                        row.line, static_cast<std::int32_t>(c + 1));
      bad.first = static_cast<float>(titles.start + i);
      if (!empty) bad.text = RefusedText(cell);
      return bad;
    }
    values[i] = *value;
    largest = std::max(largest, *value);
  }
  return {};
}

}  // namespace

ReadRefusal ReadTransmitFile(const QString& path, TransmitTable& table) {
  ReadRefusal why;
  const std::optional<std::vector<TransmitRow>> rows = TransmitRowsOfFile(path, why);
  if (!rows) return why;
  TransmitTitles titles;
  if (why = ReadTransmitTitles(*rows, titles); why.refused()) return why;
  const std::int32_t last = titles.start + titles.count - 1;
  std::int32_t end = table.end;
  for (const std::int32_t meterEnd : kTransmitRangeEnds) {
    if (meterEnd >= titles.start && meterEnd <= last) {
      end = meterEnd;
      break;
    }
  }
  if (end < titles.start || end > last) {
    ReadRefusal range = TransmitRefusal(ReadRefusalCode::NoRangeEnd);
    range.first = static_cast<float>(titles.start);
    range.last = static_cast<float>(last);
    return range;
  }
  const std::int32_t count = end - titles.start + 1;
  float reference[kTransmitTablePoints];
  float sample[kTransmitTablePoints];
  float referencePeak = 0.0f;
  float samplePeak = 0.0f;
  if (why = ReadTransmitValues(*rows, titles, "A", count, reference, referencePeak); why.refused())
    return why;
  if (why = ReadTransmitValues(*rows, titles, "B", count, sample, samplePeak); why.refused()) return why;
  DivideByLargest(std::span<float>(reference, static_cast<std::size_t>(count)), referencePeak);
  DivideByLargest(std::span<float>(sample, static_cast<std::size_t>(count)), samplePeak);
  std::copy_n(reference, count, table.reference);
  std::copy_n(sample, count, table.sample);
  table.referencePeak = referencePeak;
  table.samplePeak = samplePeak;
  table.start = titles.start;
  table.end = end;
  return {};
}

bool LoadTransmitFile(const QString& path, TransmitTable& table) {
  return !ReadTransmitFile(path, table).refused();
}

}  // namespace orva
