/*
 * Plots one light as a diamond on a chart of GAI against Ra. ShowRecord and Reset set or clear the
 * kept point and ask for a repaint, and paintEvent then draws the whole chart anew. Grid,
 * reference square and point all go through pixelOf, which scales to plotArea, so they stay
 * aligned at every widget size and font.
 */
#include "view/quick/frm_gai.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>

#include "data/items/shown_value.h"

namespace orva {
namespace {

constexpr float kCriAxisEnd = 100.0f;
// 0x00BBGGRR colours of the chart.
const QColor kAreaColour(0xFF, 0x80, 0x80);
const QColor kLineColour(0xA4, 0x00, 0x00);
const QColor kPointColour(0x80, 0xFF, 0x00);

}  // namespace

TfrmGAI::TfrmGAI(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("frmGAI"));
  setAutoFillBackground(true);
  setPalette(QPalette(Qt::white));
}

void TfrmGAI::ShowRecord(const TSPTankQItem& entry) {
  const ColourResult& r = *entry.result;
  // No point for a light without rendering figures or a value a person cannot read.
  if (!HasRenderingFigures(r) || !IsMeasuredValue(r.ra) || !IsMeasuredValue(r.gai)) {
    point_.reset();
    update();
    return;
  }
  // The limited value is what is kept, so a GAI of 130 is drawn at 120 and its label reads 120.0
  // as well.
  point_ = QPointF(r.ra, std::min(r.gai, kGaiAxisEnd));
  update();
}

void TfrmGAI::Reset() {
  point_.reset();
  update();
}

QRect TfrmGAI::plotArea() const {
  const QFontMetrics metrics(font());
  // The left margin holds the widest axis number and the upright title, the bottom margin two text
  // lines: the axis numbers and the title below them.
  return rect().adjusted(metrics.horizontalAdvance(QStringLiteral("120")) + 24, 10, -12, -2 * metrics.height() - 8);
}

QPoint TfrmGAI::pixelOf(QPointF value) const {
  const QRect area = plotArea();
  // Far beyond the axes a point stays far off the plot, as a pixel can hold it.
  value = QPointF(std::clamp(value.x(), -1.0e4, 1.0e4), std::clamp(value.y(), -1.0e4, 1.0e4));
  // Pixel rows grow downwards, so y is taken off the bottom: GAI 60 in an area 200 high lies 60 /
  // 120 * 200 = 100 pixels above it.
  return {area.left() + static_cast<int>(value.x() / kCriAxisEnd * area.width()),
          area.bottom() - static_cast<int>(value.y() / kGaiAxisEnd * area.height())};
}

void TfrmGAI::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = plotArea();
  const QFontMetrics metrics(font());
  painter.setPen(QColor(225, 225, 225));
  for (int x = 0; x <= 100; x += 10) {
    const QPoint at = pixelOf(QPointF(x, 0));
    painter.drawLine(at.x(), area.top(), at.x(), area.bottom());
    painter.setPen(Qt::black);
    painter.drawText(QRect(at.x() - 15, area.bottom() + 3, 30, metrics.height()), Qt::AlignHCenter, QString::number(x));
    // The number was written in black; the next grid line needs the grey again.
    painter.setPen(QColor(225, 225, 225));
  }
  for (int y = 0; y <= 120; y += 5) {
    const QPoint at = pixelOf(QPointF(0, y));
    if (y % 20 == 0) {
      painter.drawLine(area.left(), at.y(), area.right(), at.y());
      painter.setPen(Qt::black);
      painter.drawText(QRect(0, at.y() - metrics.height() / 2, area.left() - 4, metrics.height()),
                       Qt::AlignRight | Qt::AlignVCenter, QString::number(y));
      painter.setPen(QColor(225, 225, 225));
    }
  }
  painter.setPen(Qt::black);
  painter.drawText(QRect(area.left(), area.bottom() + metrics.height() + 4, area.width(), metrics.height()),
                   Qt::AlignHCenter, QStringLiteral("CRI"));
  // The turned axes serve the upright title alone; without the restore the square and the point
  // would be drawn rotated too.
  painter.save();
  painter.translate(10, area.center().y());
  painter.rotate(-90);
  painter.drawText(QRect(-30, -metrics.height() / 2, 60, metrics.height()), Qt::AlignCenter, QStringLiteral("GAI"));
  painter.restore();

  // Painted over the grid but before the lines at 80 and 100 and the point, which would otherwise
  // be hidden. (80, 100) is the upper left corner.
  painter.fillRect(QRect(pixelOf({80, 100}), pixelOf({100, 80})), kAreaColour);
  painter.setPen(QPen(kLineColour, 1));
  painter.drawLine(pixelOf({80, 0}), pixelOf({80, 100}));
  painter.drawLine(pixelOf({100, 0}), pixelOf({100, 100}));
  painter.drawLine(pixelOf({0, 80}), pixelOf({100, 80}));
  painter.drawLine(pixelOf({0, 100}), pixelOf({100, 100}));
  painter.setPen(Qt::black);
  painter.drawRect(area);
  if (point_) {
    const QPoint at = pixelOf(*point_);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(kPointColour);
    painter.drawPolygon(QPolygon({at + QPoint(0, -6), at + QPoint(6, 0), at + QPoint(0, 6), at + QPoint(-6, 0)}));
    painter.drawText(at + QPoint(8, -8), QStringLiteral("%1, %2").arg(point_->x(), 0, 'f', 1).arg(point_->y(), 0, 'f', 1));
  }
}

}  // namespace orva
