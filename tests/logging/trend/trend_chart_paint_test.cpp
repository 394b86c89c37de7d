// The painted trend chart, read back pixel by pixel: a line where its values put it, pointers
// where points stand apart, a spike among 100,000 points kept, hidden series left out.
#include "logging/trend_chart_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <limits>

#include "logging/trend_chart.h"
#include "tests/app/support/app_test_support.h"

namespace orva {
namespace {

const QColor kLine(200, 0, 0);

class PaintedChart : public ::testing::Test {
 protected:
  PaintedChart() {
    chart.LeftAxis().automatic = false;
    chart.LeftAxis().maximum = 10;
    chart.LeftAxis().minimum = 0;
    chart.BottomAxis().automatic = false;
    chart.BottomAxis().maximum = 20;
    chart.BottomAxis().minimum = 1;
    series.color = kLine;
    chart.Attach(&series);
  }
  QImage Paint() {
    QImage picture(600, 400, QImage::Format_RGB32);
    QPainter painter(&picture);
    PaintTrendChart(painter, picture.rect(), chart);
    return picture;
  }
  // The rows of a pixel column that have the line's colour.
  static std::vector<int> LineRows(const QImage& picture, int x) {
    std::vector<int> rows;
    for (int y = 0; y < picture.height(); ++y) {
      if (picture.pixelColor(x, y) == kLine) rows.push_back(y);
    }
    return rows;
  }

