// What a chart of a given width keeps of a long series: every column's extremes and both ends,
// the same whether the points came before or after the range was set; points not measured are
// gaps, never extremes.
#include "logging/trend_columns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "logging/trend_series.h"

namespace orva {
namespace {

std::vector<QPointF> Saw(int n) {
  std::vector<QPointF> points;
  for (int i = 1; i <= n; ++i) points.emplace_back(i, (i % 7) * 10.0 + (i == 5000 ? 1000 : 0));
  return points;
}

// How the columns are built: point by point as a run adds them, or at once for a new range or
// width, by the walk that takes the points in x order, or by the one that takes any order.
enum class Build { PointByPoint, AtOnceInXOrder, AtOnceInAnyOrder };

TrendBlocks BlocksOf(const std::vector<QPointF>& points) {
  TrendBlocks blocks;
  for (std::size_t i = 0; i < points.size(); ++i) blocks.Add(points, i);
  return blocks;
}

std::vector<QPointF> Kept(const std::vector<QPointF>& points, double first, double last, int columns, Build build) {
  TrendColumns kept;
  std::vector<QPointF> out;
  if (build == Build::PointByPoint) {
    std::vector<QPointF> grown;
    grown.reserve(points.size());
    kept.Reset(first, last, columns, grown, TrendBlocks{}, true);
    for (const QPointF& p : points) {
      grown.push_back(p);
      kept.Add(grown, grown.size() - 1);
    }
    kept.Collect(grown, out);
  } else {
    kept.Reset(first, last, columns, points, BlocksOf(points), build == Build::AtOnceInXOrder);
    kept.Collect(points, out);
  }
  return out;
}

// Equal as the chart draws them: a point without a value (NaN) equals another such.
bool SameDrawn(const std::vector<QPointF>& a, const std::vector<QPointF>& b) {
  const auto same = [](double u, double v) { return u == v || (std::isnan(u) && std::isnan(v)); };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [&](const QPointF& p, const QPointF& q) { return same(p.x(), q.x()) && same(p.y(), q.y()); });
}

TEST(TrendColumns, KeepExtremesEndsAndOrderWhetherBuiltAtOnceOrPointByPoint) {
  const std::vector<QPointF> points = Saw(100000);
  const struct {
    const char* name;
    double first;
    double last;
    int columns;
  } cases[] = {{"whole log", 1, 100000, 800}, {"window", 4000, 6000, 500}, {"narrow window", 4990, 5010, 800}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<QPointF> kept = Kept(points, c.first, c.last, c.columns, Build::AtOnceInXOrder);
    EXPECT_LE(kept.size(), static_cast<std::size_t>(c.columns) * 4 + 2);
    EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); }));
    EXPECT_LE(kept.front().x(), c.first);
    EXPECT_GE(kept.back().x(), std::min(c.last, 100000.0));
    const auto top = std::max_element(kept.begin(), kept.end(), [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    EXPECT_EQ(top->x(), 5000);  // the spike survives
    EXPECT_EQ(Kept(points, c.first, c.last, c.columns, Build::PointByPoint), kept);
    EXPECT_EQ(Kept(points, c.first, c.last, c.columns, Build::AtOnceInAnyOrder), kept);
  }
}

TEST(TrendColumns, ShortOrEmptySeriesStayWhole) {
  EXPECT_TRUE(Kept({}, 1, 20, 800, Build::AtOnceInXOrder).empty());
  const std::vector<QPointF> few = Saw(20);
  EXPECT_EQ(Kept(few, 1, 20, 800, Build::AtOnceInXOrder), few);
  EXPECT_EQ(Kept(few, 5, 10, 800, Build::PointByPoint).size(), 8u);  // 5..10 and one beyond each end
}

