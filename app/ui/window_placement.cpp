/*
 * Centres a window by its whole frame. The free functions do the arithmetic on rectangles;
 * CentredPlacement filters the window's events and calls place() on show, on resize, and once more
 * when the window's real frame becomes known. place() picks the area to centre on, then sets the
 * client geometry so that the frame around it lands in the middle.
 */
#include "app/ui/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace orva {

QMargins frameMargins(const QRect& frame, const QRect& client) {
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

QPoint centredTopLeft(QSize frame, const QRect& available) {
  const QPoint centred(available.x() + (available.width() - frame.width()) / 2,
                       available.y() + (available.height() - frame.height()) / 2);
  // A frame larger than the area starts at its left or top edge instead of hanging over it.
  return {std::max(centred.x(), available.x()), std::max(centred.y(), available.y())};
}

QRect centredClient(QSize client, const QMargins& frame, const QRect& area, const QRect& screen) {
  const QSize frameSize = client.grownBy(frame);
  QPoint corner = centredTopLeft(frameSize, area);
  // right() is the last pixel inside, hence the + 1. An 800-wide frame over an owner at x 1500 on
  // a 1920-wide screen moves back to 1920 - 800 = 1120. The outer max wins for a frame wider than
  // the screen, keeping its left edge visible.
  corner.setX(std::max(std::min(corner.x(), screen.right() + 1 - frameSize.width()), screen.left()));
  corner.setY(std::max(std::min(corner.y(), screen.bottom() + 1 - frameSize.height()), screen.top()));
  return {corner + QPoint(frame.left(), frame.top()), client};
}

// The window is also the QObject parent, so it deletes this object and window_ needs no null
// check.
CentredPlacement::CentredPlacement(QWidget* window, CentreOn on) : QObject(window), window_(window), on_(on) {
  window_->installEventFilter(this);
}

const QWidget* CentredPlacement::owner() const {
  return window_->parentWidget() ? window_->parentWidget()->window() : nullptr;
}

QMargins CentredPlacement::frame() const {
  const QMargins own = frameMargins(window_->frameGeometry(), window_->geometry());
  const QWidget* standIn = owner();
  // All-zero margins count as a frame not yet known; without an owner they are used as they are.
  if (!own.isNull() || !standIn) return own;
  return frameMargins(standIn->frameGeometry(), standIn->geometry());
}

void CentredPlacement::place() {
  const QScreen* screen = window_->screen() ? window_->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect available = screen->availableGeometry();
  const QWidget* over = on_ == CentreOn::Owner ? owner() : nullptr;
  // A hidden owner is passed over in favour of the screen.
  const QRect area = over && over->isVisible() ? over->frameGeometry() : available;
  // Set before setGeometry, whose move event can re-enter eventFilter and read this flag.
  placedByOwnFrame_ = !frameMargins(window_->frameGeometry(), window_->geometry()).isNull();
  window_->setGeometry(centredClient(window_->size(), frame(), area, available));
}

bool CentredPlacement::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_) {
    switch (event->type()) {
      case QEvent::Show:
        place();
        break;
      case QEvent::Resize:
        // place() keeps the size, so its setGeometry does not set off another resize.
        if (window_->isVisible()) place();
        break;
      // The window system frames a new window after it is shown; it tells its frame by the time the
      // window moves into it or is painted.
      case QEvent::Move:
      case QEvent::Paint:
        // The flag stops this after one placement by the real frame; later moves by the user are
        // left alone.
        if (window_->isVisible() && !placedByOwnFrame_ &&
            !frameMargins(window_->frameGeometry(), window_->geometry()).isNull())
          place();
        break;
      default:
        break;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace orva
