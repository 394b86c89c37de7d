#include "data/files/file_text.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace orva {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned bytes map to the C1
// controls of the same value, as Windows' own conversion does.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString FromWindows1252(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    text.append(byte >= 0x80 && byte <= 0x9F ? QChar(kWindows1252High[byte - 0x80]) : QChar(byte));
  }
  return text;
}

// Whether no byte has its top bit set, eight bytes at a time.
bool IsAscii(std::string_view bytes) {
  constexpr std::uint64_t kTopBits = 0x8080808080808080u;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, sizeof word);
    if (word & kTopBits) return false;
  }
  for (; i < bytes.size(); ++i)
    if (static_cast<unsigned char>(bytes[i]) >= 0x80) return false;
  return true;
}

}  // namespace

// A large file is checked in pieces, so that it is never held a second time as UTF-16. A piece
// ends before a byte that is not a continuation byte: no character is cut, and a sequence cut
// short by the next character is invalid in its piece as it is in the whole.
bool IsValidUtf8(std::string_view bytes) {
  constexpr std::size_t kPiece = 16384;
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  std::vector<QChar> decoded;
  for (std::size_t start = 0; start < bytes.size();) {
    std::size_t end = std::min(bytes.size(), start + kPiece);
    while (end < bytes.size() && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80) ++end;
    const std::string_view piece = bytes.substr(start, end - start);
    start = end;
    if (IsAscii(piece)) continue;
    const QByteArrayView view(piece.data(), static_cast<qsizetype>(piece.size()));
    decoded.resize(static_cast<std::size_t>(utf8.requiredSpace(view.size())));
    utf8.appendToBuffer(decoded.data(), view);
    if (utf8.hasError()) return false;
  }
  return true;
}

QString DecodeFileText(std::string_view bytes, bool utf8) {
  if (!utf8) return FromWindows1252(bytes);
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string EncodeFieldText(QStringView text) {
  std::string bytes = text.toUtf8().toStdString();
  for (char& c : bytes) {
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  }
  return bytes;
}

std::string QuotedCellText(std::string text) {
  if (!text.starts_with('"')) return text;
  std::string quoted(1, '"');
  for (const char c : text) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  quoted += '"';
  return quoted;
}

namespace {

bool StartsFormula(char16_t c) { return c == u'=' || c == u'+' || c == u'-' || c == u'@'; }

char16_t CodeUnit(char c) { return static_cast<unsigned char>(c); }
char16_t CodeUnit(QChar c) { return c.unicode(); }

// The apostrophes the text begins with, when a formula's first character follows them; none else.
template <class Text>
std::optional<std::size_t> MarksBeforeFormula(const Text& text) {
  std::size_t marks = 0;
  const auto size = static_cast<std::size_t>(text.size());
  while (marks < size && CodeUnit(text[marks]) == u'\'') ++marks;
  if (marks == size || !StartsFormula(CodeUnit(text[marks])))
    return std::nullopt;
  return marks;
}

}  // namespace

std::string FormulaSafeText(std::string text) {
  if (MarksBeforeFormula(text)) text.insert(text.begin(), '\'');
  return text;
}

QString TextOfFormulaSafeCell(QString cell) {
  const QStringView view(cell);
  if (MarksBeforeFormula(view).value_or(0) > 0) cell.remove(0, 1);
  return cell;
}

std::string EncodeCellText(QStringView text) { return QuotedCellText(FormulaSafeText(EncodeFieldText(text))); }

}  // namespace orva