TEST(TrendColumns, AColumnOfManyPointsKeepsFirstLowestHighestLastInTheirOrder) {
  const std::vector<QPointF> points{{1, 5}, {1.1, 9}, {1.2, 2}, {1.3, 4}, {1.4, 3}, {2.5, 7}};
  // Two columns over 1..3: the first holds five points.
  const std::vector<QPointF> expected{{1, 5}, {1.1, 9}, {1.2, 2}, {1.4, 3}, {2.5, 7}};
  for (const Build build : {Build::PointByPoint, Build::AtOnceInXOrder, Build::AtOnceInAnyOrder})
    EXPECT_EQ(Kept(points, 1, 3, 2, build), expected);
}

// Points that share an x, at the ends of the range and on a column's edge, and equal values in a
// column: the first of a column's lowest and highest counts, the last point left of the range
// and the first right of it are the ones that draw on to the border, whichever way built.
TEST(TrendColumns, RepeatedPositionsAndValuesKeepTheSamePointsWhicheverWayBuilt) {
  const std::vector<QPointF> points{{0, 1}, {0, 2}, {1, 4}, {1, 4}, {1, 0}, {2, 0}, {2, 3},
                                    {3, 3}, {3, 1}, {4, 1}, {4, 8}, {5, 2}, {5, 6}};
  for (const auto& [first, last, columns] : {std::tuple{1.0, 4.0, 3}, std::tuple{0.5, 4.5, 4}, std::tuple{1.0, 4.0, 1}}) {
    SCOPED_TRACE(::testing::Message() << first << ".." << last << " in " << columns);
    const std::vector<QPointF> pointByPoint = Kept(points, first, last, columns, Build::PointByPoint);
    EXPECT_EQ(Kept(points, first, last, columns, Build::AtOnceInXOrder), pointByPoint);
    EXPECT_EQ(Kept(points, first, last, columns, Build::AtOnceInAnyOrder), pointByPoint);
  }
}

