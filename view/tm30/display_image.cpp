/*
 * Shows a bitmap that its owner draws into through canvas(); the owner calls update() to bring new
 * drawing to the screen.
 */
#include "view/tm30/display_image.h"

#include <QMouseEvent>
#include <QPainter>

namespace orva {

DisplayImage::DisplayImage(QWidget* parent) : QWidget(parent) { setMouseTracking(true); }

void DisplayImage::Place(const QRect& geometry) {
  setGeometry(geometry);
  // The bitmap is at least one pixel each way, since QPainter cannot draw on an empty QImage. Each
  // call discards the earlier drawing, so the owner must draw again.
  canvas_ = QImage(geometry.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  canvas_.fill(Qt::white);
}

void DisplayImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, canvas_);
}

void DisplayImage::mousePressEvent(QMouseEvent* event) {
  if (onMouseDown) onMouseDown(event->position().toPoint());
}

void DisplayImage::mouseMoveEvent(QMouseEvent* event) {
  if (onMouseMove) onMouseMove(event->position().toPoint());
}

void DisplayImage::mouseReleaseEvent(QMouseEvent* event) {
  if (onMouseUp) onMouseUp(event->position().toPoint());
}

}  // namespace orva
