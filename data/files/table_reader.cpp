#include "data/files/table_reader.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <iterator>
#include <limits>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

#include "data/files/file_bytes.h"
#include "data/files/file_signature.h"
#include "data/files/file_text.h"
#include "data/files/quoted_cells.h"
#include "data/files/reading_routines.h"
#include "data/files/table_cell_store.h"
#include "data/items/column_name.h"
#include "data/queues/whole_wavelength.h"

namespace orva {
namespace {

struct Range {
  std::int32_t start = 380;
  std::int32_t end = 780;
};

// One title cell, with what each of its column's cells needs to know of it.
struct TitleKey {
  std::string key;       // normalised
  QString text;          // the key as the text store takes it
  QString title;         // as the title row has it, for a refusal
  bool textColumn;       // its cells are texts whatever they hold
  bool quantity;         // its cells are numbers of a quantity the number store fills
  bool mayBeUnmeasured;  // a cell of it that is no number is not measured
  std::optional<bool> microseconds = std::nullopt;  // the unit an integration-time title names
};

TitleKey MakeTitleKey(std::string_view title, std::string key) {
  const bool text = IsTextColumn(key);
  const bool quantity = !text && IsQuantityKey(key);
  const bool unmeasured = quantity && MayBeUnmeasured(key);
  QString name = QString::fromStdString(key);
  return TitleKey{std::move(key), std::move(name), RefusedText(title), text, quantity, unmeasured};
}

// The unit the title of the integration-time column names, if it names one.
std::optional<bool> TitleMicroseconds(std::string_view title) {
  if (title == "I-Time(us)") return true;
  if (title == "I-Time(ms)") return false;
  return std::nullopt;
}

// A cell's integration time, written in the title's unit, in the unit the row's meter counts in.
float InRowUnit(const TitleKey& title, float value, const ColourResult& result) {
  if (!title.microseconds || value == NotMeasured || *title.microseconds == (result.microsecondExposure != 0))
    return value;
  const double factor = *title.microseconds ? 0.001 : 1000.0;
  return static_cast<float>(std::round(static_cast<double>(value) * factor));
}

struct Titles {
  std::vector<TitleKey> keys;     // in column order
  std::optional<Range> spectrum;  // the wavelengths of the spectrum columns
  std::size_t cells = 0;          // the title row's cells, up to its last title
  // Cells separated by TABs, as spreadsheet programs write them, rather than each ended by one: a
  // row's last TAB then ends an empty cell.
  bool separated = false;
  ReadRefusal refusal;  // why the title row refuses the file
  // Quantities a meter may not measure that no column holds: not measured in every row, not 0.
  std::vector<std::string_view> absentUnmeasured;
};

// The whole wavelength n of a spectrum title "<n>nm" or "<n>nm(mW/m^2)".
std::optional<std::int32_t> SpectrumTitleWavelength(std::string_view title) {
  if (title.ends_with("(mW/m^2)")) title.remove_suffix(8);
  if (!title.ends_with("nm")) return std::nullopt;
  title.remove_suffix(2);
  if (title.empty() || title.size() > 4) return std::nullopt;
  std::int32_t n = 0;
  for (const char c : title) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

// How many spectrum columns a table kind reads from a start title n; none when n starts none.
std::optional<std::int32_t> SpectrumColumnLimit(std::int32_t n, TableKind kind) {
  if (kind != TableKind::MeasureNoUv) return kSpectrumCapacity;
  if (n != 360 && n != 380) return std::nullopt;
  return 401;
}

bool LineOneFits(std::string_view line, TableKind kind) {
  if (kind == TableKind::MeasureNoUv) return line.starts_with("\tModel");
  return line.starts_with("Model") && line.size() > 11 && line[11] == 'S';
}

// The title row's cells from p on, up to its line's end.
std::vector<std::string_view> TitleCells(std::string_view line, std::size_t p) {
  std::vector<std::string_view> cells;
  while (p <= line.size()) {
    const std::size_t tab = std::min(line.find('\t', p), line.size());
    cells.push_back(line.substr(p, tab - p));
    p = tab + 1;
  }
  return cells;
}

// The spectrum columns from the start title at column `column` (from 1) on: every title from there
// must name the next whole nanometre, so that a cell's column is its wavelength; a refusal names
// the first that does not.
std::optional<Range> SpectrumTitleRun(std::string_view line, std::size_t p, std::int32_t column,
                                      std::int32_t start, std::int32_t limit, ReadRefusal& refusal) {
  const std::vector<std::string_view> titles = TitleCells(line, p);
  for (std::size_t i = 1; i < titles.size(); ++i) {
    const std::int32_t due = start + static_cast<std::int32_t>(i);
    if (SpectrumTitleWavelength(titles[i]) == due) continue;
    refusal.code = ReadRefusalCode::SpectrumTitles;
    refusal.column = column + static_cast<std::int32_t>(i);
    refusal.first = static_cast<float>(due);
    refusal.last = refusal.first;
    refusal.text = RefusedText(titles[i]);
    return std::nullopt;
  }
  const auto count =
      static_cast<std::int32_t>(std::min<std::size_t>(titles.size(), static_cast<std::size_t>(limit)));
  return Range{start, start + count - 1};
}

Titles ReadTitles(std::string_view line, TableKind kind) {
  Titles titles;
  titles.separated = !line.ends_with('\t');
  // Empty titles after the last are no columns: a spreadsheet writes them for a wider sheet.
  while (!line.empty() && (line.back() == '\t' || line.back() == ' ')) line.remove_suffix(1);
  titles.cells = line.empty() ? 0 : static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')) + 1;
  std::size_t p = 0;
  while (p < line.size()) {
    if (kind == TableKind::MeasureNoUv && line[p] == '\t') {
      titles.keys.push_back(MakeTitleKey({}, "ID"));
      ++p;
      continue;
    }
    const std::size_t tab = line.find('\t', p);
    const std::string_view title =
        line.substr(p, tab == std::string_view::npos ? std::string_view::npos : tab - p);
    const std::optional<std::int32_t> start = SpectrumTitleWavelength(title);
    if (const std::optional<std::int32_t> limit = start ? SpectrumColumnLimit(*start, kind) : std::nullopt) {
      const auto column = static_cast<std::int32_t>(titles.keys.size()) + 1;
      titles.spectrum = SpectrumTitleRun(line, p, column, *start, *limit, titles.refusal);
      break;
    }
    titles.keys.push_back(MakeTitleKey(title, NormalizeColumnName(title)));
    titles.keys.back().microseconds = TitleMicroseconds(title);
    const bool last = tab == std::string_view::npos || tab + 1 >= line.size();
    if (last || (kind != TableKind::MeasureNoUv && title.empty())) break;
    p = tab + 1;
  }
  for (const std::string_view key : kMayBeUnmeasuredKeys) {
    if (std::none_of(titles.keys.begin(), titles.keys.end(), [key](const TitleKey& t) { return t.key == key; }))
      titles.absentUnmeasured.push_back(key);
  }
  return titles;
}

bool IsBlankCell(std::string_view cell) {
  return std::all_of(cell.begin(), cell.end(), [](char c) { return c == ' '; });
}

void SetRange(ColourResult& result, Range range) {
  result.mainSpectrum->start = static_cast<float>(range.start);
  result.mainSpectrum->end = static_cast<float>(range.end);
}

// A row whose spectrum holds no light has no colour to evaluate: its quantities are those of a
// new result, as a single-measurement file with that spectrum gives, not the stale ones of its
// cells. What the meter measured besides the spectrum stays.
void ForgetQuantities(ColourResult& result) {
  const std::unique_ptr<ColourResult> fresh = ColourResultCreate();
  if (!fresh) return;
  fresh->integrationTime = result.integrationTime;
  fresh->microsecondExposure = result.microsecondExposure;
  fresh->percentFlicker = result.percentFlicker;
  fresh->flickerIndex = result.flickerIndex;
  fresh->mainSpectrum->start = result.mainSpectrum->start;
  fresh->mainSpectrum->end = result.mainSpectrum->end;
  ColourResultCopy(result, *fresh);
}

struct RowText {
  std::string_view text;
  std::int32_t line;  // its line in the file, from 1
  bool ended;         // its line end was there: a last line without one was cut short
};

ReadRefusal RowRefusal(ReadRefusalCode code, const RowText& row, std::int32_t column, std::string_view cell) {
  ReadRefusal refusal;
  refusal.code = code;
  refusal.line = row.line;
  refusal.column = column;
  refusal.text = RefusedText(cell);
  return refusal;
}

ReadRefusal CellRefusal(const RowText& row, std::int32_t column, std::int32_t wavelength, std::string_view cell) {
  ReadRefusal refusal = RowRefusal(ReadRefusalCode::CellNotNumber, row, column, cell);
  refusal.first = static_cast<float>(wavelength);
  refusal.last = refusal.first;
  return refusal;
}

// The cells of a row as NextCell takes them, and whether one past the first `titled` holds more
// than blanks. Without quotes the TABs tell, which spares a second walk over every cell.
std::pair<std::size_t, bool> CountCells(std::string_view row, std::size_t titled, std::string& scratch) {
  if (row.find('"') == std::string_view::npos) {
    const auto tabs = static_cast<std::size_t>(std::count(row.begin(), row.end(), '\t'));
    const std::size_t cells = tabs + (row.empty() || row.ends_with('\t') ? 0 : 1);
    if (cells <= titled) return {cells, false};
    std::size_t at = 0;
    for (std::size_t c = 0; c < titled; ++c) at = row.find('\t', at) + 1;
    return {cells, row.find_first_not_of("\t ", at) != std::string_view::npos};
  }
  std::size_t cells = 0;
  bool beyond = false;
  for (std::size_t p = 0; p < row.size();) {
    const std::string_view cell = NextCell(row, p, scratch);
    if (++cells > titled && !IsBlankCell(cell)) beyond = true;
  }
  return {cells, beyond};
}

// Why a row does not fit its title row: cut short (fewer cells, or no line end at the file's end),
// or holding something past the title row's last column, which would shift its cells off their
// titles. Empty cells past the last title are a wider sheet's and fit.
ReadRefusal RowFitRefusal(const RowText& row, const Titles& titles, std::string& scratch) {
  ReadRefusal refusal;
  if (!row.ended) {
    refusal.code = ReadRefusalCode::NoLineEnd;
    refusal.line = row.line;
    return refusal;
  }
  auto [cells, beyond] = CountCells(row.text, titles.cells, scratch);
  if (titles.separated && row.text.ends_with('\t')) ++cells;
  if (cells >= titles.cells && !beyond) return refusal;
  refusal.code = ReadRefusalCode::RowCells;
  refusal.line = row.line;
  refusal.column =
      static_cast<std::int32_t>(std::min<std::size_t>(cells, std::numeric_limits<std::int32_t>::max()));
  refusal.limit = static_cast<std::int64_t>(titles.cells);
  return refusal;
}

// The spectrum cells after the row's title cells, from p on, the first in the given column. The
// row keeps the wavelengths that both its columns and its own range (its model's, or the
// columns') hold, from its first to its last non-empty cell there. An empty cell between them
// holds no value, as a line missing from a single-measurement file: the spectrum is interpolated
// over it. Cells hold physical values, read as written; a row whose largest cell is exactly 1
// holds a normalised spectrum, which its peak value scales. Refused: a cell there that is not a
// number, or a spectrum that does not cover 400 to 700 nm.
ReadRefusal ReadSpectrum(const RowText& row, std::size_t p, std::int32_t firstColumn, Range columns,
                         ColourResult& result, std::string& scratch) {
  const Range own{std::max(columns.start, WholeWavelength(result.mainSpectrum->start)),
                  std::min(columns.end, WholeWavelength(result.mainSpectrum->end))};
  ImportTable table;
  std::int32_t count = 0;
  float largest = 0.0f;
  for (std::int32_t w = columns.start; w <= columns.end && w <= own.end && p < row.text.size(); ++w) {
    const std::string_view cell = NextCell(row.text, p, scratch);
    if (w < own.start || IsBlankCell(cell)) continue;
    const std::optional<float> number = PlainNumber(cell);
    if (!number) return CellRefusal(row, firstColumn + (w - columns.start), w, cell);
    table.wavelengths[count] = static_cast<float>(w);
    table.values[count] = *number;
    largest = std::max(largest, *number);
    ++count;
  }
  table.count = count;
  if (count == 0) return {};
  const std::int32_t first = WholeWavelength(table.wavelengths[0]);
  const std::int32_t last = WholeWavelength(table.wavelengths[count - 1]);
  if (ReadRefusal narrow = NarrowRefusal(static_cast<float>(first), static_cast<float>(last)); narrow.refused()) {
    narrow.line = row.line;
    return narrow;
  }
  const float peak = result.peakValue;
  if (largest == 1.0f && std::isfinite(peak) && peak > 0.0f) {
    for (std::int32_t i = 0; i < count; ++i) table.values[i] *= peak;
  }
  if (largest == 0.0f) ForgetQuantities(result);
  RecomputeFromSource(result, table, 0, first, last);
  return {};
}

struct TableLayout {
  TableKind kind;
  Titles titles;
  bool utf8 = true;
};

// The cells of one data row into its entry, then its spectrum, evaluated; why the row is refused.
// A quantity cell is read by the single-measurement reader's number rule; one that is no number
// (or empty) is not measured where a meter may not measure the quantity, and refuses the row
// elsewhere. Cells of columns no store knows are not looked at.
ReadRefusal ReadRow(const RowText& row, const TableLayout& layout, bool spectra, TableRow& entry,
                    std::string& scratch) {
  const Titles& titles = layout.titles;
  if (ReadRefusal misfit = RowFitRefusal(row, titles, scratch); misfit.refused()) return misfit;
  const std::string_view text = row.text;
  ColourResult& result = *entry.result;
  SetRange(result, titles.spectrum.value_or(Range{}));
  for (const std::string_view key : titles.absentUnmeasured) entry.stores.number(key, NotMeasured);

  std::size_t p = 0;
  std::int32_t column = 0;
  for (const TitleKey& title : titles.keys) {
    ++column;
    // A separated row's last empty cell has no text left.
    const std::string_view cell = p < text.size() ? NextCell(text, p, scratch) : std::string_view();
    if (title.textColumn) {
      entry.stores.text(title.text, DecodeFileText(cell, layout.utf8));
    } else if (!title.quantity) {
      continue;
    } else if (const std::optional<float> number = PlainNumber(cell)) {
      entry.stores.number(title.key, InRowUnit(title, *number, result));
    } else if (title.mayBeUnmeasured) {
      entry.stores.number(title.key, NotMeasured);
    } else {
      ReadRefusal refusal = RowRefusal(ReadRefusalCode::QuantityNotNumber, row, column, cell);
      refusal.title = title.title;
      return refusal;
    }
  }
  if (!spectra) return {};
  const auto firstColumn = static_cast<std::int32_t>(titles.keys.size()) + 1;
  return ReadSpectrum(row, p, firstColumn, *titles.spectrum, result, scratch);
}

// Rows are shared out to this many threads at most, each taking the next row not yet taken.
unsigned ReaderThreads(std::size_t rows) {
  const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
  return static_cast<unsigned>(std::min<std::size_t>({hardware, 8, rows / 16 + 1}));
}

// Runs work on this thread and on helpers, as many as the rows are worth.
template <class Work>
void OnThreads(std::size_t rows, const Work& work) {
  std::vector<std::thread> helpers;
  for (unsigned t = 1; t < ReaderThreads(rows); ++t) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;
    }
  }
  work();
  for (std::thread& helper : helpers) helper.join();
}

// Makes every row's entry, then fills the rows; the number of rows before the first whose entry
// could not be made. The entries are made on this thread, in one heap that grows in large steps
// (on several threads each grew its own heap record by record, which took longer); the rows are
// filled on several threads afterwards, since a thread that evaluates rows frees and takes
// scratch memory in between, which, mixed with the making of thousands of large records, makes
// its heap shrink and grow again and again.
std::size_t ReadRows(const std::vector<RowText>& rows, const TableLayout& layout, TableRowSink& sink,
                     std::vector<ReadRefusal>& refusals) {
  // Spectrum titles mean spectrum columns, however few: a short spectrum is one all the same.
  const bool spectra = layout.titles.spectrum.has_value();
  std::vector<std::optional<TableRow>> entries;
  try {
    entries.resize(rows.size());
  } catch (const std::bad_alloc&) {
    return 0;
  }
  std::size_t count = 0;
  while (count < rows.size() && (entries[count] = sink.Make(count))) ++count;
  try {
    refusals.resize(count);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  std::atomic<std::size_t> next{0};
  const auto fill = [&] {
    std::string scratch;
    for (std::size_t i = next++; i < count; i = next++)
      refusals[i] = ReadRow(rows[i], layout, spectra, *entries[i], scratch);
  };
  OnThreads(count, fill);
  return count;
}

ReadRefusal FileRefusal(ReadRefusalCode code) {
  ReadRefusal refusal;
  refusal.code = code;
  return refusal;
}

// The separator of a table whose title row a spreadsheet program wrote with semicolons or commas
// instead of TABs; none for any other text.
std::optional<char> OtherSeparator(std::string_view text) {
  const std::string_view lineOne = text.substr(0, text.find("\r\n"));
  if (lineOne.find('\t') != std::string_view::npos) return std::nullopt;
  std::string bare;
  std::copy_if(lineOne.begin(), lineOne.end(), std::back_inserter(bare), [](char c) { return c != '"'; });
  for (const char separator : {';', ','}) {
    if (bare.find(std::string("Model Name") + separator + "Serial Number") != std::string::npos)
      return separator;
  }
  return std::nullopt;
}

}  // namespace

bool IsTextColumn(std::string_view key) {
  return key == "Name" || key == "Model" || key == "SN" || key == "Time" || key == "Memo";
}

TableReadResult ReadTableFile(const QString& path, TableKind kind, TableRowSink& sink,
                              std::vector<ReadRefusal>* refused) {
  const auto refuse = [refused](ReadRefusal why) {
    if (refused && why.refused()) refused->push_back(std::move(why));
    return TableReadResult::WrongFile;
  };
  std::optional<platform::LargeBuffer> file = ReadFileBuffer(path);
  if (!file) return TableReadResult::NotOpened;
  if (IsWorkbookFile(file->view().substr(0, 4))) return refuse(FileRefusal(ReadRefusalCode::TableWorkbook));
  const std::optional<platform::LargeBuffer> text = NormalizeLineEnds(std::move(*file));
  if (!text) return TableReadResult::NotOpened;
  if (text->size() >= static_cast<std::size_t>(std::numeric_limits<int>::max() / 2))
    return TableReadResult::WrongFile;
  const std::string_view all = WithoutByteOrderMark(text->view());
  if (const std::optional<char> separator = OtherSeparator(all)) {
    ReadRefusal why = FileRefusal(ReadRefusalCode::OtherSeparator);
    why.text = QString(QLatin1Char(*separator));
    return refuse(std::move(why));
  }
  const int n = static_cast<int>(all.size());
  const int lineOneLength = FindCellLineEnd(all, 0, n);
  if (lineOneLength < 0) return TableReadResult::WrongFile;
  std::string unquoted;
  const std::string_view lineOne = UnquotedLine(all.substr(0, static_cast<std::size_t>(lineOneLength)), unquoted);
  if (!LineOneFits(lineOne, kind)) return TableReadResult::WrongFile;
  const TableLayout layout{kind, ReadTitles(lineOne, kind), IsValidUtf8(all)};
  if (layout.titles.refusal.refused()) return refuse(layout.titles.refusal);

  std::vector<RowText> rows;
  std::int32_t line = 2;
  for (int offset = lineOneLength + 2; offset < n; ++line) {
    int length = FindCellLineEnd(all, offset, n);
    const bool ended = length >= 0;
    if (!ended) length = n - offset;
    const std::string_view row =
        all.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
    offset += length + 2;
    // A line of TABs and blanks is a spreadsheet's empty row, no row of the table.
    if (row.find_first_not_of("\t ") != std::string_view::npos) rows.push_back({row, line, ended});
  }
  if (!sink.Reserve(rows.size())) return TableReadResult::Read;
  std::vector<ReadRefusal> refusals;
  const std::size_t count = ReadRows(rows, layout, sink, refusals);
  sink.Keep(count, refusals);
  if (refused) {
    for (ReadRefusal& refusal : refusals)
      if (refusal.refused()) refused->push_back(std::move(refusal));
  }
  return TableReadResult::Read;
}

}  // namespace orva
