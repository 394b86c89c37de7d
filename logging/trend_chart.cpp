/*
 * Keeps the list of attached series, works out the range each axis shows and repaints the widget.
 * Ranges are computed afresh on each call, from the fixed limits or from the active series that
 * have points, so the painter and outside callers get the same answer. Attaching or detaching only
 * schedules a redraw.
 */
#include "logging/trend_chart.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "logging/trend_chart_painter.h"

namespace orva {

TrendChart::TrendChart(QWidget* parent) : QWidget(parent) {
  // Qt then leaves the background unerased, which works because the painter first fills the whole
  // rectangle white.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(200, 120);
}

void TrendChart::Attach(TrendSeries* series) {
  if (!series || IsAttached(series)) return;
  series_.push_back(series);
  update();
}

void TrendChart::Detach(TrendSeries* series) {
  const auto at = std::find(series_.begin(), series_.end(), series);
  if (at == series_.end()) return;
  series_.erase(at);
  update();
}

bool TrendChart::IsAttached(const TrendSeries* series) const {
  return std::find(series_.begin(), series_.end(), series) != series_.end();
}

void TrendChart::ShownLeftRange(double& minimum, double& maximum) const {
  if (!left_.automatic) {
    minimum = left_.minimum;
    maximum = left_.maximum;
    return;
  }
  // Inverted infinite limits let the first value replace both; if no series contributes, they stay
  // infinite and the range becomes 0 to 1.
  minimum = INFINITY;
  maximum = -INFINITY;
  for (const TrendSeries* s : series_) {
    if (!s->active || s->Empty()) continue;
    minimum = std::min(minimum, s->MinY());
    maximum = std::max(maximum, s->MaxY());
  }
  if (!std::isfinite(minimum) || !std::isfinite(maximum)) {
    minimum = 0;
    maximum = 1;
  } else if (maximum == minimum) {
    // One value: centre it in a band of its own size.
    const double half = minimum == 0 ? 1 : std::fabs(minimum) * 0.5;
    // A lone value of 4 shows as 2 to 6, -4 as -6 to -2, and 0 as -1 to 1.
    minimum -= half;
    maximum += half;
  }
}

void TrendChart::ShownBottomRange(double& minimum, double& maximum) const {
  if (!bottom_.automatic) {
    minimum = bottom_.minimum;
    maximum = bottom_.maximum;
    return;
  }
  minimum = INFINITY;
  maximum = -INFINITY;
  for (const TrendSeries* s : series_) {
    if (!s->active || s->Empty()) continue;
    // Taking just the first and last point relies on each series being in ascending x order.
    minimum = std::min(minimum, s->Points().front().x());
    maximum = std::max(maximum, s->Points().back().x());
  }
  if (!std::isfinite(minimum) || maximum <= minimum) {
    // A single position 5 shows as 4 to 6; with no points at all the range is 0 to 2.
    minimum = std::isfinite(minimum) ? minimum - 1 : 0;
    maximum = minimum + 2;
  }
}

void TrendChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  shownMarks_ = PaintTrendChart(painter, rect(), *this);
}

}  // namespace orva
