#include "logging/trend_chart_painter.h"

#include <QLine>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "data/items/number_format.h"
#include "logging/trend_chart.h"
#include "logging/trend_marks.h"

namespace orva {
namespace {

constexpr int kLeftMargin = 64;
constexpr int kRightMargin = 16;
constexpr int kTopMargin = 10;
constexpr int kBottomMargin = 24;
// Room inside the frame so pointers on the limits stay whole.
constexpr int kInflate = 4;
constexpr double kPixelLimit = 1e5;
// A label keeps clear of the largest pointer a series draws.
constexpr int kPointerClearance = 4;

QString AxisText(double value, const QString& pattern) {
  return QString::fromStdString(FormatFloatPattern(static_cast<float>(value), pattern.toStdString(), {}));
}

struct Mapping {
  QRectF inner;
  double xMin, xMax, yMin, yMax;

  double px(double x) const {
    const double v = inner.left() + (x - xMin) / (xMax - xMin) * inner.width();
    return std::clamp(v, -kPixelLimit, kPixelLimit);
  }
  double py(double y) const {
    const double v = inner.bottom() - (y - yMin) / (yMax - yMin) * inner.height();
    return std::isfinite(v) ? std::clamp(v, -kPixelLimit, kPixelLimit) : inner.bottom();
  }
};

// Label values from the first multiple of step at or above minimum.
std::vector<double> Ticks(double minimum, double maximum, double step) {
  std::vector<double> ticks;
  if (!(step > 0)) return ticks;
  for (double k = std::ceil(minimum / step - 1e-9); k * step <= maximum + step * 1e-9 && ticks.size() < 1000; ++k) {
    ticks.push_back(k * step);
  }
  return ticks;
}

void PaintAxes(QPainter& painter, const QRect& plot, const Mapping& m, const TrendChart& chart) {
  const QFontMetrics metrics = painter.fontMetrics();
  const QPen grid(QColor(225, 225, 225));
  const QPen text(QColor(60, 60, 60));
  const TrendAxis& left = chart.LeftAxis();
  const TrendAxis& bottom = chart.BottomAxis();
  const double yStep = LabelStep(m.yMin, m.yMax, left.automatic ? 0 : left.increment,
                                 static_cast<int>(m.inner.height()), metrics.height() + 4);
  for (const double y : Ticks(m.yMin, m.yMax, yStep)) {
    const int py = static_cast<int>(m.py(y));
    painter.setPen(grid);
    painter.drawLine(plot.left() + 1, py, plot.right() - 1, py);
    if (!left.labels) continue;
    painter.setPen(text);
    painter.drawText(QRect(0, py - metrics.height() / 2, plot.left() - 6, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, AxisText(y, chart.leftLabelFormat));
  }
  const double xStep = LabelStep(m.xMin, m.xMax, bottom.automatic ? 0 : bottom.increment,
                                 static_cast<int>(m.inner.width()), metrics.horizontalAdvance(QStringLiteral("000000")));
  for (const double x : Ticks(m.xMin, m.xMax, xStep)) {
    const int px = static_cast<int>(m.px(x));
    painter.setPen(grid);
    painter.drawLine(px, plot.top() + 1, px, plot.bottom() - 1);
    if (!bottom.labels) continue;
    painter.setPen(text);
    painter.drawText(QRect(px - 40, plot.bottom() + 4, 80, metrics.height()), Qt::AlignHCenter | Qt::AlignTop,
                     AxisText(x, QStringLiteral("#,##0.##")));
  }
  painter.setPen(QColor(150, 150, 150));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(plot.adjusted(0, 0, -1, -1));
}

void PaintPointers(QPainter& painter, const TrendSeries& series, const std::vector<QPointF>& pixels) {
  const double r = series.pointerSize;
  painter.setPen(series.color.darker(160));
  painter.setBrush(series.color);
  for (const QPointF& p : pixels) {
    const QPointF diamond[] = {{p.x(), p.y() - r}, {p.x() + r, p.y()}, {p.x(), p.y() + r}, {p.x() - r, p.y()}};
    painter.drawPolygon(diamond, 4);
  }
  painter.setBrush(Qt::NoBrush);
}

// Each label framed in its series' colour, with a stroke to its point, over every line.
void PaintMarks(QPainter& painter, const std::vector<TrendMark>& marks) {
  for (const TrendMark& mark : marks) {
    const QColor colour = mark.series->color;
    const double x =
        std::clamp(mark.point.x(), static_cast<double>(mark.box.left()), static_cast<double>(mark.box.right()));
    const QPointF end(x, mark.box.top() > mark.point.y() ? mark.box.top() : mark.box.bottom());
    painter.setPen(colour.darker(130));
    painter.drawLine(mark.point, end);
    painter.setBrush(QColor(255, 255, 255, 230));
    painter.drawRect(mark.box.adjusted(0, 0, -1, -1));
    painter.setPen(QColor(40, 40, 40));
    painter.drawText(mark.box, Qt::AlignCenter, mark.text);
  }
  painter.setBrush(Qt::NoBrush);
}

// A series with more points than pixel columns: one vertical stroke per column from where the
// line came in to the farthest value it reached there, the same pixels a line through every
// point would colour, at a fraction of the work.
void DenseStrokes(const TrendSeries& series, const Mapping& m, int columns, std::vector<TrendColumns::Span>& spans,
                  std::vector<QLine>& strokes) {
  const TrendColumns& kept = series.Columns(m.xMin, m.xMax, columns);
  kept.CollectSpans(series.Points(), spans);
  strokes.clear();
  // Whole pixels: the raster engine's fastest path for thin lines.
  const double step = m.inner.width() / columns;
  const auto x = [&](int column) { return static_cast<int>(m.inner.left() + (column + 0.5) * step); };
  const auto px = [&](double v) { return static_cast<int>(std::lround(m.px(v))); };
  const auto py = [&](double v) { return static_cast<int>(std::lround(m.py(v))); };
  if (!spans.empty() && spans.front().joined) {
    const QPointF* before = kept.Before(series.Points());
    strokes.emplace_back(px(before->x()), py(before->y()), x(spans.front().column), py(spans.front().first));
  }
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const TrendColumns::Span& s = spans[i];
    int low = py(s.lowest);
    int high = py(s.highest);
    if (i > 0 && s.joined && spans[i - 1].column + 1 == s.column) {
      const int enter = py(spans[i - 1].last);
      low = std::max(low, enter);
      high = std::min(high, enter);
    } else if (i > 0 && s.joined) {
      strokes.emplace_back(x(spans[i - 1].column), py(spans[i - 1].last), x(s.column), py(s.first));
    }
    strokes.emplace_back(x(s.column), low, x(s.column), high);
  }
  if (!spans.empty() && kept.JoinsAfter(series.Points())) {
    const QPointF* after = kept.After(series.Points());
    strokes.emplace_back(x(spans.back().column), py(spans.back().last), px(after->x()), py(after->y()));
  }
}

QPen LinePen(const TrendSeries& series) {
  QPen line(series.color, series.lineWidth);
  line.setCosmetic(true);
  return line;
}

// The dense series' lines drawn straight into a picture of the plot, then put on the target in
// one piece: thousands of short vertical lines through the painter cost far more than the pixels
// they colour. A vertical stroke colours its column from one end to the other, both included, as
// the painter's thin lines do; the few slanted strokes go through a painter on the picture.
// Only for a target drawn without a transform, and series of one-pixel opaque lines.
class DenseLayer {
 public:
  // `picture` is kept by the chart between redraws: a redraw allocates none.
  DenseLayer(QPainter& target, const QRect& clip, QImage& picture) : target_(target), clip_(clip), picture_(picture) {}

