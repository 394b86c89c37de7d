#include "logging/trend_columns.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orva {

void TrendColumns::Reset(double xFirst, double xLast, int columns, const std::vector<QPointF>& points) {
  xFirst_ = xFirst;
  xLast_ = xLast;
  count_ = std::max(columns, 1);
  columns_.assign(static_cast<std::size_t>(count_), Column{});
  before_ = -1;
  after_ = -1;
  inRange_ = 0;
  for (std::size_t i = 0; i < points.size(); ++i) Add(points, i);
}

bool TrendColumns::Matches(double xFirst, double xLast, int columns) const {
  return xFirst == xFirst_ && xLast == xLast_ && std::max(columns, 1) == count_ && !columns_.empty();
}

void TrendColumns::Add(const std::vector<QPointF>& points, std::size_t index) {
  const QPointF& p = points[index];
  const auto at = static_cast<std::int32_t>(index);
  if (p.x() < xFirst_) {
    if (before_ < 0 || points[static_cast<std::size_t>(before_)].x() <= p.x()) before_ = at;
    return;
  }
  if (p.x() > xLast_) {
    if (after_ < 0 || points[static_cast<std::size_t>(after_)].x() > p.x()) after_ = at;
    return;
  }
  ++inRange_;
  const double span = xLast_ - xFirst_;
  int column = span > 0 ? static_cast<int>(std::floor((p.x() - xFirst_) / span * count_)) : 0;
  column = std::clamp(column, 0, count_ - 1);
  Column& c = columns_[static_cast<std::size_t>(column)];
  const double y = p.y();
  if (c.first < 0) {
    c = {at, at, at, at, y, y, y, y};
    return;
  }
  c.last = at;
  c.lastY = y;
  if (y < c.lowestY) {
    c.lowest = at;
    c.lowestY = y;
  }
  if (y > c.highestY) {
    c.highest = at;
    c.highestY = y;
  }
}

void TrendColumns::Collect(const std::vector<QPointF>& points, std::vector<QPointF>& out) const {
  out.clear();
  if (before_ >= 0) out.push_back(points[static_cast<std::size_t>(before_)]);
  for (const Column& c : columns_) {
    if (c.first < 0) continue;
    std::array<std::int32_t, 4> order{c.first, c.lowest, c.highest, c.last};
    std::sort(order.begin(), order.end());
    const auto end = std::unique(order.begin(), order.end());
    for (auto i = order.begin(); i != end; ++i) out.push_back(points[static_cast<std::size_t>(*i)]);
  }
  if (after_ >= 0) out.push_back(points[static_cast<std::size_t>(after_)]);
}

void TrendColumns::CollectSpans(std::vector<Span>& out) const {
  out.clear();
  for (int c = 0; c < count_; ++c) {
    const Column& column = columns_[static_cast<std::size_t>(c)];
    if (column.first < 0) continue;
    out.push_back({c, column.firstY, column.lowestY, column.highestY, column.lastY});
  }
}

const QPointF* TrendColumns::Before(const std::vector<QPointF>& points) const {
  return before_ >= 0 ? &points[static_cast<std::size_t>(before_)] : nullptr;
}

const QPointF* TrendColumns::After(const std::vector<QPointF>& points) const {
  return after_ >= 0 ? &points[static_cast<std::size_t>(after_)] : nullptr;
}

}  // namespace orva
