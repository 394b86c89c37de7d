/*
 * Paints a chart model in one pass: background, grid with labels, then the active series clipped
 * to the plot, so curves lie over the grid. Each value becomes a pixel through the model's static
 * PixelX and PixelY, applied to a plot rectangle computed once for the target size, which keeps
 * grid lines and curves aligned. Area series are composed in an off-screen image and outlined
 * afterwards, line series go straight to the painter. AxisLabelValues works without a painter and
 * decides where both grid lines and labels fall.
 */
#include "view/spectrum/spectrum_chart_painter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <vector>

#include "data/queues/t_color_qcolor.h"
#include "view/spectrum/spectrum_chart_model.h"

namespace orva {
namespace {

const QColor kGridColour(0x80, 0x80, 0x80);
constexpr int kMaximumLabels = 200;

// 1, 2 or 5 times a power of ten, at least `least`.
double niceStep(double least) {
  // The negated comparison also catches NaN, for which a plain least <= 0 would be false.
  if (!(least > 0.0) || !std::isfinite(least)) return 1.0;
  // For least = 0.03 the logarithm is about -1.52, its floor -2 and the power 0.01; 0.01 and 0.02
  // are too small, so the step is 0.05.
  const double power = std::pow(10.0, std::floor(std::log10(least)));
  for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
    if (factor * power >= least) return factor * power;
  }
  return 10.0 * power;
}

QString labelText(double value) {
  // Label values come from minimum + k * step, so a zero can arrive as a tiny remainder: -0.3 + 3
  // * 0.1 gives about 5.6e-17, which would be printed with an exponent.
  if (std::fabs(value) < 1e-9) value = 0.0;
  return QString::number(value, 'g', 8);
}

QColor seriesColour(TColor colour, int transparency) {
  QColor result = QColorOf(colour);
  // Integer arithmetic: 25 percent transparency gives 255 * 75 / 100 = 191.
  result.setAlpha(255 * (100 - std::clamp(transparency, 0, 100)) / 100);
  return result;
}

// Column by column into one picture of the plot, drawn once: each pixel column takes the colour
// of the point whose segment covers it, filled from the curve down to the axis.
void paintArea(QPainter& painter, const ChartSeries& series, const ChartAxis& left, const ChartAxis& bottom,
               QRect plot) {
  const std::size_t count = series.points.size();
  if (count >= 2) {
    const int base = std::min(SpectrumChartModel::PixelY(left, plot, left.minimum), plot.bottom());
    // A top of base + 1 marks an empty column: the fill loop stops at base, so columns that no
    // segment covers stay transparent.
    std::vector<int> tops(static_cast<std::size_t>(plot.width()), base + 1);
    std::vector<QRgb> colours(static_cast<std::size_t>(plot.width()), 0);
    const int alpha = 255 * (100 - std::clamp(series.transparency, 0, 100)) / 100;
    for (std::size_t i = 0; i + 1 < count; ++i) {
      const QPointF from = series.points[i];
      const QPointF to = series.points[i + 1];
      const int x0 = SpectrumChartModel::PixelX(bottom, plot, from.x());
      const int x1 = SpectrumChartModel::PixelX(bottom, plot, to.x());
      // Besides segments outside the plot, this drops those of no width or running backwards,
      // which keeps x1 - x0 below from being zero.
      if (x1 <= x0 || x1 <= plot.left() || x0 > plot.right()) continue;
      const double y0 = SpectrumChartModel::PixelY(left, plot, from.y());
      const double y1 = SpectrumChartModel::PixelY(left, plot, to.y());
      const QColor colour = QColorOf(i < series.pointColours.size() ? series.pointColours[i] : series.colour);
      // The layer's format expects channels already multiplied by alpha: red 200 at alpha 127 is
      // stored as 99.
      const QRgb premultiplied = qRgba(colour.red() * alpha / 255, colour.green() * alpha / 255,
                                       colour.blue() * alpha / 255, alpha);
      // The end column x1 is left to the next segment, which starts there.
      for (int x = std::max(x0, plot.left()); x < std::min(x1, plot.right() + 1); ++x) {
        // The curve is sampled at the column's centre. From (10, 100) to (14, 80), column 10 gives
        // 100 - 20 * 0.5 / 4 = 97.5, and the ceiling of 97.0 makes row 97 the first one filled.
        const double edge = y0 + (y1 - y0) * (x + 0.5 - x0) / (x1 - x0);
        const auto column = static_cast<std::size_t>(x - plot.left());
        tops[column] = static_cast<int>(std::clamp(std::ceil(edge - 0.5), double(plot.top()), double(base + 1)));
        colours[column] = premultiplied;
      }
    }
    QImage layer(plot.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    for (int y = plot.top(); y <= base; ++y) {
      auto* row = reinterpret_cast<QRgb*>(layer.scanLine(y - plot.top()));
      for (std::size_t column = 0; column < tops.size(); ++column)
        if (tops[column] <= y) row[column] = colours[column];
    }
    // Drawing the finished layer once means each translucent pixel is blended a single time, so no
    // seams darken where segments meet.
    painter.drawImage(plot.topLeft(), layer);
  }
  // The outline takes the series colour at full opacity; transparency affects the fill alone. It
  // is drawn even for a single point, which has no area.
  if (series.penVisible && !series.points.empty()) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColorOf(series.colour), series.penWidth));
    QPolygon outline;
    for (const QPointF& point : series.points)
      outline << QPoint(SpectrumChartModel::PixelX(bottom, plot, point.x()),
                        SpectrumChartModel::PixelY(left, plot, point.y()));
    painter.drawPolyline(outline);
  }
}

