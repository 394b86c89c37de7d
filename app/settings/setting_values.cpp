#include "app/settings/setting_values.h"

#include <charconv>
#include <string>

namespace orva {

std::optional<std::int32_t> parseWholeNumber(const QString& text) {
  std::string digits = text.trimmed().toStdString();
  // from_chars takes a minus but no plus; one sign of either kind is allowed.
  if (!digits.empty() && digits.front() == '+') {
    digits.erase(0, 1);
    if (!digits.empty() && digits.front() == '-') return std::nullopt;
  }
  std::int32_t value = 0;
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::optional<std::int32_t> parseInRange(const QString& text, SettingRange range) {
  const std::optional<std::int32_t> value = parseWholeNumber(text);
  if (!value || *value < range.lowest || *value > range.highest) return std::nullopt;
  return value;
}

}  // namespace orva
