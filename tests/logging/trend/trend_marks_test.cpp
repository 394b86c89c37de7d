// Where the value marks go: beside their points and inside the plot, thinned where points crowd,
// taking turns or stacking where lines run together, never over each other.
#include "logging/trend_marks.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <map>

#include "logging/trend_series.h"
#include "tests/app/support/app_test_support.h"

namespace orva {
namespace {

// QRect counts its right and bottom edge as inside, so contains() accepts x 0 to 599 and y 0 to
// 299. The edge cases further down use 599 and 299 for that reason.
const QRect kArea(0, 0, 600, 300);
constexpr int kClearance = 4;

// Points evenly from x 10 to x 590 at the heights given, one height for all when only one.
TrendMarkSeries Line(const TrendSeries& series, int count, double y, double value) {
  // The line keeps the address of the series, so the series must outlive it. The marks carry the
  // same address, which is how they are matched to their line again.
  TrendMarkSeries line{&series, {}};
  for (int i = 0; i < count; ++i) {
    // A single point would divide by zero, so it goes to the middle instead. Five points come out
    // 145 apart: 10, 155, 300, 445 and 590.
    const double x = count == 1 ? 300 : 10 + 580.0 * i / (count - 1);
    line.points.push_back({{x, y}, value + i * 0.001});
  }
  return line;
}

void ExpectApart(const std::vector<TrendMark>& marks) {
  for (std::size_t i = 0; i < marks.size(); ++i) {
    EXPECT_TRUE(kArea.contains(marks[i].box)) << marks[i].text.toStdString();
    // Starting at i + 1 compares each pair once and keeps a box from being tested against itself.
    for (std::size_t j = i + 1; j < marks.size(); ++j)
      EXPECT_FALSE(marks[i].box.intersects(marks[j].box))
          << marks[i].text.toStdString() << " " << marks[j].text.toStdString();
  }
}

// Callers look up with operator[], so a series that got no mark reads as 0 and fails the
// expectation plainly.
std::map<const TrendSeries*, int> Counted(const std::vector<TrendMark>& marks) {
  std::map<const TrendSeries*, int> count;
  for (const TrendMark& m : marks) ++count[m.series];
  return count;
}

class TrendMarks : public ::testing::Test {
 protected:
  TrendMarks() {
    for (TrendSeries& s : series) s.valueFormat = QStringLiteral("0.000");
  }
  QFontMetrics metrics{QFont()};
  TrendSeries series[4];
};

TEST_F(TrendMarks, LinesThatRunTogetherEachLabelEveryPointWhenThePointsStandFarApart) {
  std::vector<TrendMarkSeries> marked;
  // All four lines have the same five points. At y 280 only 19 pixels are left below them.
  for (const TrendSeries& s : series) marked.push_back(Line(s, 5, 280, 0.4));
  const std::vector<TrendMark> marks = PlaceTrendMarks(marked, kArea, metrics, kClearance);
  ExpectApart(marks);
  for (const TrendSeries& s : series) EXPECT_EQ(Counted(marks)[&s], 5);
  for (const TrendMark& m : marks) EXPECT_LT(m.box.bottom(), 280) << "no room below the line";
}

TEST_F(TrendMarks, CrowdedPointsAreThinnedAndTheLinesTakeTurns) {
  std::vector<TrendMarkSeries> marked;
  // 600 points across 580 pixels stand less than a pixel apart, far closer than a label is wide.
  for (const TrendSeries& s : series) marked.push_back(Line(s, 600, 150, 0.4));
  const std::vector<TrendMark> marks = PlaceTrendMarks(marked, kArea, metrics, kClearance);
  ExpectApart(marks);
  // One row across the plot holds at most 600 / wide labels that do not overlap. A label 35 pixels
  // wide would allow 17.
  const int wide = metrics.horizontalAdvance(QStringLiteral("0.000"));
  for (const TrendSeries& s : series) {
    EXPECT_GE(Counted(marks)[&s], 2);
    EXPECT_LE(Counted(marks)[&s], 600 / wide);
  }
  // The last points have no later one to leave their label to, and may stack it.
  for (const TrendMark& m : marks) {
    if (m.point.x() < 590) {
      EXPECT_LT(std::abs(m.box.center().y() - 150), m.box.height()) << "beside the line";
    }
  }
}

TEST_F(TrendMarks, LabelsStayInsideThePlotAtItsEdges) {
  const struct {
    const char* name;
    QPointF point;
  } cases[] = {{"top", {300, 1}}, {"bottom", {300, 299}}, {"left", {0, 150}}, {"right", {599, 150}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<TrendMark> marks =
        PlaceTrendMarks({TrendMarkSeries{&series[0], {{c.point, 1234.5}}}}, kArea, metrics, kClearance);
    // Stops here when nothing was placed, since the next lines read marks[0].
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_TRUE(kArea.contains(marks[0].box));
    EXPECT_FALSE(marks[0].box.contains(c.point.toPoint())) << "the point stays visible";
    EXPECT_EQ(marks[0].text, QStringLiteral("1234.500"));
  }
  const QRect narrow(0, 0, 10, 300);
  EXPECT_TRUE(
      PlaceTrendMarks({TrendMarkSeries{&series[0], {{{5, 150}, 1234.5}}}}, narrow, metrics, kClearance)
          .empty())
      << "a label wider than the plot";
}

}  // namespace
}  // namespace orva
