// The trend chart manager: series built from the log queue and extended from the newest log-table
// row, series found by title, and the order in which axis limits are changed.
#include "logging/log_tm.h"

#include <gtest/gtest.h>

#include "instrument/colour/colour_result.h"
#include "tests/app/support/app_test_support.h"

namespace orva {
namespace {

// Each test feeds made-up measurements through Add, which puts them in the queue and copies the
// new entry to the table, then drives the manager and reads the outcome from the series or the
// widget's axes. AddParameter takes its points from the queue, while AddLastRecord takes one from
// the table, so the two must hold the same measurements in the same order. The made-up spectrum is
// a ramp from 0 to 1 in steps of 1 nm with a peak value of 4, which makes the value at a
// wavelength easy to work out: 450 nm is index 70, so 70 / 400 * 4 = 0.7.
std::unique_ptr<ColourResult> Result(float purity, float lux) {
  auto r = ColourResultCreate();
  r->purity = purity;
  r->illuminance = lux;
  r->peakValue = 4;
  SpectrumRecord& s = *r->mainSpectrum;
  s.start = 380;
  s.end = 780;
  s.count = 401;
  for (int i = 0; i < s.count; ++i) s.values[i] = static_cast<float>(i) / 400.0F;
  return r;
}

// The manager is constructed from the widget and the queue, so both have to be declared before it;
// members are built in declaration order and destroyed in reverse.
class TrendManager : public ::testing::Test {
 protected:
  // The record number is the queue's size after the entry went in, so the first record gets 1. A
  // failed assertion leaves only this helper, not the test that called it.
  void Add(float purity, float lux) {
    TLogTankQItem* entry = queue.AddMeasurement(*Result(purity, lux), u"M-1", u"123");
    ASSERT_NE(entry, nullptr);
    table.AppendRecord(*entry, static_cast<std::int32_t>(queue.Entries().size()));
  }
  // The title must belong to an existing series, as the pointer is used unchecked. The result is a
  // copy, so call it again after points were added.
  std::vector<QPointF> Points(const QString& title) const { return chart.FindSeries(title)->Points(); }

  TLogTankQMgr queue;
  TLogCDS table;
  TrendChart widget;
  TLogtm chart{widget, queue};
};

TEST_F(TrendManager, SeriesBuiltFromTheQueueAndExtendedFromTheTable) {
  Add(0.85F, 500);
  Add(0.5F, 600);
  const struct {
    const char* name;
    double first;
    double second;
  } cases[] = {
      {"Purity", 0.85, 0.5},                     // percent in the dictionary, a fraction here
      {"450nm", 70.0 / 400.0 * 4, 70.0 / 400.0 * 4},  // normalised value times the peak value
      {"360nm", 0, 0},                          // below the spectrum
      {"LUX", 500, 600},
  };
  for (int slot = 0; slot < 4; ++slot) {
    const auto& c = cases[slot];
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(chart.AddParameter(queue, QString::fromLatin1(c.name), slot, 1));
    const std::vector<QPointF> points = Points(QString::fromLatin1(c.name));
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0].x(), 1);
    // The results hold floats, and 0.85F is not exactly 0.85 as a double, hence the tolerance.
    EXPECT_NEAR(points[0].y(), c.first, 1e-5);
    EXPECT_EQ(points[1].x(), 2);
    EXPECT_NEAR(points[1].y(), c.second, 1e-5);
    EXPECT_EQ(chart.FindSeries(QString::fromLatin1(c.name))->color, TLogtm::SlotColor(slot));
  }

  // The queue now has three entries but the series were built from two. The size check of 3 below
  // shows that one AddLastRecord call adds exactly one point to each series, at the x passed to
  // it.
  Add(0.25F, 700);
  chart.AddLastRecord(table, 3, 0);
  for (const auto& c : cases) {
    const std::vector<QPointF> points = Points(QString::fromLatin1(c.name));
    ASSERT_EQ(points.size(), 3u) << c.name;
    EXPECT_EQ(points[2].x(), 3);
  }
  EXPECT_NEAR(Points(QStringLiteral("Purity"))[2].y(), 0.25, 1e-6);
  EXPECT_EQ(Points(QStringLiteral("LUX"))[2].y(), 700);  // the LUX field whatever the flag
  // The series is still found under the title LUX though its key is Lv, so a key cannot stand in
  // for a title in a lookup.
  EXPECT_EQ(chart.FindSeries(QStringLiteral("LUX"))->key, QStringLiteral("Lv"));
}

TEST_F(TrendManager, ADuplicateTitleChangesNothingAndAnEmptyQueueGivesAnEmptySeries) {
  ASSERT_TRUE(chart.AddParameter(queue, QStringLiteral("CCT"), 0, 1));
  EXPECT_TRUE(chart.FindSeries(QStringLiteral("CCT"))->Empty());
  // The second call asks for slot 3; the colour check below shows that a refused title does not
  // recolour the series already there.
  EXPECT_FALSE(chart.AddParameter(queue, QStringLiteral("CCT"), 3, 1));
  EXPECT_EQ(chart.SeriesList().size(), 1u);
  EXPECT_EQ(widget.Series().size(), 1u);
  EXPECT_EQ(chart.FindSeries(QStringLiteral("CCT"))->color, TLogtm::SlotColor(0));
}