  static bool Takes(const QPainter& target, const TrendSeries& series) {
    return target.deviceTransform().type() == QTransform::TxNone && series.lineWidth <= 1 &&
           series.color.alpha() == 255;
  }

  void Draw(const TrendSeries& series, const std::vector<QLine>& strokes) {
    if (picture_.size() != clip_.size()) {
      picture_ = QImage(clip_.size(), QImage::Format_ARGB32_Premultiplied);
      picture_.fill(Qt::transparent);
    } else if (!drawn_) {
      picture_.fill(Qt::transparent);
    }
    drawn_ = true;
    const QRgb colour = series.color.rgba();
    const qsizetype stride = picture_.bytesPerLine();
    uchar* const bits = picture_.bits();
    std::unique_ptr<QPainter> slanted;
    for (const QLine& stroke : strokes) {
      if (stroke.x1() != stroke.x2()) {
        if (!slanted) {
          slanted = std::make_unique<QPainter>(&picture_);
          slanted->translate(-clip_.topLeft());
          slanted->setPen(LinePen(series));
        }
        slanted->drawLine(stroke);
        continue;
      }
      if (stroke.x1() < clip_.left() || stroke.x1() > clip_.right()) continue;
      const int top = std::max(std::min(stroke.y1(), stroke.y2()), clip_.top());
      const int bottom = std::min(std::max(stroke.y1(), stroke.y2()), clip_.bottom());
      const int column = stroke.x1() - clip_.left();
      for (int y = top; y <= bottom; ++y)
        reinterpret_cast<QRgb*>(bits + static_cast<qsizetype>(y - clip_.top()) * stride)[column] = colour;
    }
  }

