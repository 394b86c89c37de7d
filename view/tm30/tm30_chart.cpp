/*
 * Draws a bar or diamond chart from the items gathered by Add. The setters store a value and call
 * update(), so the drawing itself happens later in paintEvent. No layout is cached: ToPixel works
 * out the ranges and the value area afresh from the items, axes, font and widget size, and
 * ItemRect builds on it, so both can be asked outside a paint too. paintEvent lays down axes,
 * guide, items and then labels, later layers covering earlier ones, and collects the drawn texts
 * in painted_.
 */
#include "view/tm30/tm30_chart.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "data/items/shown_value.h"

namespace orva {
namespace {

constexpr double kBarWidth = 0.7;  // of the distance between whole x values
constexpr int kDiamondRadius = 5;

// A step of 1, 2 or 5 times a power of ten giving at most about eight ticks over the span.
double TickStep(double span) {
  // An empty span has no usable logarithm, so it gets a plain step of 1.
  if (span <= 0.0) return 1.0;
  // For a span of 100, rough is 12.5 and power 10: 10 is too small, so 20 is returned and the
  // ticks are 0, 20 ... 100.
  const double rough = span / 8.0;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double factor : {1.0, 2.0, 5.0})
    if (factor * power >= rough) return factor * power;
  // Reached when rough exceeds 5 times power: a rough step of 7 becomes 10.
  return 10.0 * power;
}

// The decimals follow the step so that neighbouring ticks read differently: a step of 0.2 gives
// one decimal, 0.05 gives two, 1 or more gives none.
QString TickText(double value, double step) {
  if (WrittenWithExponent(value)) return QString::fromStdString(ExponentText(value, NumberSeparators{}));
  return QString::number(value, 'f', step < 1.0 ? static_cast<int>(std::ceil(-std::log10(step))) : 0);
}

}  // namespace

Tm30Chart::Tm30Chart(Style style, Labels labels, QWidget* parent)
    : QWidget(parent), style_(style), labels_(labels) {
  setAutoFillBackground(true);
  setPalette(QPalette(Qt::white));
  setMinimumSize(160, 120);
}

void Tm30Chart::Clear() {
  // The guide, title, axes and mark settings stay for the next set of values.
  items_.clear();
  update();
}

void Tm30Chart::Add(const Tm30ChartItem& item) {
  // A value not measured or not a number is neither drawn nor taken into an axis.
  if (!IsMeasuredValue(static_cast<float>(item.x)) || !IsMeasuredValue(static_cast<float>(item.y))) return;
  items_.push_back(item);
  update();
}

void Tm30Chart::SetGuide(std::vector<QPointF> points) {
  guide_ = std::move(points);
  update();
}

void Tm30Chart::SetMarksVisible(bool visible) {
  marksVisible_ = visible;
  update();
}

void Tm30Chart::SetMarkRoom(int pixels) {
  markRoom_ = std::max(0, pixels);
  update();
}

void Tm30Chart::SetTitle(const QString& title) {
  title_ = title;
  update();
}

std::pair<double, double> Tm30Chart::BottomRange() const {
  if (!bottomAxis.automatic) return {bottomAxis.minimum, bottomAxis.maximum};
  if (items_.empty()) return {0.0, 1.0};
  const auto [low, high] = std::minmax_element(items_.begin(), items_.end(),
                                               [](const auto& a, const auto& b) { return a.x < b.x; });
  // The margin of one unit holds the half bar that sticks out at either end: items at 1 to 16 give
  // the range 0 to 17.
  return {low->x - 1.0, high->x + 1.0};
}

std::pair<double, double> Tm30Chart::LeftRange() const {
  if (!leftAxis.automatic) return {leftAxis.minimum, leftAxis.maximum};
  // Starting both at 0 keeps the zero line in a fitted range, where the bars stand. Values from 12
  // to 87 give a step of 20 and the range 0 to 100.
  double low = 0.0, high = 0.0;
  for (const Tm30ChartItem& item : items_) {
    low = std::min(low, item.y);
    high = std::max(high, item.y);
  }
  // With no items, or only zeros, the range becomes 0 to 1, which gives ToPixel an extent to
  // divide by.
  if (high - low <= 0.0) return {low, low + 1.0};
  const double step = TickStep(high - low);
  return {std::floor(low / step) * step, std::ceil(high / step) * step};
}

