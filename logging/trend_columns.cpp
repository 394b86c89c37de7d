#include "logging/trend_columns.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace orva {
namespace {

bool Measured(const QPointF& p) { return std::isfinite(p.y()); }

}  // namespace

void TrendColumns::Reset(double xFirst, double xLast, int columns, const std::vector<QPointF>& points,
                         const TrendBlocks& blocks, bool ordered) {
  xFirst_ = xFirst;
  xLast_ = xLast;
  count_ = std::max(columns, 1);
  const double span = xLast - xFirst;
  columnsPerX_ = span > 0 ? count_ / span : 0;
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
  std::size_t guess = 1;
  for (std::size_t from = begin; from < end;) {
    // A column reads the points at both its ends, far apart in a long series: a column a few
    // ahead is fetched while this one is worked.
    if (const std::size_t ahead = from + 5 * guess; ahead + 4 < end) {
      __builtin_prefetch(&points[ahead]);
      __builtin_prefetch(&points[ahead + 4]);
    }
    const int column = ColumnOf(points[from].x());
    const std::size_t to = RunEnd(points, from, end, column, guess);
    Fill(column, points, blocks, from, to);
    guess = to - from;
    from = to;
  }
}

std::size_t TrendColumns::RunEnd(const std::vector<QPointF>& points, std::size_t from, std::size_t end, int column,
                                 std::size_t guess) const {
  // Points usually lie evenly: the run is about as long as the last one. From one short of that,
  // strides that double, then halving back; every look stays near the run.
  std::size_t inside = from;  // known in the column
  std::size_t beyond = end;   // known past the column, or the end
  const std::size_t likely = from + std::max<std::size_t>(guess, 2) - 2;
  if (likely > from && likely < end) {
    if (ColumnOf(points[likely].x()) == column)
      inside = likely;
    else
      beyond = likely;
  }
  for (std::size_t stride = 1; beyond == end && inside + stride < end; stride *= 2) {
    if (ColumnOf(points[inside + stride].x()) != column) {
      beyond = inside + stride;
      break;
    }
    inside += stride;
  }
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
  const double at = std::floor((x - xFirst_) * columnsPerX_);
  // Within the columns before the conversion: far outside the range (or for NaN) an int could
  // not hold it.
  if (!(at > 0)) return 0;
  return static_cast<int>(std::min(at, static_cast<double>(count_ - 1)));
}

void TrendColumns::Fill(int column, const std::vector<QPointF>& points, const TrendBlocks& blocks, std::size_t from,
                        std::size_t to) {
  Column& c = columns_[static_cast<std::size_t>(column)];
  std::size_t first = from;
  while (first < to && !Measured(points[first])) ++first;
  if (first == to) {
    c = Column{};
    c.gapBefore = true;
    return;
  }
  std::size_t last = to - 1;
  while (!Measured(points[last])) --last;
  const TrendBlocks::Extremes extremes = blocks.Find(points, first, last + 1);
  c = {static_cast<std::int32_t>(first), extremes.lowest, extremes.highest, static_cast<std::int32_t>(last),
       points[first].y(), extremes.lowestY, extremes.highestY, points[last].y(), first > from, last + 1 < to};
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
  if (!Measured(p)) {
    (c.first < 0 ? c.gapBefore : c.gapAfter) = true;
    return;
  }
  if (c.first < 0) {
    c = {at, at, at, at, y, y, y, y, c.gapBefore, false};
    return;
  }
  c.last = at;
  c.lastY = y;
  c.gapAfter = false;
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
  const QPointF gap(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN());
  out.clear();
  if (before_ >= 0) out.push_back(points[static_cast<std::size_t>(before_)]);
  for (const Column& c : columns_) {
    if (c.gapBefore) out.push_back(gap);
    if (c.first < 0) continue;
    std::array<std::int32_t, 4> order{c.first, c.lowest, c.highest, c.last};
    std::sort(order.begin(), order.end());
    const auto end = std::unique(order.begin(), order.end());
    for (auto i = order.begin(); i != end; ++i) out.push_back(points[static_cast<std::size_t>(*i)]);
    if (c.gapAfter) out.push_back(gap);
  }
  if (after_ >= 0) out.push_back(points[static_cast<std::size_t>(after_)]);
}

void TrendColumns::CollectSpans(const std::vector<QPointF>& points, std::vector<Span>& out) const {
  out.clear();
  bool open = before_ >= 0 && Measured(points[static_cast<std::size_t>(before_)]);
  for (int c = 0; c < count_; ++c) {
    const Column& column = columns_[static_cast<std::size_t>(c)];
    if (column.gapBefore) open = false;
    if (column.first < 0) continue;
    out.push_back({c, column.firstY, column.lowestY, column.highestY, column.lastY, open});
    open = !column.gapAfter;
  }
}

bool TrendColumns::JoinsAfter(const std::vector<QPointF>& points) const {
  if (after_ < 0 || !Measured(points[static_cast<std::size_t>(after_)])) return false;
  for (auto c = columns_.rbegin(); c != columns_.rend(); ++c) {
    if (c->first >= 0) return !c->gapAfter;
    if (c->gapBefore) return false;
  }
  return false;
}

const QPointF* TrendColumns::Before(const std::vector<QPointF>& points) const {
  return before_ >= 0 ? &points[static_cast<std::size_t>(before_)] : nullptr;
}

const QPointF* TrendColumns::After(const std::vector<QPointF>& points) const {
  return after_ >= 0 ? &points[static_cast<std::size_t>(after_)] : nullptr;
}

}  // namespace orva
