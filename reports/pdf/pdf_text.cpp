/*
 * Produces the number and string syntax from which PDF files are assembled. Numbers go through
 * std::to_chars, which ignores the locale, and are appended to the caller's string. PdfTextString
 * chooses between a literal and a hex string, and for the latter runs the text through decodeUtf8
 * and appendHex16. XmlEscaped serves text placed in XML instead.
 */
#include "reports/pdf/pdf_text.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace orva {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes UTF-8, taking every byte of a broken or overlong sequence as one replacement.
std::vector<char32_t> decodeUtf8(std::string_view text) {
  std::vector<char32_t> points;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t point = 0;
    // The smallest code point that needs this sequence length; anything below it is overlong. C0
    // AF decodes to 2F, under 80, so it is rejected.
    char32_t least = 0;
    if (lead < 0x80) {
      points.push_back(lead);
      ++i;
      continue;
    }
    if ((lead & 0xE0) == 0xC0) {
      extra = 1, point = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, point = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, point = lead & 0x07, least = 0x10000;
    } else {
      points.push_back(kReplacement);
      ++i;
      continue;
    }
    // The last continuation byte must lie inside the text, or the loop below would read past its
    // end.
    bool valid = i + static_cast<std::size_t>(extra) < text.size();
    for (int k = 1; valid && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) valid = false;
      point = (point << 6) | (next & 0x3F);
    }
    // Surrogates are refused as well, since they are no characters by themselves. Only one byte is
    // skipped, so the rest is examined anew: C0 AF yields two replacements.
    if (!valid || point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
      points.push_back(kReplacement);
      ++i;
      continue;
    }
    points.push_back(point);
    i += 1 + extra;
  }
  return points;
}

void appendHex16(std::string& out, unsigned unit) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kDigits[(unit >> shift) & 0xF]);
}

}  // namespace

void AppendInt(std::string& out, std::int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

void AppendFixed2(std::string& out, double value) {
  char buffer[64];
  // Infinity and NaN have no PDF number form, so they are written as 0.00.
  if (!std::isfinite(value)) value = 0.0;
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  if (result.ec == std::errc()) {
    out.append(buffer, result.ptr);
  } else {
    // Reached when the digits of a huge value do not fit the 64 characters.
    out.append("0.00");
  }
}

void AppendPadded10(std::string& out, std::int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  const auto digits = static_cast<std::size_t>(result.ptr - buffer);
  // Pads but never cuts: 45 becomes 0000000045, while eleven digits stay eleven.
  if (digits < 10) out.append(10 - digits, '0');
  out.append(buffer, result.ptr);
}

std::string PdfTextString(std::string_view utf8) {
  bool ascii = true;
  for (const char c : utf8)
    if (static_cast<unsigned char>(c) >= 0x80) ascii = false;

  std::string out;
  if (ascii) {
    out.push_back('(');
    for (const char c : utf8) {
      const auto byte = static_cast<unsigned char>(c);
      if (c == '(' || c == ')' || c == '\\') {
        out.push_back('\\');
        out.push_back(c);
      } else if (byte < 0x20 || byte == 0x7F) {
        // Three octal digits each time, so that a digit following in the text cannot join the
        // escape: a line feed becomes \012.
        out.push_back('\\');
        out.push_back(static_cast<char>('0' + ((byte >> 6) & 7)));
        out.push_back(static_cast<char>('0' + ((byte >> 3) & 7)));
        out.push_back(static_cast<char>('0' + (byte & 7)));
      } else {
        out.push_back(c);
      }
    }
    out.push_back(')');
    return out;
  }

  out.append("<FEFF");
  for (const char32_t point : decodeUtf8(utf8)) {
    if (point >= 0x10000) {
      // Beyond 16 bits a surrogate pair is needed: 1F600 leaves F600, whose upper bits 3D give
      // D83D and lower ten bits 200 give DE00.
      const char32_t offset = point - 0x10000;
      appendHex16(out, 0xD800 + (offset >> 10));
      appendHex16(out, 0xDC00 + (offset & 0x3FF));
    } else {
      appendHex16(out, point);
    }
  }
  out.push_back('>');
  return out;
}

std::string XmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // One pass over the input, so the ampersands of entities already written are not escaped again.
  for (const char c : text) {
    switch (c) {
      case '&': out.append("&amp;"); break;
      case '<': out.append("&lt;"); break;
      case '>': out.append("&gt;"); break;
      case '"': out.append("&quot;"); break;
      case '\'': out.append("&apos;"); break;
      default: out.push_back(c);
    }
  }
  return out;
}

}  // namespace orva
