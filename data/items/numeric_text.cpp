/*
 * Screens and converts numeric text without asking for a locale, so '.' and ',' both pass as
 * separators. Digit tests compare code units with '0' to '9', which keeps other scripts' digits
 * out.
 */
#include "data/items/numeric_text.h"
#include "instrument/text/text_routines.h"

#include <limits>

namespace orva {
namespace {

bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

std::int32_t StripUnitToInt(QStringView text) {
  // "250 ms" leaves "250", while a bare "250" loses all its characters and ends as -1.
  const QStringView rest = text.size() >= 3 ? text.chopped(3) : text;
  qsizetype i = 0;
  bool negative = false;
  if (!rest.isEmpty() && (rest[0] == u'-' || rest[0] == u'+')) {
    negative = rest[0] == u'-';
    i = 1;
  }
  // Catches an empty rest and a lone sign. The text "-1 ms" gives -1 too, so a caller cannot tell
  // the two apart.
  if (i == rest.size()) return -1;
  std::int64_t magnitude = 0;
  const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                      : std::numeric_limits<std::int32_t>::max();
  for (; i < rest.size(); ++i) {
    const char16_t c = rest[i].unicode();
    if (!IsAsciiDigit(c)) return -1;
    magnitude = magnitude * 10 + (c - u'0');
    // Testing after each digit keeps the 64-bit magnitude from overflowing however long the text
    // is. The negative limit is one larger, so -2147483648 is accepted.
    if (magnitude > limit) return -1;
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

QString DigitsOnly(QStringView text) {
  QString result;
  if (!text.isEmpty() && text[0] == u'-') result.append(u'-');
  bool anyDigit = false;
  for (QChar c : text) {
    if (!IsAsciiDigit(c.unicode())) continue;
    anyDigit = true;
    // The '-' takes up one place of the capacity, leaving 18 digits for a negative text.
    if (result.size() < kDigitsOnlyCapacity) result.append(c);
  }
  if (!anyDigit) return QStringLiteral("-50");
  return result;
}

bool IsNumberText(QStringView text) {
  if (text.isEmpty()) return false;
  if (text[0] == u'-') {
    if (text.size() == 1 || !IsAsciiDigit(text.back().unicode())) return false;
    text = text.sliced(1);
  }
  int count = 0;
  for (QChar c : text) {
    if (IsAsciiDigit(c.unicode())) continue;
    // One foreign character adds 2 and fails at once, as two separators do: "1.5" counts 1, "1a"
    // counts 2.
    count += (c == u'.' || c == u',') ? 1 : 2;
  }
  return count < 2;
}

bool IsNumberAnsi(std::string_view text) {
  if (text.empty()) return false;
  int separators = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '.' || c == ',') {
      ++separators;
    } else if (!(c >= '0' && c <= '9') && !(c == '-' && i == 0)) {
      return false;
    }
  }
  const auto isSeparator = [](char c) { return c == '.' || c == ','; };
  return separators <= 1 && !isSeparator(text.front()) && !isSeparator(text.back());
}

float WideTextFloat(const QString& text) {
  return WStrToFloat(reinterpret_cast<const char16_t*>(text.utf16()));
}

}  // namespace orva