QRect Tm30Chart::PlotArea() const {
  const QFontMetrics metrics(font());
  // Room for the widest number beside the plot: those at the ends of the range have the most digits.
  const auto [y0, y1] = LeftRange();
  const double step = TickStep(y1 - y0);
  int numbers = metrics.horizontalAdvance(QStringLiteral("-000.0"));
  for (const double end : {y0, y1}) numbers = std::max(numbers, metrics.horizontalAdvance(TickText(end, step)));
  // The font height is the room for the left axis title, which is turned on its side.
  const int left = numbers + metrics.height() + 10;
  // The numbers under the plot stand half a line lower, clear of the lowest number beside it.
  int bottom = 2 * metrics.height() + metrics.height() / 2 + 10;
  // These labels are turned by 90 degrees, so their text width adds to the height needed under the
  // plot.
  if (labels_ == Labels::BottomAxis) bottom += metrics.horizontalAdvance(QStringLiteral("CES99"));
  const int top = metrics.height() + (title_.isEmpty() ? 6 : metrics.height() + 6);
  return rect().adjusted(left, top, -12, -bottom);
}

QRect Tm30Chart::ValueArea() const {
  const QRect area = PlotArea();
  // A plot too low to spare the room ignores it; otherwise the area would have no height left.
  return area.height() > 2 * markRoom_ ? area.adjusted(0, markRoom_, 0, -markRoom_) : area;
}

// Linear mapping with y growing upwards; a range without extent maps to the left or bottom edge.
// Values beyond a fixed axis give pixels outside the area, and callers cut or move what they draw
// there. With the area's left at 50, a width of 400 and the range 0 to 17, x = 8.5 gives 250.
QPoint Tm30Chart::ToPixel(double x, double y) const {
  const QRect area = ValueArea();
  const auto [x0, x1] = BottomRange();
  const auto [y0, y1] = LeftRange();
  const double fx = x1 > x0 ? (x - x0) / (x1 - x0) : 0.0;
  const double fy = y1 > y0 ? (y - y0) / (y1 - y0) : 0.0;
  return QPoint(area.left() + static_cast<int>(fx * area.width()),
                area.bottom() - static_cast<int>(fy * area.height()));
}

QRect Tm30Chart::ItemRect(int i) const {
  const Tm30ChartItem& item = items_[static_cast<std::size_t>(i)];
  const QPoint top = ToPixel(item.x, item.y);
  if (style_ == Style::Diamonds)
    return QRect(top.x() - kDiamondRadius, top.y() - kDiamondRadius, 2 * kDiamondRadius + 1,
                 2 * kDiamondRadius + 1);
  const auto [y0, y1] = LeftRange();
  // Bars stand on 0, or on the nearer end of a fixed axis that leaves 0 out: with 50 to 100 they
  // start at 50. std::clamp requires the axis minimum not to exceed its maximum.
  const QPoint base = ToPixel(item.x, std::clamp(0.0, y0, y1));
  // Half a bar is 0.35 units, about 7 pixels at 20 pixels per unit; the lower limit of 1 keeps
  // crowded bars visible.
  const int half = std::max(1, (ToPixel(item.x + kBarWidth / 2.0, 0.0).x() - ToPixel(item.x, 0.0).x()));
  // Min and max order the corners for bars that hang below 0. QRect includes both corners, so the
  // width is 2 * half and a value of 0 still shows as one row of pixels.
  return QRect(QPoint(top.x() - half, std::min(top.y(), base.y())),
               QPoint(top.x() + half - 1, std::max(top.y(), base.y())));
}

void Tm30Chart::PaintAxes(QPainter& painter, const QRect& area) {
  const QFontMetrics metrics(font());
  const auto [y0, y1] = LeftRange();
  const double step = TickStep(y1 - y0);
  // Repeated adding gathers rounding error, so the small tolerance keeps a last tick that lands
  // just above y1.
  for (double tick = std::ceil(y0 / step) * step; tick <= y1 + step * 1e-6; tick += step) {
    const int y = ToPixel(0.0, tick).y();
    painter.setPen(QColor(225, 225, 225));
    painter.drawLine(area.left(), y, area.right(), y);
    painter.setPen(Qt::black);
    DrawTextTold(painter, QRect(0, y - metrics.height() / 2, area.left() - 4, metrics.height()),
                 Qt::AlignRight | Qt::AlignVCenter, TickText(tick, step), &painted_);
  }
  // With Labels::BottomAxis the item labels take this place, so no numbers are drawn.
  if (labels_ == Labels::Marks) {
    const auto [x0, x1] = BottomRange();
    const double xStep = TickStep(x1 - x0);
    for (double tick = std::ceil(x0 / xStep) * xStep; tick <= x1 + xStep * 1e-6; tick += xStep) {
      const int x = ToPixel(tick, y0).x();
      DrawTextTold(painter, QRect(x - 30, area.bottom() + metrics.height() / 2 + 4, 60, metrics.height()),
                   Qt::AlignHCenter,
                   TickText(tick, xStep), &painted_);
    }
  }
  painter.drawRect(area);
  DrawTextTold(painter, QRect(0, height() - metrics.height() - 2, width(), metrics.height()), Qt::AlignHCenter,
               bottomAxis.title, &painted_);
  painter.save();
  // After the turn the text runs up the widget, so the rectangle is as wide as the plot is high,
  // centred on the new origin.
  painter.translate(2, area.center().y());
  painter.rotate(-90);
  DrawTextTold(painter, QRect(-area.height() / 2, 0, area.height(), metrics.height()), Qt::AlignHCenter,
               leftAxis.title, &painted_);
  painter.restore();
  if (!title_.isEmpty())
    DrawTextTold(painter, QRect(0, 2, width(), metrics.height()), Qt::AlignHCenter, title_, &painted_);
}

