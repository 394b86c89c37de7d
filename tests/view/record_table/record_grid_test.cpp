// The record grid: sorting by title clicks with the arrow convention, the font buttons' limits,
// the captions of its buttons and menu items, and how its special cells are drawn.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QImage>
#include <QTableView>
#include <QToolButton>

#include "app/ini/ini_file.h"
#include "record_fixture.h"
#include "view/record_table/frm_sp_data.h"
#include "view/record_table/sp_exp_cds.h"

namespace orva::testing {
namespace {

class RecordGrid : public ::testing::Test {
 protected:
  RecordGrid() { grid_.Init(nullptr, nullptr, &captions_, NumberSeparators{}); }

  void add(const EntryFields& fields) {
    entries_.push_back(MakeEntry(fields));
    ASSERT_EQ(grid_.AddRecord(*entries_.back()), 1);
  }
  // The names in the order the grid shows them.
  QStringList shownNames() const {
    const QAbstractItemModel* shown = grid_.dbgTank->model();
    QStringList names;
    for (int row = 0; row < shown->rowCount(); ++row)
      names << shown->index(row, kSpExpNameField).data().toString();
    return names;
  }
  QString title(int field) const {
    return grid_.dbgTank->model()->headerData(field, Qt::Horizontal).toString();
  }

