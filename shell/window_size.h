#pragma once
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include "app/ui/window_placement.h"

namespace orva {

inline constexpr int kDefaultWindowWidth = 1024;
inline constexpr int kDefaultWindowHeight = 742;
inline constexpr int kMinimumWindowWidth = 1024;
inline constexpr int kMinimumWindowHeight = 736;

// A saved window dimension: the whole decimal number of the text, blanks around it allowed;
// `fallback` for anything else, so a damaged settings file never stops the start.
int windowDimensionFromText(const QString& text, int fallback);

// The largest client area that fits, with the window's frame, into the screen's available area.
QSize clientRoom(const QRect& available, const QMargins& frame);
// The client size a window opens with: the wanted one, no larger than the room, so a size
// saved on a bigger screen never puts the window's buttons out of reach.
QSize sizeWithin(QSize wanted, QSize room);
// The window's minimum: the design's, lowered where the screen has less room.
QSize minimumWithin(QSize minimum, QSize room);

}  // namespace orva