void Tm30Chart::paintEvent(QPaintEvent*) {
  // Cleared before PaintAxes adds the first text, so the list describes one paint only.
  painted_.clear();
  QPainter painter(this);
  const QRect area = PlotArea();
  const QFontMetrics metrics(font());
  PaintAxes(painter, area);
  // A value beyond a fixed axis is cut where the values end, leaving the mark room free.
  painter.setClipRect(ValueArea().adjusted(1, 1, 0, 0));
  if (guide_.size() > 1) {
    painter.setPen(QPen(QColor(192, 192, 192), 1, Qt::DashLine));
    for (std::size_t i = 1; i < guide_.size(); ++i)
      painter.drawLine(ToPixel(guide_[i - 1].x(), guide_[i - 1].y()), ToPixel(guide_[i].x(), guide_[i].y()));
  }
  painter.setRenderHint(QPainter::Antialiasing, style_ == Style::Diamonds);
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    const Tm30ChartItem& item = items_[static_cast<std::size_t>(i)];
    const QRect place = ItemRect(i);
    if (style_ == Style::Bars) {
      painter.fillRect(place, item.colour);
    } else {
      const QPoint c = place.center();
      const QPoint diamond[4] = {
          {c.x(), place.top()}, {place.right(), c.y()}, {c.x(), place.bottom()}, {place.left(), c.y()}};
      painter.setPen(item.colour.darker());
      painter.setBrush(item.colour);
      painter.drawPolygon(diamond, 4);
    }
  }
  // Labels may lie outside the value area, in the mark room or under the plot.
  painter.setClipping(false);
  painter.setPen(Qt::black);
  // Otherwise drawRect would fill the mark boxes with the last diamond's colour.
  painter.setBrush(Qt::NoBrush);
  // Axis labels go automatically: one that would run into the one before is left out.
  int lastLabelEnd = std::numeric_limits<int>::min();
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    const Tm30ChartItem& item = items_[static_cast<std::size_t>(i)];
    const QRect place = ItemRect(i);
    if (labels_ == Labels::BottomAxis) {
      const int left = place.center().x() - metrics.height() / 2;
      // This relies on items added in ascending x. With a text height of 14, labels need 18 pixels
      // from one to the next, so bars 6 pixels apart show every third label.
      if (left < lastLabelEnd + 4) continue;
      lastLabelEnd = left + metrics.height();
      painter.save();
      painter.translate(place.center().x() + metrics.ascent() / 2, area.bottom() + 4);
      painter.rotate(90);
      DrawTextTold(painter, QPointF(0, 0), item.label, &painted_);
      painter.restore();
    } else if (marksVisible_) {
      const int width = metrics.horizontalAdvance(item.label) + 6;
      // A point beyond the axes keeps its mark on the plot.
      QRect mark(place.center().x() - width / 2, place.top() - metrics.height() - 3, width, metrics.height());
      const QRect inside = area.adjusted(2, 2, -2, -2);
      // The inner std::max keeps the upper limit from falling below the lower one, as std::clamp
      // requires, when the plot is smaller than the mark.
      mark.moveLeft(std::clamp(mark.left(), inside.left(), std::max(inside.left(), inside.right() - width + 1)));
      mark.moveTop(std::clamp(mark.top(), inside.top(),
                              std::max(inside.top(), inside.bottom() - metrics.height() + 1)));
      painter.fillRect(mark, QColor(255, 255, 225));
      painter.drawRect(mark);
      DrawTextTold(painter, mark, Qt::AlignCenter, item.label, &painted_);
    }
  }
}

}  // namespace orva
