#include "binning/bin_editor_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace orva {
namespace {

const QColor kInk(40, 40, 40);
const QColor kAxis(120, 120, 120);
const QColor kFill(255, 196, 120, 150);
const QColor kOutline(200, 90, 20);

QPixmap blank(QSize size) {
  QPixmap picture(size);
  picture.fill(Qt::white);
  return picture;
}

// Axes with their names, leaving `margin` pixels at the left and bottom.
void drawAxes(QPainter& painter, QSize size, int margin) {
  painter.setPen(QPen(kAxis, 1));
  const int bottom = size.height() - margin;
  painter.drawLine(margin, bottom, size.width() - 8, bottom);
  painter.drawLine(margin, bottom, margin, 8);
  painter.setPen(kInk);
  painter.drawText(QRect(size.width() - 24, bottom - 2, 20, margin), Qt::AlignCenter, QStringLiteral("x"));
  painter.drawText(QRect(0, 4, margin, 20), Qt::AlignCenter, QStringLiteral("y"));
}

}  // namespace

QPixmap BinCornersPicture(QSize size) {
  QPixmap picture = blank(size);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  drawAxes(painter, size, 20);
  const double w = size.width(), h = size.height();
  // Counter-clockwise with y upwards, as the example set runs: P1 upper right, P2 upper left,
  // P3 lower left, P4 lower right.
  const QPointF corners[] = {
      {0.74 * w, 0.20 * h}, {0.30 * w, 0.25 * h}, {0.28 * w, 0.72 * h}, {0.80 * w, 0.66 * h}};
  const QPolygonF outline(QList<QPointF>(std::begin(corners), std::end(corners)));
  painter.setPen(QPen(kOutline, 2));
  painter.setBrush(kFill);
  painter.drawPolygon(outline);
  painter.setBrush(kOutline);
  const QPointF labelOffsets[] = {{8, -6}, {-26, -6}, {-26, 14}, {8, 14}};
  for (int k = 0; k < 4; ++k) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(kOutline);
    painter.drawEllipse(corners[k], 3.5, 3.5);
    painter.setPen(kInk);
    painter.drawText(corners[k] + labelOffsets[k], QStringLiteral("P%1").arg(k + 1));
  }
  return picture;
}

QPixmap EllipseFieldsPicture(QSize size, const QString& angleWord) {
  QPixmap picture = blank(size);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  drawAxes(painter, size, 20);
  const QPointF centre(size.width() * 0.52, size.height() * 0.48);
  const double a = size.width() * 0.32, b = size.height() * 0.16;
  const double degrees = 35.0;
  painter.translate(centre);
  painter.rotate(-degrees);
  painter.setPen(QPen(kOutline, 2));
  painter.setBrush(kFill);
  painter.drawEllipse(QPointF(0, 0), a, b);
  painter.setPen(QPen(kInk, 1, Qt::DashLine));
  painter.drawLine(QPointF(0, 0), QPointF(a, 0));
  painter.drawLine(QPointF(0, 0), QPointF(0, -b));
  painter.setPen(kInk);
  painter.drawText(QPointF(a * 0.55, -4), QStringLiteral("a"));
  painter.drawText(QPointF(4, -b * 0.5), QStringLiteral("b"));
  painter.resetTransform();
  painter.setPen(QPen(kAxis, 1, Qt::DotLine));
  painter.drawLine(centre, centre + QPointF(a * 1.25, 0));
  painter.setPen(kInk);
  const double arc = a * 0.55;
  painter.drawArc(QRectF(centre.x() - arc, centre.y() - arc, 2 * arc, 2 * arc), 0,
                  static_cast<int>(degrees * 16));
  // Below the x direction, where the ellipse has turned away from it.
  painter.drawText(centre + QPointF(a * 0.62, 16), angleWord);
  painter.setBrush(kInk);
  painter.drawEllipse(centre, 3, 3);
  painter.drawText(centre + QPointF(-30, 18), QStringLiteral("(x, y)"));
  return picture;
}

QIcon CommandIcon(CommandImage image) {
  QPixmap icon(24, 24);
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.setRenderHint(QPainter::Antialiasing);
  switch (image) {
    case CommandImage::Add:
      painter.setPen(QPen(QColor(30, 140, 60), 4, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(12, 4, 12, 20);
      painter.drawLine(4, 12, 20, 12);
      break;
    case CommandImage::Modify: {
      painter.setPen(QPen(QColor(40, 90, 180), 2));
      painter.setBrush(QColor(90, 140, 220));
      const QPointF pencil[] = {{5, 19}, {6, 14}, {16, 4}, {20, 8}, {10, 18}};
      painter.drawPolygon(pencil, 5);
      break;
    }
    case CommandImage::Remove:
      painter.setPen(QPen(QColor(190, 40, 40), 4, Qt::SolidLine, Qt::RoundCap));
      painter.drawLine(4, 12, 20, 12);
      break;
  }
  return QIcon(icon);
}

}  // namespace orva
