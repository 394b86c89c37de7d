#pragma once
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace orva {

// How far the frame reaches past the client area on each side.
QMargins frameMargins(const QRect& frame, const QRect& client);
// Where a frame of this size goes to sit in the middle of the available area; never above or
// left of it, so the title bar stays reachable.
QPoint centredTopLeft(QSize frame, const QRect& available);
// The client area of a window of this client size and frame whose frame sits in the middle of
// `area`, moved into `screen` where it would reach past it.
QRect centredClient(QSize client, const QMargins& frame, const QRect& area, const QRect& screen);

// Where a window is centred: on the screen's available area or on its owner's window.
enum class CentreOn { Screen, Owner };

// Keeps a window's whole frame, title bar included, in the middle of the screen or of its owner's
// window, on every show and size change. The client area is placed, not the frame: until the
// window system has framed a new window Qt guesses the frame, and a move of the frame's corner
// lands the title bar above where it was meant to be. Until the window's own frame is known its
// owner's stands in; once it is known, the window is placed again by it.
class CentredPlacement final : public QObject {
 public:
  // Watches `window` for as long as the window lives.
  CentredPlacement(QWidget* window, CentreOn on);

  void place();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The window of its parent; none for a window without a parent.
  const QWidget* owner() const;
  // The window's frame, or its owner's while its own is not known yet.
  QMargins frame() const;

  QWidget* window_;
  CentreOn on_;
  // Whether the last placement knew the window's own frame.
  bool placedByOwnFrame_ = false;
};

}  // namespace orva