void paintLine(QPainter& painter, const ChartSeries& series, const ChartAxis& left, const ChartAxis& bottom,
               QRect plot) {
  if (!series.penVisible || series.points.empty()) return;
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(seriesColour(series.colour, series.transparency), series.penWidth, Qt::SolidLine,
                      Qt::FlatCap, Qt::MiterJoin));
  // A point that is not a number leaves a gap: the line runs between the points on either side.
  QPolygon line;
  // Draws the run collected so far and empties it. A run of one point is drawn as a dot, since a
  // polyline needs two points to show anything.
  const auto draw = [&] {
    if (line.size() == 1)
      painter.drawPoint(line.front());
    else if (line.size() > 1)
      painter.drawPolyline(line);
    line.clear();
  };
  for (const QPointF& point : series.points) {
    // Tested before the conversion to integer pixels, which has no value for NaN or infinity.
    if (!std::isfinite(point.x()) || !std::isfinite(point.y())) {
      draw();
      continue;
    }
    line << QPoint(SpectrumChartModel::PixelX(bottom, plot, point.x()),
                   SpectrumChartModel::PixelY(left, plot, point.y()));
  }
  // The last run has no gap after it to trigger its drawing.
  draw();
}

void paintAxes(QPainter& painter, const SpectrumChartModel& chart, QRect plot, QSize target, PaintedTexts* texts) {
  const QFontMetrics metrics(painter.font());
  const int textHeight = metrics.height();
  QPen gridPen(kGridColour, 1, Qt::DotLine);
  const QPen axisPen(QColorOf(chart.axisColour), 1);

  if (chart.left.labels) {
    for (const double value : AxisLabelValues(chart.left, plot.height(), textHeight + 2)) {
      const int y = SpectrumChartModel::PixelY(chart.left, plot, value);
      painter.setPen(gridPen);
      painter.drawLine(plot.left(), y, plot.right(), y);
      painter.setPen(axisPen);
      const QString text = labelText(value);
      DrawTextTold(painter, QRect(0, y - textHeight / 2, plot.left() - 6, textHeight), Qt::AlignRight | Qt::AlignVCenter,
                   text, texts);
    }
  }
  if (chart.bottom.labels) {
    // The same width serves as the least distance between labels and as the width of each label's
    // box, so neighbouring boxes do not run into each other.
    const int spacing = metrics.horizontalAdvance(QStringLiteral("0000")) + 8;
    for (const double value : AxisLabelValues(chart.bottom, plot.width(), spacing)) {
      const int x = SpectrumChartModel::PixelX(chart.bottom, plot, value);
      painter.setPen(gridPen);
      painter.drawLine(x, plot.top(), x, plot.bottom());
      painter.setPen(axisPen);
      DrawTextTold(painter, QRect(x - spacing / 2, plot.bottom() + 4, spacing, textHeight), Qt::AlignCenter,
                   labelText(value), texts);
    }
  }
  // Drawn after the grid, so the solid axis lines cover the dotted ones at the minimum.
  painter.setPen(axisPen);
  painter.drawLine(plot.bottomLeft(), plot.topLeft());
  painter.drawLine(plot.bottomLeft(), plot.bottomRight());
  if (!chart.bottom.title.isEmpty())
    DrawTextTold(painter, QRect(plot.left(), target.height() - textHeight - 2, plot.width(), textHeight),
                 Qt::AlignCenter, chart.bottom.title, texts);
  if (!chart.left.title.isEmpty()) {
    painter.save();
    // After the turn x runs up the page and y to the right, so the box below is as long as the
    // plot is high, centred on the plot's middle row, and one text line deep.
    painter.translate(2, plot.center().y());
    painter.rotate(-90);
    DrawTextTold(painter, QRect(-plot.height() / 2, 0, plot.height(), textHeight), Qt::AlignCenter, chart.left.title,
                 texts);
    painter.restore();
  }
}

}  // namespace

