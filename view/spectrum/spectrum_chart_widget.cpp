/*
 * Connects a chart model to a Qt widget: a change in the model schedules a repaint, and mouse
 * positions go on to the handlers that are set.
 */
#include "view/spectrum/spectrum_chart_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "view/spectrum/spectrum_chart_painter.h"

namespace orva {

SpectrumChartWidget::SpectrumChartWidget(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setMinimumSize(200, 150);
  model_.size = size();
  model_.changed = [this] { update(); };
}

void SpectrumChartWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintSpectrumChart(painter, model_, rect());
}

void SpectrumChartWidget::resizeEvent(QResizeEvent* event) {
  // Painting uses rect() while hit tests use the model's size, so the two must agree or the cursor
  // would miss the curves.
  model_.size = event->size();
  QWidget::resizeEvent(event);
}

void SpectrumChartWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (onMouseDown) onMouseDown(at.x(), at.y());
}

void SpectrumChartWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (onMouseMove) onMouseMove(at.x(), at.y());
}

}  // namespace orva
