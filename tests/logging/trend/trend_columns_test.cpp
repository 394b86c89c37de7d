// What a chart of a given width keeps of a long series: every column's extremes and both ends,
// the same whether the points came before or after the range was set.
#include "logging/trend_columns.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orva {
namespace {

std::vector<QPointF> Saw(int n) {
  std::vector<QPointF> points;
  for (int i = 1; i <= n; ++i) points.emplace_back(i, (i % 7) * 10.0 + (i == 5000 ? 1000 : 0));
  return points;
}

std::vector<QPointF> Kept(const std::vector<QPointF>& points, double first, double last, int columns, bool incremental) {
  TrendColumns kept;
  std::vector<QPointF> out;
  if (incremental) {
    std::vector<QPointF> grown;
    grown.reserve(points.size());
    kept.Reset(first, last, columns, grown);
    for (const QPointF& p : points) {
      grown.push_back(p);
      kept.Add(grown, grown.size() - 1);
    }
    kept.Collect(grown, out);
  } else {
    kept.Reset(first, last, columns, points);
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
    const std::vector<QPointF> kept = Kept(points, c.first, c.last, c.columns, false);
    EXPECT_LE(kept.size(), static_cast<std::size_t>(c.columns) * 4 + 2);
    EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); }));
    EXPECT_LE(kept.front().x(), c.first);
    EXPECT_GE(kept.back().x(), std::min(c.last, 100000.0));
    const auto top = std::max_element(kept.begin(), kept.end(), [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    EXPECT_EQ(top->x(), 5000);  // the spike survives
    EXPECT_EQ(Kept(points, c.first, c.last, c.columns, true), kept);
  }
}

TEST(TrendColumns, ShortOrEmptySeriesStayWhole) {
  EXPECT_TRUE(Kept({}, 1, 20, 800, false).empty());
  const std::vector<QPointF> few = Saw(20);
  EXPECT_EQ(Kept(few, 1, 20, 800, false), few);
  EXPECT_EQ(Kept(few, 5, 10, 800, true).size(), 8u);  // 5..10 and one beyond each end
}

TEST(TrendColumns, AColumnOfManyPointsKeepsFirstLowestHighestLastInTheirOrder) {
  const std::vector<QPointF> points{{1, 5}, {1.1, 9}, {1.2, 2}, {1.3, 4}, {1.4, 3}, {2.5, 7}};
  // Two columns over 1..3: the first holds five points.
  EXPECT_EQ(Kept(points, 1, 3, 2, true), (std::vector<QPointF>{{1, 5}, {1.1, 9}, {1.2, 2}, {1.4, 3}, {2.5, 7}}));
}

}  // namespace
}  // namespace orva