std::vector<double> AxisLabelValues(const ChartAxis& axis, int pixelLength, int minimumSpacing) {
  const double span = axis.maximum - axis.minimum;
  if (!(span > 0.0) || !std::isfinite(span)) return {axis.minimum};
  // For 380 to 780 without an increment, niceStep(40) gives 50. On 400 pixels with a spacing of 60
  // the least step is 60, so 50 doubles to 100 and the labels are 380, 480, 580, 680 and 780.
  double step = axis.increment > 0.0 ? axis.increment : niceStep(span / 10.0);
  const double pixelsPerUnit = std::max(1, pixelLength) / span;
  // The first term limits the axis to kMaximumLabels steps however small the increment is; the
  // second keeps the pixel distance.
  const double leastStep = std::max(span / kMaximumLabels, minimumSpacing / pixelsPerUnit);
  // Doubling keeps the labels on multiples of the wanted increment.
  for (int doubling = 0; step < leastStep && doubling < 64; ++doubling) step *= 2.0;
  std::vector<double> values;
  for (int k = 0; k <= kMaximumLabels; ++k) {
    // Multiplying instead of adding repeatedly keeps rounding errors from building up; the small
    // tolerance below keeps a label at the maximum when rounding lifts it slightly above.
    const double value = axis.minimum + k * step;
    if (value > axis.maximum + step * 1e-6) break;
    values.push_back(value);
  }
  return values;
}

void PaintSpectrumChart(QPainter& painter, const SpectrumChartModel& chart, QRect target, PaintedTexts* texts) {
  painter.save();
  painter.translate(target.topLeft());
  const QRect plot = chart.PlotRect(target.size());
  painter.fillRect(QRect(QPoint(0, 0), target.size()), QColorOf(chart.background));
  paintAxes(painter, chart, plot, target.size(), texts);
  // Set only after the axes, whose labels lie outside the plot. The extra pixel right and below
  // leaves room for strokes on the edge, and restore() removes the clip.
  painter.setClipRect(plot.adjusted(0, 0, 1, 1));
  for (const ChartSeries* series : chart.onChart()) {
    if (!series->active) continue;
    if (series->kind == ChartSeries::Kind::Area)
      paintArea(painter, *series, chart.left, chart.bottom, plot);
    else
      paintLine(painter, *series, chart.left, chart.bottom, plot);
  }
  painter.restore();
}

}  // namespace orva
