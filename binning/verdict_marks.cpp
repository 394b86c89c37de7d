#include "binning/verdict_marks.h"

#include <QPainter>
#include <QPen>

namespace orva {

QPixmap VerdictMark(bool pass, int side) {
  QPixmap picture(side, side);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const qreal s = side;
  painter.setPen(QPen(pass ? QColor(0, 160, 60) : QColor(210, 30, 30), s / 7.0, Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
  if (pass) {
    const QPointF tick[] = {{0.18 * s, 0.55 * s}, {0.42 * s, 0.78 * s}, {0.84 * s, 0.24 * s}};
    painter.drawPolyline(tick, 3);
  } else {
    painter.drawLine(QPointF(0.22 * s, 0.22 * s), QPointF(0.78 * s, 0.78 * s));
    painter.drawLine(QPointF(0.78 * s, 0.22 * s), QPointF(0.22 * s, 0.78 * s));
  }
  return picture;
}

}  // namespace orva
