#include "data/files/table_reader.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <new>
#include <system_error>
#include <thread>

#include "data/files/file_bytes.h"
#include "data/files/file_text.h"
#include "data/files/reading_routines.h"
#include "data/items/column_name.h"
#include "data/items/numeric_text.h"
#include "data/queues/whole_wavelength.h"
#include "instrument/text/text_routines.h"

namespace orva {
namespace {

// A title row longer than this carries spectrum columns.
constexpr std::size_t kSpectrumTitleRowLength = 2000;

struct Range {
  std::int32_t start = 380;
  std::int32_t end = 780;
};

struct Titles {
  std::vector<std::string> keys;     // normalised, in column order
  std::optional<Range> startTitle;   // the range that the spectrum start title names
  std::int32_t spectrumColumns = 0;  // titles from the start title to the row's end
};

std::optional<Range> StartTitleRange(std::string_view title, TableKind kind) {
  auto is = [title](std::string_view nm) {
    return title == nm || (title.starts_with(nm) && title.substr(nm.size()) == "(mW/m^2)");
  };
  if (is("360nm")) return Range{360, 760};
  if (is("380nm")) return Range{380, 780};
  if (kind != TableKind::MeasureNoUv && is("350nm")) return Range{350, 780};
  return std::nullopt;
}

bool LineOneFits(std::string_view line, TableKind kind) {
  if (kind == TableKind::MeasureNoUv) return line.starts_with("\tModel");
  return line.starts_with("Model") && line.size() > 11 && line[11] == 'S';
}

Titles ReadTitles(std::string_view line, TableKind kind) {
  Titles titles;
  std::size_t p = 0;
  while (p < line.size()) {
    if (kind == TableKind::MeasureNoUv && line[p] == '\t') {
      titles.keys.emplace_back("ID");
      ++p;
      continue;
    }
    const std::size_t tab = line.find('\t', p);
    const std::string_view title =
        line.substr(p, tab == std::string_view::npos ? std::string_view::npos : tab - p);
    if (const std::optional<Range> range = StartTitleRange(title, kind)) {
      titles.startTitle = range;
      const std::string_view rest = line.substr(p);
      titles.spectrumColumns = static_cast<std::int32_t>(std::count(rest.begin(), rest.end(), '\t') +
                                                         (rest.ends_with('\t') ? 0 : 1));
      titles.spectrumColumns = std::min(titles.spectrumColumns, kImportCapacity);
      break;
    }
    titles.keys.push_back(NormalizeColumnName(title));
    const bool last = tab == std::string_view::npos || tab + 1 >= line.size();
    if (last || (kind != TableKind::MeasureNoUv && title.empty())) break;
    p = tab + 1;
  }
  return titles;
}

float CellNumber(std::string_view cell) { return StrToFloatAny(std::string(cell).c_str()); }

void SetRange(ColourResult& result, Range range) {
  result.mainSpectrum->start = static_cast<float>(range.start);
  result.mainSpectrum->end = static_cast<float>(range.end);
}

// The spectrum cells after the row's title cells, from p on, up to the row's end.
void ReadSpectrum(std::string_view row, std::size_t p, const Titles& titles, ColourResult& result) {
  float largest = 0.0f;
  std::int32_t count = 0;
  while (count < titles.spectrumColumns && p < row.size()) {
    std::size_t end = p;
    while (end < row.size() && row[end] != '\t' && row[end] != ' ' && row[end] != '\r' && row[end] != '\n')
      ++end;
    float v = CellNumber(row.substr(p, end - p));
    if (!std::isfinite(v)) v = 0.0f;
    result.importWavelengths[count] = static_cast<float>(titles.startTitle->start + count);
    result.importValues[count] = v * result.peakValue;
    largest = std::max(largest, v);
    ++count;
    p = end + 1;
  }
  result.importCount = count;
  DivideByLargest(std::span<float>(result.importValues, static_cast<std::size_t>(count)), largest);
  const bool finite = std::all_of(result.importValues, result.importValues + count,
                                  [](float value) { return std::isfinite(value); });
  if (!finite) std::fill_n(result.importValues, count, 0.0f);
  RecomputeFromSource(result, 0, WholeWavelength(result.mainSpectrum->start),
                      WholeWavelength(result.mainSpectrum->end));
}

struct TableLayout {
  TableKind kind;
  Titles titles;
  bool utf8 = true;
};

// The cells of one data row into its entry, then its spectrum, evaluated.
void ReadRow(std::string_view row, const TableLayout& layout, bool spectra, TableRow& entry) {
  const TableKind kind = layout.kind;
  const Titles& titles = layout.titles;
  const Range tableRange = titles.startTitle ? Range{titles.startTitle->start, 780} : Range{};
  ColourResult& result = *entry.result;
  SetRange(result, kind == TableKind::Log ? titles.startTitle.value_or(Range{}) : tableRange);

  std::size_t p = 0;
  for (const std::string& key : titles.keys) {
    if (p >= row.size()) break;
    if (row[p] == '\t') {
      if (IsTextColumn(key)) entry.stores.text(QString::fromStdString(key), u"");
      ++p;
      continue;
    }
    const std::size_t tab = row.find('\t', p);
    const std::string_view cell =
        row.substr(p, tab == std::string_view::npos ? std::string_view::npos : tab - p);
    p = tab == std::string_view::npos ? row.size() : tab + 1;
    const bool number = IsNumberAnsi(cell);
    if (kind == TableKind::MeasureNoUv && key == "ID" && number) continue;
    if (number && !IsTextColumn(key)) {
      entry.stores.number(key, CellNumber(cell));
      continue;
    }
    const QString wide = DecodeFileText(cell, layout.utf8);
    if (kind != TableKind::Log && wide == u"TZ840A") SetRange(result, Range{360, 760});
    entry.stores.text(QString::fromStdString(key), wide);
  }
  if (kind == TableKind::Log && titles.startTitle) SetRange(result, *titles.startTitle);
  if (spectra) ReadSpectrum(row, p, titles, result);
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
// could not be made. Both steps run on several threads, one after the other: a thread that
// evaluates rows frees and takes scratch memory in between, which, mixed with the making of
// thousands of large records, makes its heap shrink and grow again and again.
std::size_t ReadRows(const std::vector<std::string_view>& rows, const TableLayout& layout, bool longTitleRow,
                     TableRowSink& sink) {
  const bool spectra = longTitleRow && layout.titles.startTitle && layout.titles.spectrumColumns > 0;
  std::vector<std::optional<TableRow>> entries;
  try {
    entries.resize(rows.size());
  } catch (const std::bad_alloc&) {
    return 0;
  }
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> firstFailed{rows.size()};
  const auto make = [&] {
    for (std::size_t i = next++; i < rows.size() && i < firstFailed.load(); i = next++) {
      entries[i] = sink.Make(i);
      if (entries[i]) continue;
      std::size_t failed = firstFailed.load();
      while (i < failed && !firstFailed.compare_exchange_weak(failed, i)) {
      }
    }
  };
  OnThreads(rows.size(), make);
  const std::size_t count = firstFailed.load();
  next = 0;
  const auto fill = [&] {
    for (std::size_t i = next++; i < count; i = next++) ReadRow(rows[i], layout, spectra, *entries[i]);
  };
  OnThreads(count, fill);
  return count;
}

}  // namespace

bool IsTextColumn(std::string_view key) {
  return key == "Name" || key == "Model" || key == "SN" || key == "Time" || key == "Memo";
}

TableReadResult ReadTableFile(const QString& path, TableKind kind, TableRowSink& sink) {
  std::optional<std::string> text = ReadFileBytes(path);
  if (!text) return TableReadResult::NotOpened;
  NormalizeLineEnds(*text);
  if (text->size() >= static_cast<std::size_t>(std::numeric_limits<int>::max() / 2))
    return TableReadResult::WrongFile;
  const int n = static_cast<int>(text->size());
  const int lineOneLength = FindLineEnd(*text, 0, n);
  if (lineOneLength < 0) return TableReadResult::WrongFile;
  const std::string_view all(*text);
  const std::string_view lineOne = all.substr(0, static_cast<std::size_t>(lineOneLength));
  if (!LineOneFits(lineOne, kind)) return TableReadResult::WrongFile;
  const TableLayout layout{kind, ReadTitles(lineOne, kind), IsValidUtf8(all)};

  std::vector<std::string_view> rows;
  for (int offset = lineOneLength + 2; offset < n;) {
    int length = FindLineEnd(*text, offset, n);
    if (length < 0) length = n - offset;
    const std::string_view row =
        all.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
    offset += length + 2;
    if (!row.empty()) rows.push_back(row);
  }
  if (!sink.Reserve(rows.size())) return TableReadResult::Read;
  sink.Keep(ReadRows(rows, layout, lineOne.size() > kSpectrumTitleRowLength, sink));
  return TableReadResult::Read;
}

}  // namespace orva