TEST_F(TrendManager, AQuantityWithoutATableFieldGetsNoPointFromTheTable) {
  ASSERT_TRUE(chart.AddParameter(queue, QStringLiteral("Pct Flicker"), 0, 1));
  ASSERT_TRUE(chart.AddParameter(queue, QStringLiteral("CCT"), 1, 1));
  // Both series exist before this measurement is made, so the single CCT point can only have come
  // from AddLastRecord.
  Add(0.5F, 100);
  chart.AddLastRecord(table, 1, 1);
  EXPECT_TRUE(chart.FindSeries(QStringLiteral("Pct Flicker"))->Empty());
  EXPECT_EQ(Points(QStringLiteral("CCT")).size(), 1u);
}

TEST_F(TrendManager, ShowHideAndColourFindTheSeriesByTitleOnly) {
  ASSERT_TRUE(chart.AddParameter(queue, QStringLiteral("x"), 0, 1));
  TrendSeries& x = *chart.FindSeries(QStringLiteral("x"));
  // A title in the wrong case, an unknown one and a null string must all be ignored without
  // touching x.
  for (const QString& missing : {QStringLiteral("X"), QStringLiteral("y"), QString()}) {
    chart.HideSeries(missing);
    chart.SetSeriesColor(missing, Qt::red);
  }
  EXPECT_TRUE(x.active);
  EXPECT_EQ(x.color, TLogtm::SlotColor(0));
  chart.HideSeries(QStringLiteral("x"));
  EXPECT_FALSE(x.active);
  chart.ShowSeries(QStringLiteral("x"));
  EXPECT_TRUE(x.active);
  chart.SetSeriesColor(QStringLiteral("x"), Qt::red);
  EXPECT_EQ(x.color, QColor(Qt::red));
}

TEST_F(TrendManager, ClearingTakesEverySeriesOffTheChart) {
  // All three share slot 0: a slot may be used again, a title may not.
  for (const char* name : {"x", "y", "CCT"}) chart.AddParameter(queue, QString::fromLatin1(name), 0, 1);
  ASSERT_EQ(widget.Series().size(), 3u);
  chart.ClearSeries();
  EXPECT_TRUE(chart.SeriesList().empty());
  EXPECT_TRUE(widget.Series().empty());
}

TEST_F(TrendManager, ALeftRangeIsSetInTheOrderThatNeverCrossesTheLimits) {
  EXPECT_TRUE(widget.LeftAxis().automatic);
  const struct {
    double minimum;
    double maximum;
  } ranges[] = {{20, 30}, {0, 10}, {20, 30}, {40, 50}, {-5, -1}};
  for (const auto& r : ranges) {
    chart.SetYRange(r.minimum, r.maximum);
    EXPECT_FALSE(widget.LeftAxis().automatic);
    EXPECT_EQ(widget.LeftAxis().minimum, r.minimum);
    EXPECT_EQ(widget.LeftAxis().maximum, r.maximum);
    EXPECT_DOUBLE_EQ(widget.LeftAxis().increment, (r.maximum - r.minimum) * 0.1);
  }
  // -2 still lies above the minimum of -5 left by the last range, so the limits stay in order.
  chart.SetYMax(-2);
  EXPECT_EQ(widget.LeftAxis().maximum, -2);
  chart.SetYAutomatic();
  EXPECT_TRUE(widget.LeftAxis().automatic);
}

TEST_F(TrendManager, BottomAxisWindowAndRange) {
  EXPECT_EQ(widget.BottomAxis().minimum, 1);
  EXPECT_EQ(widget.BottomAxis().maximum, 20);
  EXPECT_FALSE(widget.BottomAxis().automatic);
  chart.SetXRange(5, 15);
  EXPECT_EQ(widget.BottomAxis().minimum, 5);
  EXPECT_EQ(widget.BottomAxis().maximum, 15);
  EXPECT_EQ(chart.XMaximum(), 15);
  // The window starts at 1 again and does not keep the minimum of 5 set before.
  chart.SetXWindow(40);
  EXPECT_EQ(widget.BottomAxis().minimum, 1);
  EXPECT_EQ(widget.BottomAxis().maximum, 40);
  chart.SetXRange(50, 60);  // beyond the old maximum
  EXPECT_EQ(widget.BottomAxis().minimum, 50);
  EXPECT_EQ(widget.BottomAxis().maximum, 60);
  chart.SetXWindow(20);
  EXPECT_EQ(widget.BottomAxis().minimum, 1);
  EXPECT_EQ(widget.BottomAxis().maximum, 20);
}

}  // namespace
}  // namespace orva
