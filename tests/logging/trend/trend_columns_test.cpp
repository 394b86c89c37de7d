// What a chart of a given width keeps of a long series: every column's extremes and both ends,
// the same whether the points came before or after the range was set.
#include "logging/trend_columns.h"

#include <gtest/gtest.h>

#include <algorithm>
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

std::vector<QPointF> Kept(const std::vector<QPointF>& points, double first, double last, int columns, Build build) {
  TrendColumns kept;
  std::vector<QPointF> out;
  if (build == Build::PointByPoint) {
    std::vector<QPointF> grown;
    grown.reserve(points.size());
    kept.Reset(first, last, columns, grown, true);
    for (const QPointF& p : points) {
      grown.push_back(p);
      kept.Add(grown, grown.size() - 1);
    }
    kept.Collect(grown, out);
  } else {
    kept.Reset(first, last, columns, points, build == Build::AtOnceInXOrder);
    kept.Collect(points, out);
  }
  return out;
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

}  // namespace
}  // namespace orva
