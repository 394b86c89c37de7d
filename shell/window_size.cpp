#include "shell/window_size.h"

#include <charconv>

namespace orva {

int windowDimensionFromText(const QString& text, int fallback) {
  const QByteArray digits = text.trimmed().toLatin1();
  const char* first = digits.constData();
  const char* last = first + digits.size();
  int value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  if (digits.isEmpty() || error != std::errc() || end != last) return fallback;
  return value;
}

}  // namespace orva
