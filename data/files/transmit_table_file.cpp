#include "data/files/transmit_table_file.h"

#include <optional>
#include <string>

#include "data/files/file_bytes.h"
#include "data/files/file_text.h"
#include "data/files/general_float_text.h"

namespace orva {
namespace {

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

}  // namespace orva