  TrendChart chart;
  TrendSeries series;
};

TEST_F(PaintedChart, ALevelLineRunsAcrossThePlotAtItsValue) {
  for (int x = 1; x <= 20; ++x) series.AddXY(x, x <= 10 ? 5 : 7.5);
  const QImage picture = Paint();
  const QRect plot = TrendPlotArea(picture.rect());
  const int left = plot.left() + plot.width() / 4;    // between samples of the first half
  const int right = plot.left() + plot.width() * 7 / 8;
  const std::vector<int> low = LineRows(picture, left);
  const std::vector<int> high = LineRows(picture, right);
  ASSERT_FALSE(low.empty());
  ASSERT_FALSE(high.empty());
  EXPECT_NEAR(low.front(), plot.center().y(), 3);  // 5 of 0..10
  EXPECT_NEAR(high.front(), plot.top() + plot.height() / 4, 3);  // 7.5
  EXPECT_EQ(picture.pixelColor(left, plot.top() + 20), QColor(Qt::white));
}

TEST_F(PaintedChart, PointersMarkPointsThatStandApart) {
  for (int x = 1; x <= 20; ++x) series.AddXY(x, 5);
  const QImage picture = Paint();
  const QRect plot = TrendPlotArea(picture.rect());
  // Sample 10 sits in the middle of the bottom axis' 1..20; above the level line only a diamond
  // is drawn there.
  int column = -1;
  for (int x = plot.left(); x < plot.right() && column < 0; ++x) {
    if (LineRows(picture, x).size() >= 5) column = x;
  }
  ASSERT_GE(column, 0) << "a diamond is taller than the line";
  series.pointerVisible = false;
  EXPECT_LT(LineRows(Paint(), column).size(), 3u);
}

TEST_F(PaintedChart, ASpikeAmongAHundredThousandPointsIsDrawnAndAHiddenSeriesIsNot) {
  chart.BottomAxis().maximum = 100000;
  for (int x = 1; x <= 100000; ++x) series.AddXY(x, x == 50000 ? 9 : 1 + (x % 7) * 0.1);
  const QImage picture = Paint();
  const QRect plot = TrendPlotArea(picture.rect());
  const int top = plot.top() + plot.height() / 10 + 8;  // just below 9 of 0..10
  bool spike = false;
  for (int x = plot.left(); x < plot.right(); ++x) spike = spike || picture.pixelColor(x, top) == kLine;
  EXPECT_TRUE(spike);
  series.active = false;
  const QImage hidden = Paint();
  for (int x = plot.left(); x < plot.right(); x += 7) ASSERT_TRUE(LineRows(hidden, x).empty()) << x;
}

// Values not measured (NaN, as the logging page passes them) and infinite ones, among few points
// and among 100,000: no line where they stand, the line on both sides of them, and an automatic
// scale from the measured values alone.
TEST_F(PaintedChart, PointsWithoutAValueAreGapsAndTakeNoPartInTheScale) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* name;
    int count;
  } cases[] = {{"few", 20}, {"many", 100000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TrendSeries gapped;
    gapped.color = kLine;
    // The middle fifth not measured, one infinite value before it.
    for (int x = 1; x <= c.count; ++x) {
      const bool missing = x > c.count * 2 / 5 && x <= c.count * 3 / 5;
      gapped.AddXY(x, missing ? nan : x == c.count / 4 ? INFINITY : 4 + x % 3);
    }
    chart.Detach(&series);
    chart.Attach(&gapped);
    chart.LeftAxis().automatic = true;
    chart.BottomAxis().maximum = c.count;
    double low = 0, high = 0;
    chart.ShownLeftRange(low, high);
    EXPECT_EQ(low, 4);
    EXPECT_EQ(high, 6);
    const QImage picture = Paint();
    const QRect plot = TrendPlotArea(picture.rect());
    const auto columnAt = [&](double part) { return plot.left() + 4 + static_cast<int>(part * (plot.width() - 8)); };
    EXPECT_FALSE(LineRows(picture, columnAt(0.3)).empty());
    EXPECT_FALSE(LineRows(picture, columnAt(0.7)).empty());
    for (const double part : {0.43, 0.5, 0.57}) EXPECT_TRUE(LineRows(picture, columnAt(part)).empty()) << part;
    chart.Detach(&gapped);
  }
}

// A series of which nothing was measured draws no line and leaves the scale as for no series.
TEST_F(PaintedChart, ASeriesWithNoValueDrawsNothing) {
  for (int x = 1; x <= 20; ++x) series.AddXY(x, std::numeric_limits<double>::quiet_NaN());
  EXPECT_FALSE(series.HasValues());
  chart.LeftAxis().automatic = true;
  double low = 0, high = 0;
  chart.ShownLeftRange(low, high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 1);
  const QImage picture = Paint();
  const QRect plot = TrendPlotArea(picture.rect());
  for (int x = plot.left(); x < plot.right(); ++x) ASSERT_TRUE(LineRows(picture, x).empty()) << x;
}

// Dense lines go straight into a picture of the plot when the painter draws without a transform;
// through a moved painter they are drawn line by line. Both must colour the same pixels: dense
// series with gaps and with points beyond both ends, a thick one, and a sparse one between them.
TEST(TrendChartPainting, DenseLinesDrawnStraightIntoThePictureMatchThePaintersLines) {
  TrendChart chart;
  chart.LeftAxis().automatic = false;
  chart.LeftAxis().minimum = 0;
  chart.LeftAxis().maximum = 100;
  chart.BottomAxis().automatic = false;
  chart.BottomAxis().minimum = 1000;
  chart.BottomAxis().maximum = 40000;
  TrendSeries dense, gapped, thick, sparse;
  dense.color = QColor(200, 0, 0);
  gapped.color = QColor(0, 120, 0);
  thick.color = QColor(0, 0, 200);
  thick.lineWidth = 2;
  sparse.color = QColor(120, 0, 120);
  for (int x = 1; x <= 50000; ++x) {
    dense.AddXY(x, 50 + 40 * std::sin(x * 0.002) + (x % 13));
    if (x % 9000 < 6000) gapped.AddXY(x, 20 + (x * 7 % 31));
    thick.AddXY(x, 70 + (x % 17));
  }
  for (int x = 0; x <= 60000; x += 2500) sparse.AddXY(x, 10 + x % 7);
  for (TrendSeries* series : {&dense, &sparse, &gapped, &thick}) chart.Attach(series);

  QImage straight(700, 400, QImage::Format_RGB32);
  {
    QPainter painter(&straight);
    PaintTrendChart(painter, straight.rect(), chart);
  }
  QImage moved(720, 410, QImage::Format_RGB32);
  {
    QPainter painter(&moved);
    painter.translate(20, 10);
    PaintTrendChart(painter, straight.rect(), chart);
  }
  ASSERT_EQ(moved.copy(20, 10, 700, 400), straight);
}

}  // namespace
}  // namespace orva
