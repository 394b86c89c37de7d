/*
 * Cuts calibration text into lines and takes numbers off the front of a view. Each successful scan
 * moves the caller's view past what it read, so consecutive scans on one line read its fields in
 * order. The number scans share one template, which makes up for from_chars accepting neither
 * leading blanks nor a plus sign.
 */
#include "instrument/engine/cal_text_scan.h"

#include <charconv>
#include <system_error>

namespace orva {

bool CalLineReader::next(std::string_view& line) {
  if (position_ >= text_.size()) return false;
  // A lone CR or LF does not end a line; it stays in the line's text, where the number scans skip
  // it as a blank.
  const std::size_t end = text_.find("\r\n", position_);
  if (end == std::string_view::npos) {
    line = text_.substr(position_);
    position_ = text_.size();
  } else {
    line = text_.substr(position_, end - position_);
    position_ = end + 2;
  }
  return true;
}

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The text after leading blanks and an optional '+', which from_chars does not take.
std::string_view numberStart(std::string_view text, bool allowMinus) {
  std::size_t i = 0;
  while (i < text.size() && isBlank(text[i])) ++i;
  if (i < text.size() && text[i] == '+') {
    ++i;
    // Without this check "+-5" would be read as -5, since from_chars takes the minus itself for
    // signed types.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) return {};
  } else if (!allowMinus && i < text.size() && text[i] == '-') {
    return {};
  }
  return text.substr(i);
}

template <typename T, typename... Format>
bool scanNumber(std::string_view& text, T& value, bool allowMinus, Format... format) {
  const std::string_view start = numberStart(text, allowMinus);
  if (start.empty()) return false;
  T parsed{};
  const auto [end, error] = std::from_chars(start.data(), start.data() + start.size(), parsed, format...);
  if (error != std::errc{}) return false;
  value = parsed;
  // end points into the same characters as text, so the distance also covers the skipped blanks
  // and sign: from " +12,3" four characters go and ",3" stays.
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return true;
}

}  // namespace

bool ScanFloat(std::string_view& text, float& value) {
  return scanNumber(text, value, true, std::chars_format::general);
}

bool ScanDouble(std::string_view& text, double& value) {
  return scanNumber(text, value, true, std::chars_format::general);
}

bool ScanInt(std::string_view& text, std::int32_t& value) { return scanNumber(text, value, true); }

bool ScanUnsigned(std::string_view& text, std::uint32_t& value) { return scanNumber(text, value, false); }

bool ScanLiteral(std::string_view& text, std::string_view literal) {
  if (!text.starts_with(literal)) return false;
  text.remove_prefix(literal.size());
  return true;
}

}  // namespace orva
