// Picking results in the view's record grid by clicking it as the user does: a row alone as the
// coloured area, ticking and unticking, recolouring everywhere, the Remove cell and the Select
// and Remove menus.
#include <QAction>
#include <QLabel>

#include "tests/view/page/view_page_fixture.h"
#include "view/cie/sp_exp_cie.h"
#include "view/quick/frm_basic.h"
#include "view/quick/frm_quick_view.h"
#include "view/record_table/sp_exp_cds.h"
#include "view/spectrum/sp_exp_sptm.h"

namespace orva::testing {
namespace {

class ViewSelection : public ViewPageTest {
 protected:
  // Five captures of one meter: rows "0000" to "0004", none ticked, the last current.
  void captureFive() {
    device_ =
        meters_.plug("SEL1", "JB311", SimWhiteLed(5), [](SimSensorConfig& sensor) { sensor.noise = 0; });
    hand({device_});
    for (int i = 0; i < 5; ++i) page_.sbtnCapture->click();
    ASSERT_EQ(rows(), 5);
    ASSERT_TRUE(boxes_.messages.isEmpty()) << boxes_.messages.join(QLatin1Char('|')).toStdString();
  }
  int gridRowOf(const QString& name) const {
    for (int row = 0; row < rows(); ++row)
      if (rowName(row) == name) return row;
    return -1;
  }
  bool ticked(const QString& name) const { return cell(gridRowOf(name), kSpExpStateField).toBool(); }
  bool drawn(const QString& name) const { return page_.sptm()->FindSeries(name)->active; }
  const TSPTankQItem* entry(const char16_t* name) { return page_.queue().Find(name); }

