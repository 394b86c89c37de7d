#include "logging/trend_columns.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orva {

void TrendColumns::Reset(double xFirst, double xLast, int columns, const std::vector<QPointF>& points,
                         bool ordered) {
  xFirst_ = xFirst;
  xLast_ = xLast;
  count_ = std::max(columns, 1);
  columns_.assign(static_cast<std::size_t>(count_), Column{});
  before_ = -1;
  after_ = -1;
  inRange_ = 0;
  if (!ordered || !(xLast > xFirst) || !std::isfinite(xLast - xFirst)) {
    for (std::size_t i = 0; i < points.size(); ++i) Add(points, i);
    return;
  }
  // In x order the points left of the range come first and those right of it last, and the
  // column never goes back from one point to the next: each column is a run of points, and only
  // the points inside the range are read.
  const auto first = std::partition_point(points.begin(), points.end(), [&](const QPointF& p) { return p.x() < xFirst; });
  const auto last = std::partition_point(first, points.end(), [&](const QPointF& p) { return p.x() <= xLast; });
  const auto begin = static_cast<std::size_t>(first - points.begin());
  const auto end = static_cast<std::size_t>(last - points.begin());
  if (begin > 0) before_ = static_cast<std::int64_t>(begin) - 1;
  if (end < points.size()) after_ = static_cast<std::int64_t>(end);
  inRange_ = static_cast<std::int64_t>(end - begin);
  for (std::size_t from = begin; from < end;) {
    const int column = ColumnOf(points[from].x());
    const std::size_t to = RunEnd(points, from, end, column);
    Fill(column, points, from, to);
    from = to;
  }
}

std::size_t TrendColumns::RunEnd(const std::vector<QPointF>& points, std::size_t from, std::size_t end,
                                 int column) const {
  // Strides that double from the run's start, then halving back: every look stays near the run,
  // in memory the run already brought in.
  std::size_t inside = from;  // known in the column
  std::size_t stride = 1;
  while (inside + stride < end && ColumnOf(points[inside + stride].x()) == column) {
    inside += stride;
    stride *= 2;
  }
  std::size_t beyond = std::min(inside + stride, end);  // known past the column, or the end
  while (beyond - inside > 1) {
    const std::size_t middle = inside + (beyond - inside) / 2;
    if (ColumnOf(points[middle].x()) == column)
      inside = middle;
    else
      beyond = middle;
  }
  return beyond;
}

int TrendColumns::ColumnOf(double x) const {
  const double span = xLast_ - xFirst_;
  const int column = span > 0 ? static_cast<int>(std::floor((x - xFirst_) / span * count_)) : 0;
  return std::clamp(column, 0, count_ - 1);
}

void TrendColumns::Fill(int column, const std::vector<QPointF>& points, std::size_t from, std::size_t to) {
  Column& c = columns_[static_cast<std::size_t>(column)];
  const double y = points[from].y();
  c = {static_cast<std::int32_t>(from), static_cast<std::int32_t>(from), static_cast<std::int32_t>(from),
       static_cast<std::int32_t>(to - 1), y, y, y, points[to - 1].y()};
  for (std::size_t i = from + 1; i < to; ++i) {
    const double v = points[i].y();
    if (v < c.lowestY) {
      c.lowest = static_cast<std::int32_t>(i);
      c.lowestY = v;
    }
    if (v > c.highestY) {
      c.highest = static_cast<std::int32_t>(i);
      c.highestY = v;
    }
  }
}

bool TrendColumns::Matches(double xFirst, double xLast, int columns) const {
  return xFirst == xFirst_ && xLast == xLast_ && std::max(columns, 1) == count_ && !columns_.empty();
}

void TrendColumns::Add(const std::vector<QPointF>& points, std::size_t index) {
  // Nothing to keep before the first Reset: the first redraw takes in every point.
  if (columns_.empty()) return;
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
  Column& c = columns_[static_cast<std::size_t>(ColumnOf(p.x()))];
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
