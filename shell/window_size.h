#pragma once
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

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
// How far the frame reaches past the client area on each side.
QMargins frameMargins(const QRect& frame, const QRect& client);
// Where a frame of this size goes to sit in the middle of the available area; never above or
// left of it, so the title bar stays reachable.
QPoint centredTopLeft(QSize frame, const QRect& available);

}  // namespace orva