  ScratchDataHome home_;
  IniFile captions_;
  std::vector<std::unique_ptr<TSPTankQItem>> entries_;
  TfrmSpData grid_;
};

TEST_F(RecordGrid, TitleClicksSortAscendingAndDescendingByTurns) {
  add({QStringLiteral("b"), true, false, 0, 3000});
  add({QStringLiteral("C"), true, true, 0, 2000});
  add({QStringLiteral("a"), true, false, 0, 4000});
  grid_.SetRowSelect(true);

  // Every click flips the direction, whichever column it is on; only the last title has an arrow.
  struct Click {
    int field;
    const char* title;
    QStringList order;
  };
  const Click clicks[] = {
      {kSpExpNameField, "Name  \u25BC", {"a", "b", "C"}},
      {13, "CCT  \u25B2", {"a", "b", "C"}},
      {13, "CCT  \u25BC", {"C", "b", "a"}},
      {kSpExpStateField, "State  \u25B2", {"C", "b", "a"}},
  };
  for (const Click& click : clicks) {
    grid_.dbgTankTitleClick(click.field);
    EXPECT_EQ(title(click.field), QString::fromUtf8(click.title));
    EXPECT_EQ(shownNames(), click.order) << click.title;
    EXPECT_EQ(grid_.dbgTank->selectionBehavior(), QAbstractItemView::SelectItems);
  }
  EXPECT_EQ(title(kSpExpNameField), QStringLiteral("Name"));
  EXPECT_EQ(title(13), QStringLiteral("CCT"));

  // A clicked header does the same as the handler.
  grid_.dbgTank->horizontalHeader()->sectionClicked(kSpExpNameField);
  EXPECT_EQ(title(kSpExpNameField), QString::fromUtf8("Name  \u25BC"));
  // Rows added while sorted take their place in the order.
  add({QStringLiteral("0"), true});
  EXPECT_EQ(shownNames().first(), QStringLiteral("0"));
}

TEST(RecordGridBeforeInit, TitleClickBuildsNoSort) {
  TfrmSpData grid;
  grid.SetRowSelect(true);
  grid.dbgTankTitleClick(kSpExpNameField);
  EXPECT_EQ(grid.dbgTank->selectionBehavior(), QAbstractItemView::SelectItems);
  EXPECT_EQ(grid.table(), nullptr);
  EXPECT_EQ(grid.AddRecord(*MakeEntry({QStringLiteral("0001")})), 0);
}

TEST_F(RecordGrid, FontButtonsStayWithinTheirLimits) {
  EXPECT_EQ(grid_.fontSize(), TfrmSpData::kStartFontSize);
  EXPECT_EQ(grid_.dbgTank->font().pixelSize(), 13);
  auto* up = grid_.components().find<QToolButton>(QStringLiteral("ssbFontUp"));
  auto* down = grid_.components().find<QToolButton>(QStringLiteral("ssbFontDown"));
  ASSERT_TRUE(up && down);
  for (int i = 0; i < 10; ++i) up->click();
  EXPECT_EQ(grid_.fontSize(), 14);
  EXPECT_EQ(grid_.dbgTank->font().pointSize(), 14);
  EXPECT_EQ(grid_.dbgTank->horizontalHeader()->font().pointSize(), 14);
  for (int i = 0; i < 10; ++i) down->click();
  EXPECT_EQ(grid_.fontSize(), 8);
  EXPECT_EQ(grid_.dbgTank->font().pointSize(), 8);
  up->click();
  EXPECT_EQ(grid_.fontSize(), 9);
}

TEST_F(RecordGrid, CaptionsComeFromTheLanguageFileWithTheClassAsDefault) {
  ASSERT_TRUE(writeFile(home_.filePath(QStringLiteral("lang.ini")),
                        "[DEU]\nssbEdit.Caption=Zustand\\nalle\nssbEdit.Hint=Alle Zeilen\n"
                        "S2.Caption=Keine\nmiRemoveAllData.Hint=Alles weg\nssbFontUp.Caption=\n"));
  ASSERT_TRUE(captions_.load(home_.filePath(QStringLiteral("lang.ini"))));
  grid_.LoadLanguage(QStringLiteral("DEU"));
  const ComponentList& components = grid_.components();
  EXPECT_EQ(components.find<QToolButton>(QStringLiteral("ssbEdit"))->text(), QStringLiteral("Zustand\nalle"));
  EXPECT_EQ(components.find<QToolButton>(QStringLiteral("ssbEdit"))->toolTip(),
            QStringLiteral("Alle Zeilen"));
  EXPECT_EQ(components.find<QToolButton>(QStringLiteral("ssbRemove"))->text(),
            QStringLiteral("TsSpeedButton"));
  EXPECT_EQ(components.find<QToolButton>(QStringLiteral("ssbFontUp"))->text(), QString());
  EXPECT_EQ(grid_.S1->text(), QStringLiteral("TMenuItem"));
  EXPECT_EQ(grid_.S2->text(), QStringLiteral("Keine"));
  EXPECT_EQ(grid_.miRemoveAllData->toolTip(), QStringLiteral("Alles weg"));
}

TEST_F(RecordGrid, ShippedEnglishCaptionsTheMenus) {
  ASSERT_TRUE(captions_.load(shippedLanguageFile()));
  grid_.LoadLanguage(QStringLiteral("ENG"));
  EXPECT_EQ(grid_.S1->text(), QStringLiteral("Select All"));
  EXPECT_EQ(grid_.S2->text(), QStringLiteral("Select None"));
  EXPECT_EQ(grid_.miRemoveSelData->text(), QStringLiteral("Remove Selected Data"));
  EXPECT_EQ(grid_.miRemoveAllData->text(), QStringLiteral("Remove All Data"));
  EXPECT_EQ(grid_.components().find<QToolButton>(QStringLiteral("ssbEdit"))->text(), QStringLiteral("State"));
}

// A grid of a live measurement (ticked, red) and a loaded file (unticked, blue), as the user
// sees it. With ORVA_SHOTS_DIR set the picture is kept there.
TEST_F(RecordGrid, SpecialCellsAreDrawn) {
  add({QStringLiteral("0001"), true, true, 0x0000FF});
  add({QStringLiteral("0002_lamp.txt"), false, false, 0xFF0000});
  add({QStringLiteral("0003"), true, false, 0x00C000});
  grid_.resize(900, 220);
  grid_.show();
  const QImage shot = grid_.grab().toImage();
  const qreal ratio = shot.devicePixelRatio();
  QTableView* table = grid_.dbgTank;
  const auto cell = [&](int row, int field) {
    QRect rect = table->visualRect(table->model()->index(row, field));
    rect.moveTopLeft(table->viewport()->mapTo(&grid_, rect.topLeft()));
    return rect;
  };
  const auto pixel = [&](QPoint at) { return shot.pixelColor(at * ratio); };

  // State: black round the box, and the ticked box differs from the unticked one.
  EXPECT_EQ(pixel(cell(0, kSpExpStateField).topLeft() + QPoint(1, 1)), QColor(Qt::black));
  const QImage ticked =
      shot.copy(QRect(cell(0, kSpExpStateField).topLeft() * ratio, cell(0, 0).size() * ratio));
  const QImage unticked =
      shot.copy(QRect(cell(1, kSpExpStateField).topLeft() * ratio, cell(1, 0).size() * ratio));
  EXPECT_NE(ticked, unticked);
  // Color: the stored colour, red in the low byte.
  EXPECT_EQ(pixel(cell(0, kSpExpColorField).center()), QColor(255, 0, 0));
  EXPECT_EQ(pixel(cell(1, kSpExpColorField).center()), QColor(0, 0, 255));
  // Save: a button face on live rows only; the loaded row's cell is plain white.
  const QRect liveSave = cell(0, kSpExpSaveField);
  const QRect fileSave = cell(1, kSpExpSaveField);
  EXPECT_EQ(pixel(fileSave.center()), QColor(Qt::white));
  EXPECT_EQ(pixel(fileSave.topLeft() + QPoint(4, 4)), QColor(Qt::white));
  EXPECT_NE(pixel(liveSave.topLeft() + QPoint(4, 4)), QColor(Qt::white));
  // Remove: a face on every row, white at the very edge.
  EXPECT_NE(pixel(cell(1, kSpExpRemoveField).topLeft() + QPoint(4, 4)), QColor(Qt::white));
  EXPECT_EQ(pixel(cell(1, kSpExpRemoveField).topLeft()), QColor(Qt::white));
  // Text cells keep the grid's own drawing.
  EXPECT_EQ(table->model()->index(1, kSpExpTypeField).data().toString(), QStringLiteral("File"));

  const QString folder = qEnvironmentVariable("ORVA_SHOTS_DIR");
  if (!folder.isEmpty()) {
    QDir().mkpath(folder);
    EXPECT_TRUE(shot.save(folder + QStringLiteral("/record-grid.png")));
  }
}

}  // namespace
}  // namespace orva::testing
