/*
 * Draws sixteen index values as a polygon round a centre. CriPolarPicture starts from
 * CriPolarBackground, gets the points from CriPolarVertices and joins those that were measured.
 * Background and vertices use the same angles and compute the same radius separately, so a change
 * to the radius in one must be made in the other or the points no longer fit the rings.
 */
#include "view/quick/cri_polar_plot.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "data/items/shown_value.h"

namespace orva {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Sixteen steps of 22.5 degrees close the circle. Index 3 lies at 0 degrees, to the right, and
// index 7 at 90, which points down because y grows downwards.
double vertexAngle(int i) { return (22.5 * i - 67.5) * kPi / 180.0; }

}  // namespace

std::array<QPoint, 16> CriPolarVertices(int side, const float (&ri)[15], float ra) {
  std::array<QPoint, 16> vertices;
  // Both steps cut to whole pixels: side 401 gives 200, times 0.7425 is 148.5, so the radius is
  // 148. A value of 50 at index 3 then lies at x = 200 + 74 = 274.
  const int radius = static_cast<int>(static_cast<float>(side / 2) * kCriPolarRadiusFactor);
  for (int i = 0; i < 16; ++i) {
    const double value = i <= 14 ? ri[i] : ra;
    const double a = vertexAngle(i);
    const double x = side / 2 + std::cos(a) * radius * value / 100.0;
    const double y = side / 2 + std::sin(a) * radius * value / 100.0;
    vertices[static_cast<std::size_t>(i)] = {std::abs(static_cast<int>(x)), std::abs(static_cast<int>(y))};
  }
  return vertices;
}

QImage CriPolarBackground(QSize size) {
  // A painter cannot work on an image without pixels, so each dimension is at least 1.
  QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  image.fill(Qt::white);
  // The plot is square and sits at the top left of a longer picture.
  const int side = std::min(image.width(), image.height());
  const QPointF centre(side / 2.0, side / 2.0);
  const double radius = static_cast<int>(static_cast<float>(side / 2) * kCriPolarRadiusFactor);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(200, 200, 200), 1));
  for (int ring = 20; ring <= 100; ring += 20) painter.drawEllipse(centre, radius * ring / 100.0, radius * ring / 100.0);
  painter.setFont(QFont(QStringLiteral("Tahoma"), std::max(6, side / 45)));
  for (int i = 0; i < 16; ++i) {
    const double a = vertexAngle(i);
    const QPointF outer = centre + QPointF(std::cos(a), std::sin(a)) * radius;
    painter.setPen(QPen(QColor(200, 200, 200), 1));
    painter.drawLine(centre, outer);
    const QPointF label = centre + QPointF(std::cos(a), std::sin(a)) * (radius + side * 0.06);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(label - QPointF(20, 10), QSizeF(40, 20)), Qt::AlignCenter,
                     i < 15 ? QStringLiteral("R%1").arg(i + 1) : QStringLiteral("Ra"));
  }
  return image;
}

QImage CriPolarPicture(QSize size, const float (*ri)[15], float ra) {
  QImage image = CriPolarBackground(size);
  if (!ri) return image;
  const int side = std::min(image.width(), image.height());
  // An index not measured or not a number has no vertex; the polygon joins the others.
  float readable[15];
  // The zeros are placeholders: converting a NaN to int in CriPolarVertices would be undefined.
  // Their vertices are dropped below.
  std::transform(std::begin(*ri), std::end(*ri), readable, [](float v) { return IsMeasuredValue(v) ? v : 0.0f; });
  const auto all = CriPolarVertices(side, readable, IsMeasuredValue(ra) ? ra : 0.0f);
  QList<QPoint> vertices;
  // Tests the original values, since the zeros put in above no longer tell which index was
  // missing.
  for (int i = 0; i < 16; ++i)
    if (IsMeasuredValue(i < 15 ? (*ri)[i] : ra)) vertices << all[static_cast<std::size_t>(i)];
  if (vertices.isEmpty()) return image;
  QPainter painter(&image);
  painter.setPen(QPen(QColor(0x3B, 0x3B, 0x3B), 2));
  painter.drawPolygon(QPolygon(vertices));
  painter.setPen(QPen(Qt::blue, 4));
  for (const QPoint& vertex : vertices) painter.drawRect(QRect(vertex - QPoint(1, 1), vertex + QPoint(1, 1)));
  return image;
}

}  // namespace orva