  // What is drawn so far goes onto the target, before anything the painter itself draws.
  void Flush() {
    if (!drawn_) return;
    target_.drawImage(clip_.topLeft(), picture_);
    drawn_ = false;
  }

 private:
  QPainter& target_;
  QRect clip_;
  QImage& picture_;
  bool drawn_ = false;
};

}  // namespace

QRect TrendPlotArea(const QRect& rect) {
  return rect.adjusted(kLeftMargin, kTopMargin, -kRightMargin, -kBottomMargin);
}

std::vector<TrendMark> PaintTrendChart(QPainter& painter, const QRect& rect, const TrendChart& chart) {
  painter.fillRect(rect, Qt::white);
  const QRect plot = TrendPlotArea(rect);
  if (plot.width() < 2 * kInflate + 2 || plot.height() < 2 * kInflate + 2) return {};
  Mapping m{QRectF(plot).adjusted(kInflate, kInflate, -kInflate, -kInflate), 0, 0, 0, 0};
  chart.ShownBottomRange(m.xMin, m.xMax);
  chart.ShownLeftRange(m.yMin, m.yMax);
  if (!(m.xMax > m.xMin)) m.xMax = m.xMin + 1;
  if (!(m.yMax > m.yMin)) m.yMax = m.yMin + 1;
  PaintAxes(painter, plot, m, chart);

  painter.save();
  const QRect clip = plot.adjusted(1, 1, -1, -1);
  painter.setClipRect(clip);
  const int columns = static_cast<int>(m.inner.width());
  std::vector<QPointF> values;
  std::vector<QPointF> pixels;
  std::vector<TrendColumns::Span> spans;
  std::vector<QLine> strokes;
  DenseLayer layer(painter, clip, chart.DenseLinesPicture());
  std::vector<TrendMarkSeries> marked;
  for (const TrendSeries* series : chart.Series()) {
    if (!series->active || series->Empty()) continue;
    if (series->Columns(m.xMin, m.xMax, columns).InRange() > columns) {
      DenseStrokes(*series, m, columns, spans, strokes);
      if (series->marksVisible) {
        // A value where the line leaves each column stands for the points there.
        TrendMarkSeries& candidates = marked.emplace_back(TrendMarkSeries{series, {}});
        const double step = m.inner.width() / columns;
        for (const TrendColumns::Span& span : spans)
          candidates.points.push_back({{m.inner.left() + (span.column + 0.5) * step, m.py(span.last)}, span.last});
      }
      if (DenseLayer::Takes(painter, *series)) {
        layer.Draw(*series, strokes);
        continue;
      }
      layer.Flush();
      painter.setPen(LinePen(*series));
      painter.drawLines(strokes.data(), static_cast<int>(strokes.size()));
      continue;
    }
    layer.Flush();
    series->Visible(m.xMin, m.xMax, columns, values);
    pixels.clear();
    painter.setPen(LinePen(*series));
    // A point without a value ends one line; the next measured point starts another.
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i <= values.size(); ++i) {
      if (i < values.size() && std::isfinite(values[i].y())) {
        pixels.emplace_back(m.px(values[i].x()), m.py(values[i].y()));
        continue;
      }
      if (pixels.size() > lineStart)
        painter.drawPolyline(pixels.data() + lineStart, static_cast<int>(pixels.size() - lineStart));
      lineStart = pixels.size();
    }
    // Pointers only where the points stand apart; thinned lines carry none.
    const bool apart = series->VisibleCount() * (2 * series->pointerSize + 1) <= columns;
    if (series->pointerVisible && apart) PaintPointers(painter, *series, pixels);
    if (series->marksVisible) {
      TrendMarkSeries& candidates = marked.emplace_back(TrendMarkSeries{series, {}});
      std::size_t at = 0;
      for (const QPointF& value : values)
        if (std::isfinite(value.y())) candidates.points.push_back({pixels[at++], value.y()});
    }
  }
  layer.Flush();
  std::vector<TrendMark> marks = PlaceTrendMarks(marked, clip, painter.fontMetrics(), kPointerClearance);
  PaintMarks(painter, marks);
  painter.restore();
  return marks;
}

}  // namespace orva
