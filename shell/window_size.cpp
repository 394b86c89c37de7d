/*
 * Reads saved window dimensions and limits window sizes to the room on the screen.
 */
#include "shell/window_size.h"

#include <algorithm>
#include <charconv>

namespace orva {

// " 1024 " gives 1024, while "1024px", "+5" and a number too big for int give the fallback. "-5"
// is returned as -5.
int windowDimensionFromText(const QString& text, int fallback) {
  const QByteArray digits = text.trimmed().toLatin1();
  const char* first = digits.constData();
  const char* last = first + digits.size();
  int value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  if (digits.isEmpty() || error != std::errc() || end != last) return fallback;
  return value;
}

QSize clientRoom(const QRect& available, const QMargins& frame) {
  const QSize room = available.size().shrunkBy(frame);
  // Stays at least 1 x 1 when the frame is larger than the screen area.
  return {std::max(room.width(), 1), std::max(room.height(), 1)};
}

QSize sizeWithin(QSize wanted, QSize room) { return wanted.boundedTo(room); }

QSize minimumWithin(QSize minimum, QSize room) { return minimum.boundedTo(room); }

}  // namespace orva
