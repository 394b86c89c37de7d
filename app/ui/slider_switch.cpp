/*
 * Draws a checkable button as a rounded track with a knob, at the right while on and at the left
 * while off. The checked state lives in QAbstractButton; a change of it, by click or by code,
 * comes back through toggled to showCaption, which copies the matching caption into text().
 * Painting then reads only the state, text() and the palette.
 */
#include "app/ui/slider_switch.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <algorithm>

namespace orva {

SliderSwitch::SliderSwitch(QWidget* parent)
    : QAbstractButton(parent), offCaption_(QStringLiteral("Off")), onCaption_(QStringLiteral("On")) {
  setCheckable(true);
  setCursor(Qt::PointingHandCursor);
  connect(this, &QAbstractButton::toggled, this, &SliderSwitch::showCaption);
  // toggled has not fired yet, so the first caption is set by hand.
  showCaption();
}

void SliderSwitch::setOffCaption(const QString& caption) {
  offCaption_ = caption;
  showCaption();
}

void SliderSwitch::setOnCaption(const QString& caption) {
  onCaption_ = caption;
  showCaption();
}

void SliderSwitch::showCaption() {
  setText(isChecked() ? onCaption_ : offCaption_);
  updateGeometry();
  update();
}

void SliderSwitch::nextCheckState() {
  // Emitted first because the base call flips the state and, through toggled, the caption;
  // listeners still see the old isChecked().
  emit changing(!isChecked());
  QAbstractButton::nextCheckState();
}

QSize SliderSwitch::sizeHint() const {
  const QFontMetrics metrics = fontMetrics();
  // Measuring both captions keeps the width the same whichever one is showing.
  const int textWidth = std::max(metrics.horizontalAdvance(offCaption_),
                                 metrics.horizontalAdvance(onCaption_));
  const int height = metrics.height() + 8;
  // A 30-pixel caption in a 16-pixel font gives a height of 24 and a width of 30 + 24 + 16 = 70.
  return {textWidth + height + 16, height};
}

void SliderSwitch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset keeps the one-pixel outline inside the widget.
  const QRectF track = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const qreal radius = track.height() / 2;
  const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
  const bool on = isChecked();

  painter.setPen(palette().color(group, QPalette::Mid));
  painter.setBrush(on ? palette().color(group, QPalette::Highlight)
                      : palette().color(group, QPalette::Button));
  painter.drawRoundedRect(track, radius, radius);

  const qreal knobSize = track.height() - 4;
  const qreal knobLeft = on ? track.right() - 2 - knobSize : track.left() + 2;
  const QRectF knob(knobLeft, track.top() + 2, knobSize, knobSize);
  painter.setBrush(palette().color(group, QPalette::Base));
  painter.drawEllipse(knob);

  // The caption gets the track beside the knob, less half a radius at the rounded end. At 70 by 24
  // the knob is 19 wide and the caption has 42.25 pixels in either state.
  const QRectF textArea = on ? QRectF(track.left() + radius / 2, track.top(),
                                      knob.left() - track.left() - radius / 2, track.height())
                             : QRectF(knob.right(), track.top(),
                                      track.right() - knob.right() - radius / 2, track.height());
  painter.setPen(palette().color(group, on ? QPalette::HighlightedText : QPalette::ButtonText));
  painter.drawText(textArea, Qt::AlignCenter, text());

  if (hasFocus()) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette().color(group, QPalette::Highlight), 1, Qt::DotLine));
    painter.drawRoundedRect(track.adjusted(1, 1, -1, -1), radius - 1, radius - 1);
  }
}

}  // namespace orva
