#pragma once
// The text pieces of a PDF file: numbers always with a point, whatever the process locale,
// and strings in a form no reader can mistake for syntax.
#include <cstdint>
#include <string>
#include <string_view>

namespace orva {

// Appends the decimal text of a whole number.
void AppendInt(std::string& out, std::int64_t value);
// Appends a fixed-point number with two decimals ("%.2f" in the C locale).
void AppendFixed2(std::string& out, double value);
// Appends a number padded with zeros to ten digits ("%010d").
void AppendPadded10(std::string& out, std::int64_t value);

// A PDF text string for an 8-bit UTF-8 text: a literal string "(...)" with parentheses and
// backslashes escaped and control characters as octal escapes when the text is ASCII, else a
// hex string of its UTF-16BE code units after a byte-order mark "<FEFF...>". Bytes that are
// no valid UTF-8 become U+FFFD.
std::string PdfTextString(std::string_view utf8);

// The text with &, <, >, " and ' written as XML character entities.
std::string XmlEscaped(std::string_view text);

}  // namespace orva
