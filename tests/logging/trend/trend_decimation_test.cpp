// Thinning a long series to the chart's width keeps every column's extremes and both ends.
#include "logging/trend_decimation.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace orva {
namespace {

// The saw runs through 0 to 60 every seven points, with one spike at x = 5000 of 20 + 1000 = 1020,
// so a thinning that drops a column's highest point is caught at once. A series of fewer than 5000
// points has no spike.
std::vector<QPointF> Saw(int n) {
  std::vector<QPointF> points;
  for (int i = 1; i <= n; ++i) points.emplace_back(i, (i % 7) * 10.0 + (i == 5000 ? 1000 : 0));
  return points;
}

TEST(TrendDecimation, KeepsExtremesEndsAndOrder) {
  const std::vector<QPointF> points = Saw(100000);
  const struct {
    const char* name;
    double first;
    double last;
    int columns;
  } cases[] = {{"whole log", 1, 100000, 800}, {"window", 4000, 6000, 500}, {"narrow window", 4990, 5010, 800}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<QPointF> kept = DecimateForWidth(points, c.first, c.last, c.columns);
    // Up to four points a column and one beyond each end: 800 columns keep at most 3202 of the
    // 100,000 points.
    EXPECT_LE(kept.size(), static_cast<std::size_t>(c.columns) * 4 + 2);
    EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); }));
    // A point at or left of the range's start must stay, so that the line reaches the border.
    EXPECT_LE(kept.front().x(), c.first);
    EXPECT_GE(kept.back().x(), std::min(c.last, 100000.0));
    const auto top = std::max_element(kept.begin(), kept.end(), [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    EXPECT_EQ(top->x(), 5000);  // the spike survives
  }
}

TEST(TrendDecimation, ShortOrEmptySeriesStayWhole) {
  EXPECT_TRUE(DecimateForWidth({}, 1, 20, 800).empty());
  const std::vector<QPointF> few = Saw(20);
  EXPECT_EQ(DecimateForWidth(few, 1, 20, 800), few);
  EXPECT_EQ(DecimateForWidth(few, 5, 10, 800).size(), 8u);  // 5..10 and one beyond each end
}

}  // namespace
}  // namespace orva
