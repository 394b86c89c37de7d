#include "data/files/general_float_text.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace orva {

std::string GeneralFloatText(double value, char decimal) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
  const std::size_t e = text.find('e');
  std::string result(text.substr(0, e));
  for (char& c : result) {
    if (c == '.') c = decimal;
  }
  if (e != std::string_view::npos) {
    std::string_view exponent = text.substr(e + 1);
    const bool negative = exponent.starts_with('-');
    exponent.remove_prefix(exponent.starts_with('-') || exponent.starts_with('+') ? 1 : 0);
    while (exponent.size() > 1 && exponent.front() == '0') exponent.remove_prefix(1);
    result += negative ? "E-" : "E";
    result += exponent;
  }
  return result;
}

}  // namespace orva
