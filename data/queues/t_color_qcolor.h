#pragma once
// Stored chart colours (red in the low byte, the high byte unused) and Qt's colours, both ways.
#include <QColor>

#include "data/queues/t_color.h"

namespace orva {

// The high byte of a stored colour is ignored: the pages store plain colours only.
inline QColor QColorOf(TColor colour) {
  return QColor(static_cast<int>(colour & 0xFFu), static_cast<int>(colour >> 8 & 0xFFu),
                static_cast<int>(colour >> 16 & 0xFFu));
}

// An invalid colour comes out black; alpha is dropped.
inline TColor TColorOf(const QColor& colour) {
  if (!colour.isValid()) return 0;
  const QRgb rgb = colour.rgb();
  return ColorFromRgb(static_cast<std::uint8_t>(qRed(rgb)), static_cast<std::uint8_t>(qGreen(rgb)),
                      static_cast<std::uint8_t>(qBlue(rgb)));
}

}  // namespace orva