// A series whose x goes back (a log whose numbering began again) is built the slow way: every
// point is looked at, wherever it lies.
TEST(TrendColumns, ASeriesThatGoesBackIsKeptWhole) {
  TrendSeries series;
  for (int i = 1; i <= 50; ++i) series.AddXY(i, i);
  for (int i = 1; i <= 50; ++i) series.AddXY(i, 100 + i);
  std::vector<QPointF> shown;
  series.Visible(1, 50, 10, shown);
  const auto top = std::max_element(shown.begin(), shown.end(), [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
  ASSERT_NE(top, shown.end());
  EXPECT_EQ(top->y(), 150);
  EXPECT_EQ(series.VisibleCount(), 100);
  EXPECT_EQ(shown, Kept(series.Points(), 1, 50, 10, Build::PointByPoint));
}

// The block summaries against a plain walk over the points: any span, ends on and off the block
// edges, across runs of gaps and infinite values, finds the first lowest and first highest
// measured point.
TEST(TrendBlocks, FindTheFirstLowestAndHighestMeasuredPointOfAnySpan) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  std::vector<QPointF> points;
  for (int i = 0; i < 40000; ++i) {
    double y = (i * 7919 % 1009) * 0.5;  // repeats, so ties occur
    if (i % 13 == 0 || (i >= 9000 && i < 9700)) y = kNaN;
    if (i == 20000) y = kInf;
    if (i == 20001) y = -kInf;
    points.emplace_back(i, y);
  }
  const TrendBlocks blocks = BlocksOf(points);
  const auto walk = [&](std::size_t from, std::size_t to) {
    TrendBlocks::Extremes e;
    for (std::size_t i = from; i < to; ++i) {
      const double y = points[i].y();
      const auto at = static_cast<std::int32_t>(i);
      if (!std::isfinite(y)) continue;
      if (e.lowest < 0) {
        e = {at, at, y, y};
        continue;
      }
      if (y < e.lowestY) e = {at, e.highest, y, e.highestY};
      if (y > e.highestY) e = {e.lowest, at, e.lowestY, y};
    }
    return e;
  };
  std::vector<std::pair<std::size_t, std::size_t>> spans = {{0, 40000}, {9000, 9700}, {9001, 9699}, {8999, 9701},
                                                            {19990, 20010}, {0, 1}, {13, 14}, {4095, 4097},
                                                            {511, 33281}, {512, 32768}, {7, 7}};
  for (std::size_t k = 0; k < 300; ++k) {
    const std::size_t from = k * 12289 % 40000, length = k * k * 37 % (k % 3 == 0 ? 64 : 9000);
    spans.emplace_back(from, std::min<std::size_t>(from + length, 40000));
  }
  for (const auto& [from, to] : spans) {
    SCOPED_TRACE(::testing::Message() << from << ".." << to);
    const TrendBlocks::Extremes expected = walk(from, to), found = blocks.Find(points, from, to);
    ASSERT_EQ(found.lowest, expected.lowest);
    ASSERT_EQ(found.highest, expected.highest);
    if (expected.lowest >= 0) {
      EXPECT_EQ(found.lowestY, expected.lowestY);
      EXPECT_EQ(found.highestY, expected.highestY);
    }
  }
}

// Points not measured (NaN, or an infinite value) in runs, alone, at a column's ends and filling
// whole columns: the extremes are measured points, a NaN point stands where the line breaks, and
// every way of building keeps the same.
TEST(TrendColumns, PointsNotMeasuredAreGapsNeverExtremesWhicheverWayBuilt) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  std::vector<QPointF> points;
  for (int i = 1; i <= 3000; ++i) {
    double y = 10 + i % 5;
    if ((i >= 1000 && i < 1400) || i % 97 == 0) y = kNaN;
    if (i == 2000) y = -std::numeric_limits<double>::infinity();
    points.emplace_back(i, y);
  }
  const struct {
    const char* name;
    double first;
    double last;
    int columns;
  } cases[] = {{"dense", 1, 3000, 300}, {"gaps at the ends", 1000, 1500, 50}, {"sparse", 1300, 1420, 400}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<QPointF> kept = Kept(points, c.first, c.last, c.columns, Build::AtOnceInXOrder);
    EXPECT_TRUE(SameDrawn(Kept(points, c.first, c.last, c.columns, Build::PointByPoint), kept));
    EXPECT_TRUE(SameDrawn(Kept(points, c.first, c.last, c.columns, Build::AtOnceInAnyOrder), kept));
    double lowest = INFINITY;
    int breaks = 0;
    for (const QPointF& p : kept) {
      if (std::isnan(p.y())) ++breaks;
      if (std::isfinite(p.y())) lowest = std::min(lowest, p.y());
      EXPECT_FALSE(std::isinf(p.y())) << "an infinite value is never kept as an extreme";
    }
    EXPECT_EQ(lowest, 10);
    EXPECT_GE(breaks, 1);
  }
  // Across the gap of 1000..1399 the line breaks; a lone gap inside a column does not break it.
  TrendColumns kept;
  kept.Reset(1, 3000, 300, points, BlocksOf(points), true);
  std::vector<TrendColumns::Span> spans;
  kept.CollectSpans(points, spans);
  const auto columnOf = [](double x) { return static_cast<int>(std::floor((x - 1) / 2999 * 300)); };
  const auto after = std::find_if(spans.begin(), spans.end(), [&](const TrendColumns::Span& s) { return s.column > columnOf(999); });
  ASSERT_NE(after, spans.end());
  EXPECT_EQ(after->column, columnOf(1400));
  EXPECT_FALSE(after->joined);
  EXPECT_EQ(std::prev(after)->column, columnOf(999));
  EXPECT_TRUE(spans[1].joined);
  EXPECT_TRUE(spans[static_cast<std::size_t>(columnOf(97)) + 1].joined) << "97 lies inside its column";
}

}  // namespace
}  // namespace orva
