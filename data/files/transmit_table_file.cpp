#include "data/files/transmit_table_file.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "data/files/file_bytes.h"
#include "data/files/file_text.h"
#include "data/files/file_signature.h"
#include "data/files/general_float_text.h"
#include "data/files/reading_routines.h"
#include "data/files/workbook_import.h"
#include "instrument/text/text_routines.h"

namespace orva {
namespace {

// Where the meters' ranges end, largest first: a wider table also holds the smaller ends' cells.
constexpr std::int32_t kRangeEnds[] = {830, 800, 780, 760, 700};

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The end of the first whole word equal to word from offset on.
std::optional<std::size_t> FindWordEnd(std::string_view text, std::string_view word, std::size_t offset) {
  std::size_t p = offset;
  while (p < text.size()) {
    while (p < text.size() && IsSeparator(text[p])) ++p;
    std::size_t end = p;
    while (end < text.size() && !IsSeparator(text[end])) ++end;
    if (end > p && text.substr(p, end - p) == word) return end;
    p = end;
  }
  return std::nullopt;
}

// The next word of the line from position p on, p moved past it; none at the line's end.
std::optional<std::string_view> NextWordOfLine(std::string_view text, std::size_t& p) {
  while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
  if (p >= text.size() || text[p] == '\r' || text[p] == '\n') return std::nullopt;
  const std::size_t begin = p;
  while (p < text.size() && !IsSeparator(text[p])) ++p;
  return text.substr(begin, p - begin);
}

// The row of values after the word name: count values, their largest (from 0); none when the row
// is missing or shorter.
std::optional<float> ReadRow(std::string_view text, std::string_view name, int count, float* values) {
  const std::optional<std::size_t> end = FindWordEnd(text, name, 0);
  if (!end) return std::nullopt;
  std::size_t p = *end;
  std::vector<float> read;
  float largest = 0.0f;
  for (int i = 0; i < count; ++i) {
    const std::optional<std::string_view> word = NextWordOfLine(text, p);
    if (!word) return std::nullopt;
    const float v = StrToFloatAny(*word);
    read.push_back(v);
    if (v > largest) largest = v;
  }
  std::copy(read.begin(), read.end(), values);
  return largest;
}

void AppendUtf16(std::string& bytes, QStringView text) {
  for (const QChar c : text) {
    bytes.push_back(static_cast<char>(c.unicode() & 0xFF));
    bytes.push_back(static_cast<char>(c.unicode() >> 8));
  }
}

}  // namespace

std::size_t FindTableToken(std::string_view text, std::string_view word, std::size_t offset) {
  const std::optional<std::size_t> end = FindWordEnd(text, word, offset);
  if (!end) return 0;
  std::size_t q = *end + 1;
  if (q >= text.size()) return 0;
  if (text[q] == '\n') q = *end + 2 < text.size() && text[*end + 2] == '\r' ? *end + 4 : *end + 2;
  return q;
}

bool SaveTransmitFile(const QString& path, std::span<const float> reference, std::span<const float> sample,
                      std::span<const float> ratio, QStringView memo, std::int32_t start, std::int32_t end,
                      NumberSeparators separators) {
  if (end < start || end - start >= kTransmitTablePoints) return false;
  const auto count = static_cast<std::size_t>(end - start + 1);
  if (reference.size() < count || sample.size() < count || ratio.size() < count) return false;
  std::string text = "Wavelength(nm)\t";
  for (std::int32_t w = start; w <= end; ++w) text += std::to_string(w) + "nm(mW/m^2)\t";
  text += '\n';
  const std::pair<const char*, std::span<const float>> rows[] = {{"A", reference}, {"B", sample}, {"Ratio", ratio}};
  for (const auto& [name, values] : rows) {
    text += name;
    text += '\t';
    for (std::size_t i = 0; i < count; ++i) text += GeneralFloatText(values[i], separators.decimal) + '\t';
    text += '\n';
  }
  std::string bytes = "\xFF\xFE";
  AppendUtf16(bytes, QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
  AppendUtf16(bytes, QString::fromStdString(FormulaSafeText(memo.toString().toStdString())));
  return SaveFileBytes(path, bytes);
}

bool LoadTransmitFile(const QString& path, TransmitTable& table) {
  const std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) return false;
  std::string text;
  if (IsWorkbookFile(*bytes)) {
    WorkbookText workbook = ReadExcelAsText(path);
    if (!workbook.error.isEmpty()) return false;
    text = std::move(workbook.text);
  } else {
    text = *bytes;
  }
  const std::optional<std::size_t> title = FindWordEnd(text, "Wavelength(nm)", 0);
  if (!title) return false;
  std::size_t p = *title;
  const std::optional<std::string_view> first = NextWordOfLine(text, p);
  float wavelength = 0.0f;
  float unused = 0.0f;
  if (!first || !ParseSpectrumLine(std::string(*first) + '\t', wavelength, unused)) return false;
  if (!(std::fabs(wavelength) < 1.0e6f)) return false;
  const auto start = static_cast<std::int32_t>(wavelength);
  std::int32_t end = table.end;
  for (const std::int32_t last : kRangeEnds) {
    if (FindWordEnd(text, std::to_string(last) + "nm(mW/m^2)", 0)) {
      end = last;
      break;
    }
  }
  if (end < start || end - start >= kTransmitTablePoints) return false;
  const int count = end - start + 1;
  float reference[kTransmitTablePoints];
  float sample[kTransmitTablePoints];
  const std::optional<float> referencePeak = ReadRow(text, "A", count, reference);
  const std::optional<float> samplePeak = ReadRow(text, "B", count, sample);
  if (!referencePeak || !samplePeak) return false;
  DivideByLargest(std::span<float>(reference, static_cast<std::size_t>(count)), *referencePeak);
  DivideByLargest(std::span<float>(sample, static_cast<std::size_t>(count)), *samplePeak);
  std::copy_n(reference, count, table.reference);
  std::copy_n(sample, count, table.sample);
  table.referencePeak = *referencePeak;
  table.samplePeak = *samplePeak;
  table.start = start;
  table.end = end;
  return true;
}

}  // namespace orva
