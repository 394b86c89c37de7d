/*
 * Appends points while keeping the limits, block summaries and column cache in step, so a redraw
 * at an unchanged range and width reuses the cache.
 */
#include "logging/trend_series.h"

#include <algorithm>
#include <cmath>

namespace orva {

void TrendSeries::AddXY(double x, double y) {
  // A NaN x fails either comparison, and once false the flag stays false; equal x values keep it
  // true.
  ordered_ = ordered_ && (points_.empty() ? x == x : x >= points_.back().x());
  points_.emplace_back(x, y);
  if (std::isfinite(y)) {
    minY_ = std::min(minY_, y);
    maxY_ = std::max(maxY_, y);
  }
  blocks_.Add(points_, points_.size() - 1);
  columns_.Add(points_, points_.size() - 1);
}

void TrendSeries::Visible(double xFirst, double xLast, int columns, std::vector<QPointF>& out) const {
  Columns(xFirst, xLast, columns).Collect(points_, out);
}

// The reference is to the series' single cache, so a call with another range or width overwrites
// what an earlier caller still holds.
const TrendColumns& TrendSeries::Columns(double xFirst, double xLast, int columns) const {
  if (!columns_.Matches(xFirst, xLast, columns)) columns_.Reset(xFirst, xLast, columns, points_, blocks_, ordered_);
  return columns_;
}

}  // namespace orva
