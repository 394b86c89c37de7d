/*
 * Checks the seven vertical marks of the spectrum chart and the grid that mirrors them. A mark is
 * reached by name or index, through a press and drag on the chart, or through a press on its grid
 * cell, and the tests compare its record, its line on the chart and its column in the grid. The
 * grid has one column per mark after the titles, and one row per shown series below four fixed
 * rows. The peak mark follows rules of its own: it cannot be dragged, and its Show cell flips a
 * flag without drawing the line.
 */
#include <gtest/gtest.h>

#include "tests/view/spectrum/spectrum_fixture.h"

namespace orva::testing {
namespace {

// Column 0 holds the row titles and Mark1 to Mark4 take columns 1 to 4, so the peak comes fifth.
constexpr int kPeakColumn = 5;

class SptmMarksTest : public SptmTest {
 protected:
  // Both sizes are set up front because pixel positions on the chart and cell rectangles in the
  // grid are computed from them.
  void SetUp() override {
    grid.resize(700, 300);
    chart.size = QSize(640, 400);
  }
  // A point on a mark's line, in the chart's pixels.
  QPoint onLine(const SptmMark& mark) const { return {chart.PixelX(mark.wavelength), chart.PixelY(0.5)}; }
  // The first pixel column whose wavelength, truncated, is nm.
  int pixelFor(int nm) const {
    // The scan compares truncated values, so a column at 500.7 nm counts as 500, as it does when a
    // drag sets the mark's whole wavelength.
    for (int x = chart.PlotRect().left(); x <= chart.PlotRect().right(); ++x)
      if (static_cast<int>(chart.ValueX(x)) == nm) return x;
    // A fatal ASSERT cannot be used in a function that returns a value, so the failure is recorded
    // and a dummy column returned.
    ADD_FAILURE() << "no pixel column shows " << nm << " nm";
    return 0;
  }
  QPoint cellCentre(int column, int row) const {
    return grid.visualRect(grid.model()->index(row, column)).center();
  }
};

TEST_F(SptmMarksTest, TheSevenMarksStartHiddenAtTheirWavelengths) {
  const struct {
    const char* name;
    int wavelength;
    TColor colour;
  } expected[] = {{"Mark1", 400, 0xFF0000},     {"Mark2", 410, 0x0000FF}, {"Mark3", 420, 0x008000},
                  {"Mark4", 430, 0x800080},     {"Peak", 440, 0x0000A4},  {"Half WL H", 450, 0xFFF0D7},
                  {"Half WL L", 460, 0xFFF0D7}};
  for (int i = 0; i < TSpExpSptm::kMarkCount; ++i) {
    const SptmMark* mark = sptm.MarkAt(i);
    EXPECT_EQ(mark->name, QString::fromLatin1(expected[i].name));
    EXPECT_EQ(mark->wavelength, expected[i].wavelength);
    EXPECT_EQ(mark->colour, expected[i].colour);
    EXPECT_EQ(mark->shown, 0);
    EXPECT_FALSE(chart.IsOnChart(mark->line));
    EXPECT_EQ(sptm.FindMark(mark->name), mark);
    EXPECT_EQ(cell(i + 1, 0), mark->name);
  }
  EXPECT_EQ(sptm.MarkAt(7), nullptr);
  // Names are matched with case, so "peak" does not find "Peak".
  EXPECT_EQ(sptm.FindMark(QStringLiteral("peak")), nullptr);
  EXPECT_EQ(grid.columnCount(), 8);
  EXPECT_EQ(grid.rowCount(), 4);
  for (const auto& [row, title] : {std::pair{0, "Name"}, {1, "Show"}, {2, "Color"}, {3, "Wavelength"}})
    EXPECT_EQ(cell(0, row), QString::fromLatin1(title));
}

TEST_F(SptmMarksTest, GridRowsListShownSeriesWithTheirValuesAtShownMarks) {
  sptm.AddRecord(addEntry());
  SpectrumShape narrow;
  narrow.halfWidth = 50.0f;
  sptm.AddRecord(addEntry(narrow));
  sptm.SetMark(QStringLiteral("Mark2"), 500, 1.0);
  ASSERT_EQ(grid.rowCount(), 6);
  EXPECT_EQ(cell(0, 4), QStringLiteral("0000"));
  EXPECT_EQ(cell(0, 5), QStringLiteral("0001"));
  EXPECT_EQ(cell(2, 1), QStringLiteral("1"));
  EXPECT_EQ(cell(2, 3), QStringLiteral("500"));
  // At 500 nm, 50 nm from the peak, the default shape gives 1 - 50/100 = 0.5 and the narrow one 1
  // - 50/50 = 0. Marks that are not shown get a single space instead of a value.
  EXPECT_EQ(cell(2, 4), QStringLiteral("0.50000"));
  EXPECT_EQ(cell(2, 5), QStringLiteral("0.00000"));
  EXPECT_EQ(cell(1, 4), QStringLiteral(" "));

  sptm.SetMaxValue(20);
  sptm.SetAbsoluteScale(20);
  sptm.FillMarkValues();  // the values follow the mode at the next refresh
  EXPECT_EQ(cell(2, 4), QStringLiteral("1.50000"));  // absolute: times the peak value

  sptm.HideRecord(QStringLiteral("0000"));
  ASSERT_EQ(grid.rowCount(), 5);
  EXPECT_EQ(cell(0, 4), QStringLiteral("0001"));
  EXPECT_EQ(cell(2, 4), QStringLiteral("0.00000"));

  sptm.SetMark(QStringLiteral("Mark2"), 1200, 1.0);  // beyond the spectrum
  EXPECT_EQ(cell(2, 4), QStringLiteral("0.00000"));
}

TEST_F(SptmMarksTest, AMarkIsPickedDraggedAndDroppedButThePeakIsNever) {
  sptm.AddRecord(addEntry());
  sptm.SetMark(QStringLiteral("Mark1"), 400, 1.0);
  sptm.SetMark(TSpExpSptm::kPeakMark, 550, 1.0);
  SptmMark* mark1 = sptm.FindMark(QStringLiteral("Mark1"));
  SptmMark* peak = sptm.FindMark(TSpExpSptm::kPeakMark);

  sptm.ChartMouseDown(onLine(*peak).x(), onLine(*peak).y(), 2);
  EXPECT_FALSE(sptm.picked());
  // A press 30 pixels beside the line misses it, while one pixel off still picks it.
  sptm.ChartMouseDown(onLine(*mark1).x() + 30, onLine(*mark1).y(), 2);
  EXPECT_FALSE(sptm.picked());

  sptm.ChartMouseDown(onLine(*mark1).x() + 1, onLine(*mark1).y(), 2);
  ASSERT_TRUE(sptm.picked());
  EXPECT_EQ(mark1->line->penWidth, 3);
  sptm.DragMark(pixelFor(500));
  sptm.DragMark(pixelFor(600));
  EXPECT_EQ(mark1->wavelength, 600);
  EXPECT_EQ(mark1->line->points.front().x(), 600.0);
  EXPECT_EQ(cell(1, 3), QStringLiteral("600"));
  EXPECT_EQ(cell(1, 4), QStringLiteral("0.50000"));

  sptm.ChartMouseDown(0, 0, 2);  // the second press drops it where the last move left it
  EXPECT_FALSE(sptm.picked());
  EXPECT_EQ(mark1->line->penWidth, 2);
  // With nothing picked, a move must leave the marks where they are.
  sptm.DragMark(pixelFor(700));
  EXPECT_EQ(mark1->wavelength, 600);
  EXPECT_EQ(peak->wavelength, 550);
}

TEST_F(SptmMarksTest, TheShowCellSwitchesAMarkButOnlyFlipsThePeaksFlag) {
  sptm.AddRecord(addEntry());
  SptmMark* mark3 = sptm.FindMark(QStringLiteral("Mark3"));
  SptmMark* peak = sptm.FindMark(TSpExpSptm::kPeakMark);

  sptm.GridMouseDown(cellCentre(3, 1).x(), cellCentre(3, 1).y());
  EXPECT_EQ(mark3->shown, 1);
  EXPECT_TRUE(chart.IsOnChart(mark3->line));
  EXPECT_EQ(cell(3, 4), QStringLiteral("0.00000"));  // 420 nm lies below the triangle
  sptm.GridMouseDown(cellCentre(3, 1).x(), cellCentre(3, 1).y());
  EXPECT_EQ(mark3->shown, 0);
  EXPECT_FALSE(chart.IsOnChart(mark3->line));
  EXPECT_FALSE(mark3->line->active);

  sptm.GridMouseDown(cellCentre(kPeakColumn, 1).x(), cellCentre(kPeakColumn, 1).y());
  EXPECT_EQ(peak->shown, 1);
  // Unlike Mark3 above, the peak's line stays off the chart although its flag is now 1.
  EXPECT_FALSE(chart.IsOnChart(peak->line));
  EXPECT_EQ(cell(kPeakColumn, 1), QStringLiteral("0"));  // the values follow at the next refresh
}

TEST_F(SptmMarksTest, TheColourCellRecoloursAMarkWhenTheDialogIsConfirmed) {
  SptmMark* mark1 = sptm.FindMark(QStringLiteral("Mark1"));
  dialogConfirms = false;
  sptm.GridMouseDown(cellCentre(1, 2).x(), cellCentre(1, 2).y());
  EXPECT_EQ(mark1->colour, 0xFF0000u);
  dialogConfirms = true;
  sptm.GridMouseDown(cellCentre(1, 2).x(), cellCentre(1, 2).y());
  EXPECT_EQ(mark1->colour, chosenColour);
  EXPECT_EQ(mark1->line->colour, chosenColour);
}

TEST_F(SptmMarksTest, HidingThePeakTakesItsLineOffButLeavesItActive) {
  sptm.SetMark(TSpExpSptm::kPeakMark, 555, 1.0);
  SptmMark* peak = sptm.FindMark(TSpExpSptm::kPeakMark);
  EXPECT_TRUE(chart.IsOnChart(peak->line));
  // The wavelength survives hiding, and the line stays active though it is off the chart.
  // Switching a mark off in the grid differs, as it also makes the line inactive.
  sptm.HidePeakMarks();
  EXPECT_FALSE(chart.IsOnChart(peak->line));
  EXPECT_TRUE(peak->line->active);
  EXPECT_EQ(peak->shown, 0);
  EXPECT_EQ(peak->wavelength, 555);
}

TEST_F(SptmMarksTest, MarksAreAsTallAsTheModeAsks) {
  SptmMark* mark1 = sptm.FindMark(QStringLiteral("Mark1"));
  sptm.MoveMark(mark1->name, 450);
  EXPECT_EQ(mark1->line->points.back(), QPointF(450, 1.0));
  sptm.SetMaxValue(20);
  sptm.SetAbsoluteScale(20);
  // Changing the scale resizes the existing line without another move: 1.0 in relative mode
  // becomes 20 + 1 = 21 in absolute mode. MoveMarkToHundred ignores the axis and draws up to 100.
  EXPECT_EQ(mark1->line->points.back(), QPointF(450, 21.0));
  sptm.MoveMarkToHundred(mark1->name, 470);
  EXPECT_EQ(mark1->line->points.back(), QPointF(470, 100.0));
  EXPECT_EQ(mark1->wavelength, 470);
}

}  // namespace
}  // namespace orva::testing
