/*
 * Checks how the relative, absolute and fit modes set the vertical axis and refill the curves,
 * along with photon units, highlighting, hiding and the coloured area. Entries go into the queue
 * first and then into the chart object, whose scale calls recompute the points of the series
 * already there. The made-up spectra keep the spectrum's scale (2.5) apart from the result's peak
 * value (3.0), so a curve's height tells which of the two was used.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/view/spectrum/spectrum_fixture.h"

namespace orva::testing {
namespace {

// Starts from 0, so a series without points also yields 0; tests that expect no curve check the
// points themselves.
double peakY(const ChartSeries& series) {
  double peak = 0.0;
  for (const QPointF& point : series.points) peak = std::max(peak, point.y());
  return peak;
}

TEST_F(SptmTest, StartsRelativeOnTheFixedWavelengthAxis) {
  EXPECT_EQ(sptm.scaleMode, ScaleMode::Relative);
  EXPECT_EQ(chart.left.minimum, 0.0);
  EXPECT_EQ(chart.left.maximum, 1.0);
  EXPECT_DOUBLE_EQ(chart.left.increment, 0.1);
  EXPECT_EQ(chart.bottom.minimum, 360.0);
  EXPECT_EQ(chart.bottom.maximum, 780.0);
  EXPECT_EQ(sptm.photon, 0);
}

TEST_F(SptmTest, AxisMaximaAndStepsOfEachScaleStep) {
  struct Case {
    const char* step;
    std::function<void()> run;
    double maximum, increment;
    float yMaximum;
  };
  // The cases share one object and depend on their order, each starting from the state left by the
  // one before. SetAxisMax therefore keeps yMaximum at the earlier 20, and REL keeps the 2 that
  // fitting an empty chart left, 0 + 2. The step is a tenth of the maximum, for example 21 / 10 =
  // 2.1.
  const Case cases[] = {
      {"ABS with 20 runs to 21", [&] {
         sptm.SetMaxValue(20);
         sptm.SetAbsoluteScale(20);
       }, 21.0, 2.1, 21.0f},
      {"choosing 20 afterwards runs to 20", [&] { sptm.SetMaxValue(20); }, 20.0, 2.0, 20.0f},
      {"an axis up to 1 steps by a tenth", [&] { sptm.SetAxisMax(0.5); }, 0.5, 0.05, 20.0f},
      {"an empty chart fits 0 .. 0", [&] { sptm.FitScale(); }, 0.0, 0.0, 2.0f},
      {"REL", [&] { sptm.SetRelativeScale(); }, 1.0, 0.1, 2.0f},
  };
  for (const Case& c : cases) {
    c.run();
    EXPECT_EQ(chart.left.minimum, 0.0) << c.step;
    EXPECT_DOUBLE_EQ(chart.left.maximum, c.maximum) << c.step;
    EXPECT_NEAR(chart.left.increment, c.increment, 1e-9) << c.step;
    EXPECT_FLOAT_EQ(sptm.yMaximum, c.yMaximum) << c.step;
  }
}

TEST_F(SptmTest, SeriesFollowTheModeAndChangingModeRefillsWithThePeakValue) {
  TSPTankQItem& entry = addEntry();
  sptm.AddRecord(entry);
  ChartSeries* series = sptm.FindSeries(entry.name);
  ASSERT_NE(series, nullptr);
  EXPECT_EQ(series->title, QStringLiteral("0000"));
  EXPECT_EQ(series->colour, entry.color);
  EXPECT_TRUE(chart.IsOnChart(series));
  EXPECT_EQ(sptm.currentEntry, &entry);
  // The peak at 550 nm falls exactly on sample 550 - 380 = 170, so the largest point is the full
  // 1.0 and not a value beside the peak.
  EXPECT_DOUBLE_EQ(peakY(*series), 1.0);

  sptm.SetAbsoluteScale(20);  // a refill: the result's peak value
  EXPECT_NEAR(peakY(*series), 3.0, 1e-6);
  sptm.AddRecord(addEntry());  // a new series: the spectrum's scale
  EXPECT_NEAR(peakY(*sptm.FindSeries(QStringLiteral("0001"))), 2.5, 1e-6);

  sptm.SetRelativeScale();
  EXPECT_DOUBLE_EQ(peakY(*series), 1.0);
}

TEST_F(SptmTest, FitScaleTakesTheLargestShownPeakElseTheLargestOfAll) {
  SpectrumShape tall;
  tall.peakValue = 9.0f;
  // The taller entry is flagged as not shown, so the fit must pass over its 9.0 and use 3.0, with
  // yMaximum at 3 + 2 = 5. Once no entry is flagged, all of them count and 9.0 wins.
  sptm.AddRecord(addEntry(tall, false));
  sptm.AddRecord(addEntry());
  sptm.FitScale();
  EXPECT_EQ(sptm.scaleMode, ScaleMode::Fit);
  EXPECT_FLOAT_EQ(sptm.lastFittedMaximum, 3.0f);
  EXPECT_DOUBLE_EQ(chart.left.maximum, 3.0);
  EXPECT_FLOAT_EQ(sptm.yMaximum, 5.0f);

  for (const auto& entry : tank.Entries()) entry->flags = 0;
  sptm.FitScale();
  EXPECT_DOUBLE_EQ(chart.left.maximum, 9.0);
}

TEST_F(SptmTest, APeakNotMeasuredIsNoPartOfTheScaleAndDrawsNoAbsoluteCurve) {
  const struct {
    const char* name;
    float peak;
  } cases[] = {{"not measured", NotMeasured},
               {"not a number", std::nanf("")},
               {"infinite", std::numeric_limits<float>::infinity()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The series are removed while the queue still holds the entries, because their names are read
    // from there. The queue is then emptied from the front, which avoids removing entries during
    // an iteration.
    for (const auto& entry : tank.Entries()) sptm.RemoveRecord(entry->name);
    while (!tank.Entries().empty()) tank.Remove(tank.Entries().front()->name.text());
    SpectrumShape unmeasured;
    unmeasured.peakValue = c.peak;
    // Both sources of absolute values are made unusable, so neither can stand in for the other.
    unmeasured.scale = c.peak;
    TSPTankQItem& odd = addEntry(unmeasured);
    TSPTankQItem& measured = addEntry();
    sptm.AddRecord(odd);
    sptm.AddRecord(measured);

    sptm.SetMaxValue(20);
    sptm.SetAbsoluteScale(20);
    EXPECT_TRUE(sptm.FindSeries(odd.name)->points.empty());
    EXPECT_NEAR(peakY(*sptm.FindSeries(measured.name)), 3.0, 1e-6);
    EXPECT_DOUBLE_EQ(chart.left.maximum, 21.0);

    sptm.FitScale();
    EXPECT_FLOAT_EQ(sptm.lastFittedMaximum, 3.0f);
    EXPECT_DOUBLE_EQ(chart.left.maximum, 3.0);
    EXPECT_TRUE(sptm.FindSeries(odd.name)->points.empty());
    sptm.photon = 1;
    sptm.FitScale();
    // Photon units build on the spectrum's scale, not on the result's peak value: 2.5 mW at 550 nm
    // comes to about 0.0115, where 3.0 would give about 0.0138.
    EXPECT_NEAR(chart.left.maximum, PhysicalPhotonFlux(2.5, 550.0), 1e-6);
    // Reset because the next case reuses the same object and expects power units first.
    sptm.photon = 0;

    sptm.SetRelativeScale();  // relative values need no peak
    EXPECT_DOUBLE_EQ(peakY(*sptm.FindSeries(odd.name)), 1.0);
  }
}

TEST_F(SptmTest, PhotonModeRefillsInPhotonUnits) {
  TSPTankQItem& entry = addEntry();
  sptm.AddRecord(entry);
  // Set before the scale call, since that call is what refills the series in the new unit.
  sptm.photon = 1;
  sptm.SetAbsoluteScale(1);
  EXPECT_NEAR(peakY(*sptm.FindSeries(entry.name)), PhysicalPhotonFlux(2.5, 550.0), 1e-6);
  sptm.FitScale();
  EXPECT_NEAR(chart.left.maximum, PhysicalPhotonFlux(2.5, 550.0), 1e-6);
}

TEST_F(SptmTest, HighlightTogglesOneSeriesAtATimeAndLeavesWithARemovedSeries) {
  sptm.AddRecord(addEntry());
  sptm.AddRecord(addEntry());
  ChartSeries* first = sptm.FindSeries(QStringLiteral("0000"));
  ChartSeries* second = sptm.FindSeries(QStringLiteral("0001"));
  struct Step {
    const char* name;
    ChartSeries* highlighted;
    int firstWidth, secondWidth;
  };
  // Naming the highlighted series again switches it off, and naming the other moves the highlight,
  // returning the first pen to width 1. The last step highlights 0000 again so that its removal
  // below has a highlight to clear.
  for (const Step step : {Step{"0000", first, 2, 1}, Step{"0001", second, 1, 2}, Step{"0001", nullptr, 1, 1},
                          Step{"unknown", nullptr, 1, 1}, Step{"0000", first, 2, 1}}) {
    sptm.ToggleHighlight(QString::fromLatin1(step.name));
    EXPECT_EQ(sptm.highlighted(), step.highlighted) << step.name;
    EXPECT_EQ(first->penWidth, step.firstWidth) << step.name;
    EXPECT_EQ(second->penWidth, step.secondWidth) << step.name;
  }
  sptm.RemoveRecord(QStringLiteral("0000"));
  EXPECT_EQ(sptm.highlighted(), nullptr);
  EXPECT_FALSE(chart.IsOnChart(first));
  EXPECT_EQ(sptm.FindSeries(QStringLiteral("0000")), nullptr);
  sptm.ToggleHighlight(QStringLiteral("0001"));
  EXPECT_EQ(sptm.highlighted(), second);
}

TEST_F(SptmTest, HidingAnUnknownNameStillClearsTheCurrentEntry) {
  TSPTankQItem& entry = addEntry();
  sptm.AddRecord(entry);
  ASSERT_EQ(sptm.currentEntry, &entry);
  sptm.HideRecord(QStringLiteral("nobody"));
  EXPECT_EQ(sptm.currentEntry, nullptr);
  // The series that was current stays active; the unknown name costs it nothing but its place as
  // current entry.
  EXPECT_TRUE(sptm.FindSeries(entry.name)->active);
}

TEST_F(SptmTest, TheAreaIsColouredByWavelengthAndClearedInPlace) {
  TSPTankQItem& entry = addEntry();
  sptm.FillArea(entry);
  ChartSeries* area = sptm.area();
  EXPECT_TRUE(area->active);
  EXPECT_FALSE(area->penVisible);
  EXPECT_EQ(area->transparency, 20);
  EXPECT_EQ(area->title, entry.name);
  // One point per nanometre from 380 to 780 inclusive makes 401, so an index is the wavelength
  // minus 380.
  ASSERT_EQ(area->points.size(), 401u);
  EXPECT_EQ(area->pointColours[0], ColorFromRgb(83, 0, 195));     // 380 nm
  EXPECT_EQ(area->pointColours[170], ColorFromRgb(145, 255, 0));  // 550 nm
  // Clearing empties the points but keeps the series on the chart, so the pointer taken above
  // remains usable.
  sptm.ClearArea();
  EXPECT_TRUE(area->points.empty());
  EXPECT_TRUE(area->active);
  EXPECT_TRUE(chart.IsOnChart(area));
}

}  // namespace
}  // namespace orva::testing
