/*
 * Owns the chart's series, tracks which of them are on the chart, and converts between axis values
 * and pixels. PlotRect gives the area inside the margins on which both directions of the
 * conversion rest. HitTest uses the same pixel conversion to compare the cursor with the lines.
 */
#include "view/spectrum/spectrum_chart_model.h"

#include <QLineF>
#include <algorithm>
#include <cmath>

namespace orva {
namespace {

constexpr double kHitDistance = 3.0;

// Truncated toward zero like every pixel the pages compute; far values are held within an int.
int truncatedPixel(double value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<int>(std::clamp(value, -1.0e6, 1.0e6));
}

// Projects p onto the segment and clamps to its ends. For p (5,3) and a segment from (0,0) to
// (10,0), t is 0.5 and the distance 3. A segment of no length counts as the point a.
double distanceToSegment(QPointF p, QPointF a, QPointF b) {
  const QPointF ab = b - a;
  const double length2 = QPointF::dotProduct(ab, ab);
  if (length2 <= 0.0) return QLineF(p, a).length();
  const double t = std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0);
  return QLineF(p, a + t * ab).length();
}

}  // namespace

ChartSeries* SpectrumChartModel::CreateSeries(ChartSeries::Kind kind) {
  owned_.push_back(std::make_unique<ChartSeries>());
  owned_.back()->kind = kind;
  return owned_.back().get();
}

void SpectrumChartModel::Attach(ChartSeries* series) {
  if (series == nullptr || IsOnChart(series)) return;
  onChart_.push_back(series);
}

// The series stays in owned_, so pointers to it remain valid and it can be attached again.
void SpectrumChartModel::Detach(ChartSeries* series) { std::erase(onChart_, series); }

bool SpectrumChartModel::IsOnChart(const ChartSeries* series) const {
  return std::find(onChart_.begin(), onChart_.end(), series) != onChart_.end();
}

QRect SpectrumChartModel::PlotRect(QSize target) const {
  const int width = std::max(1, target.width() - margins.left() - margins.right());
  const int height = std::max(1, target.height() - margins.top() - margins.bottom());
  return {margins.left(), margins.top(), width, height};
}

int SpectrumChartModel::PixelX(const ChartAxis& axis, QRect plot, double value) {
  const double span = axis.maximum - axis.minimum;
  // Written as a negation so that a NaN span is caught as well as an empty or reversed axis.
  if (!(span > 0.0)) return plot.left();
  return plot.left() + truncatedPixel((value - axis.minimum) / span * (plot.width() - 1));
}

int SpectrumChartModel::PixelY(const ChartAxis& axis, QRect plot, double value) {
  const double span = axis.maximum - axis.minimum;
  if (!(span > 0.0)) return plot.bottom();
  // Pixels grow downwards, so the offset is subtracted from the bottom edge.
  return plot.bottom() - truncatedPixel((value - axis.minimum) / span * (plot.height() - 1));
}

// Inverse of PixelX, up to its truncation. Pixels outside the plot give values beyond the axis.
double SpectrumChartModel::ValueX(int pixel) const {
  const QRect plot = PlotRect();
  if (plot.width() <= 1) return bottom.minimum;
  return bottom.minimum + (pixel - plot.left()) * (bottom.maximum - bottom.minimum) / (plot.width() - 1);
}

bool SpectrumChartModel::HitTest(const ChartSeries& series, QPoint at) const {
  if (!IsOnChart(&series) || !series.active) return false;
  const QRect plot = PlotRect();
  const auto pixel = [&](QPointF value) { return QPointF(PixelX(value.x()), PixelY(value.y())); };
  const QPointF cursor(at);
  // A single point has no segment, so its own distance is tested.
  if (series.points.size() == 1) return QLineF(cursor, pixel(series.points.front())).length() <= kHitDistance;
  for (std::size_t i = 1; i < series.points.size(); ++i) {
    QPointF a = pixel(series.points[i - 1]);
    QPointF b = pixel(series.points[i]);
    // What lies outside the plot is not drawn, so it cannot be hit.
    a.setY(std::clamp<double>(a.y(), plot.top(), plot.bottom()));
    b.setY(std::clamp<double>(b.y(), plot.top(), plot.bottom()));
    if (distanceToSegment(cursor, a, b) <= kHitDistance) return true;
  }
  return false;
}

}  // namespace orva