  std::shared_ptr<DeviceContext> device_;
};

TEST_F(ViewSelection, WithNothingTickedAClickedRowIsShownAloneAsTheColouredArea) {
  captureFive();
  const QString picked = QStringLiteral("0001");
  clickCell(gridRowOf(picked), kSpExpNameField);
  const ChartSeries* area = page_.sptm()->area();
  ASSERT_NE(area, nullptr);
  EXPECT_TRUE(area->active);
  EXPECT_FALSE(area->points.empty());
  for (const auto& name : {"0000", "0002", "0003", "0004"}) EXPECT_FALSE(drawn(QLatin1String(name))) << name;
  EXPECT_EQ(page_.sptm()->currentEntry, entry(u"0001"));
  EXPECT_EQ(page_.cie1931()->FindPoint(picked)->shown, 1);
  EXPECT_EQ(page_.frmQuickView1->basic()->valueLabel(0)->text(),
            QStringLiteral("%1K").arg(entry(u"0001")->result->cct));
  EXPECT_FALSE(ticked(picked)) << "a click outside State ticks nothing";
}

TEST_F(ViewSelection, TickingDrawsTheLineAndUntickingLeavesThePickedResultAsTheAreaWithNoCurrentEntry) {
  captureFive();
  const QString name = QStringLiteral("0002");
  clickCell(gridRowOf(name), kSpExpStateField);
  EXPECT_TRUE(ticked(name));
  EXPECT_EQ(entry(u"0002")->flags, 1);
  EXPECT_TRUE(drawn(name));
  EXPECT_FALSE(drawn(QStringLiteral("0004"))) << "the capture's current entry made way";
  EXPECT_EQ(page_.cie1976()->FindPoint(name)->shown, 1);
  EXPECT_EQ(page_.currentEntry(), nullptr) << "the ticked row is no longer the current entry";

  clickCell(gridRowOf(name), kSpExpStateField);
  EXPECT_FALSE(ticked(name));
  EXPECT_EQ(entry(u"0002")->flags, 0);
  EXPECT_FALSE(drawn(name));
  EXPECT_EQ(page_.cie1976()->FindPoint(name)->shown, 0);
  EXPECT_EQ(page_.currentEntry(), nullptr);
  EXPECT_TRUE(page_.sptm()->area()->active) << "with nothing ticked the picked row is the area";
}

TEST_F(ViewSelection, AConfirmedColourChangesTheCellTheLineAndBothPointsACancelledOneNothing) {
  captureFive();
  const QString name = QStringLiteral("0003");
  const TColor before = entry(u"0003")->color;
  clickCell(gridRowOf(name), kSpExpColorField);
  EXPECT_EQ(boxes_.colourDialogs, 1);
  EXPECT_EQ(cell(gridRowOf(name), kSpExpColorField).value<TColor>(), before);

  constexpr TColor kChosen = 0x00336699;
  boxes_.colours.push_back(kChosen);
  clickCell(gridRowOf(name), kSpExpColorField);
  EXPECT_EQ(entry(u"0003")->color, kChosen);
  EXPECT_EQ(cell(gridRowOf(name), kSpExpColorField).value<TColor>(), kChosen);
  EXPECT_EQ(page_.sptm()->FindSeries(name)->colour, kChosen);
  EXPECT_EQ(page_.cie1931()->FindPoint(name)->colour, kChosen);
  EXPECT_EQ(page_.cie1976()->FindPoint(name)->colour, kChosen);
  EXPECT_NE(page_.sptm()->FindSeries(QStringLiteral("0002"))->colour, kChosen);
}

TEST_F(ViewSelection, SelectAllDrawsEveryRowAndSelectNoneHidesThemAllEvenSortedOnState) {
  captureFive();
  clickCell(gridRowOf(QStringLiteral("0004")), kSpExpStateField);
  page_.frmSpData1->dbgTankTitleClick(kSpExpStateField);
  page_.frmSpData1->S1->trigger();
  for (int row = 0; row < rows(); ++row) {
    const QString name = rowName(row);
    EXPECT_TRUE(cell(row, kSpExpStateField).toBool()) << name.toStdString();
    EXPECT_TRUE(drawn(name)) << name.toStdString();
    EXPECT_EQ(page_.queue().Find(name)->flags, 1);
  }
  EXPECT_EQ(page_.currentEntry(), nullptr);
  EXPECT_EQ(page_.CountShownRecords(), 5);

  page_.frmSpData1->S2->trigger();
  for (int row = 0; row < rows(); ++row) {
    EXPECT_FALSE(cell(row, kSpExpStateField).toBool());
    EXPECT_FALSE(drawn(rowName(row)));
  }
  EXPECT_EQ(page_.CountShownRecords(), 0);
}

TEST_F(ViewSelection, RemoveSelectedWithTwoOfFiveTickedLeavesThreeRowsAndThreeEntries) {
  captureFive();
  clickCell(gridRowOf(QStringLiteral("0001")), kSpExpStateField);
  clickCell(gridRowOf(QStringLiteral("0003")), kSpExpStateField);
  boxes_.confirmAnswers = {false};
  page_.frmSpData1->miRemoveSelData->trigger();
  EXPECT_EQ(rows(), 5) << "a declined confirmation changes nothing";

  page_.frmSpData1->miRemoveSelData->trigger();
  EXPECT_EQ(boxes_.confirmations.last(),
            message("M_CONFIRMATION") + QLatin1Char('|') + message("M_VIEW_REMOVE_SELECTED_ITEMS"));
  ASSERT_EQ(rows(), 3);
  EXPECT_EQ(page_.queue().Entries().size(), 3u);
  for (const char* name : {"0000", "0002", "0004"}) EXPECT_GE(gridRowOf(QLatin1String(name)), 0) << name;
  for (const char* name : {"0001", "0003"}) {
    EXPECT_EQ(page_.sptm()->FindSeries(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(page_.cie1931()->FindPoint(QLatin1String(name)), nullptr) << name;
    EXPECT_EQ(page_.cie1976()->FindPoint(QLatin1String(name)), nullptr) << name;
  }
  EXPECT_FALSE(page_.sptm()->area()->active);

  page_.frmSpData1->miRemoveSelData->trigger();
  EXPECT_EQ(boxes_.messages.last(), message("M_VIEW_NO_DATA_SELECTED"));
}

TEST_F(ViewSelection, RemovingTheMetersLatestEntryForgetsItAndRemoveAllEmptiesTheTable) {
  captureFive();
  TSPTankQItem* latest = page_.queue().latestEntries[0];
  ASSERT_EQ(latest, entry(u"0004"));
  ASSERT_EQ(page_.currentEntry(), latest);
  clickCell(gridRowOf(QStringLiteral("0004")), kSpExpRemoveField);
  EXPECT_EQ(boxes_.confirmations.last(),
            message("M_CONFIRMATION") + QLatin1Char('|') + message("M_VIEW_REMOVE_ITEM"));
  EXPECT_EQ(rows(), 4);
  EXPECT_EQ(page_.queue().latestEntries[0], nullptr);
  EXPECT_EQ(page_.currentEntry(), nullptr);
  EXPECT_EQ(page_.sptm()->currentEntry, nullptr);

  boxes_.confirmAnswers = {false};
  page_.frmSpData1->miRemoveAllData->trigger();
  EXPECT_EQ(rows(), 4);
  page_.frmSpData1->miRemoveAllData->trigger();
  EXPECT_EQ(rows(), 0);
  EXPECT_TRUE(page_.queue().Entries().empty());
  EXPECT_TRUE(page_.sptm()->series().empty());
  for (QAction* menu : {page_.frmSpData1->miRemoveAllData, page_.frmSpData1->miRemoveSelData}) {
    SCOPED_TRACE(menu->objectName().toStdString());
    boxes_.messages.clear();
    menu->trigger();
    EXPECT_EQ(boxes_.messages, QStringList{message("M_VIEW_NO_DATA_REMOVE")});
  }
  // A capture after the removals starts again from fresh names.
  page_.sbtnCapture->click();
  EXPECT_EQ(rows(), 1);
  EXPECT_EQ(rowName(0), QStringLiteral("0005"));
}

}  // namespace
}  // namespace orva::testing
