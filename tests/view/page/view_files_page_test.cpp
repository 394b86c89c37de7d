// The measurement view's load and save menus, the Save button of a row, the panel sizes kept
// between runs and the menus' captions, on the page with simulated meters.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSplitter>
#include <QTemporaryDir>

#include "app/ini/ini_file.h"
#include "app/ui/component_list.h"
#include "tests/view/page/view_page_fixture.h"

namespace orva::testing {
namespace {

class ViewPageFiles : public ViewPageTest {
 protected:
  void trigger(const char* item) {
    auto* action = page_.findChild<QAction*>(QLatin1String(item));
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
  }
  // Two meters measured once: rows "0000" and "0001".
  void captureTwo() {
    hand({meters_.plug("ONE1", "JB311", SimWhiteLed(5)), meters_.plug("TWO2", "JB311", SimPlanckianLamp(2856, 5))});
    page_.sbtnCapture->click();
    ASSERT_EQ(rows(), 2);
  }
  QString saved(int row) const { return cell(row, kSpExpSavedField).toString(); }

  QTemporaryDir folder_;
};

TEST_F(ViewPageFiles, AllRowsSavedOneFileEachFromTheSaveMenuLoadBackFromTheLoadMenu) {
  captureTwo();
  fileDialogs_.paths.push_back(folder_.filePath(QStringLiteral("run")));
  trigger("miSaveAllData2Each");
  const QStringList written = QDir(folder_.path()).entryList(QDir::Files, QDir::Name);
  ASSERT_EQ(written, (QStringList{QStringLiteral("ESPD_run-000.xls"), QStringLiteral("ESPD_run-001.xls")}));
  EXPECT_EQ(saved(0), QStringLiteral("Yes"));
  EXPECT_EQ(saved(1), QStringLiteral("Yes"));

  fileDialogs_.fileLists.push_back({folder_.filePath(written[0]), folder_.filePath(written[1])});
  trigger("loadF2");
  ASSERT_EQ(rows(), 4);
  EXPECT_TRUE(fileDialogs_.warnings.isEmpty()) << fileDialogs_.warnings.join(QLatin1Char('|')).toStdString();
  const TSPTankQItem* loaded = page_.queue().Entries().back().get();
  EXPECT_EQ(loaded->measured, 0);
  EXPECT_EQ(page_.currentEntry(), loaded) << "the last loaded entry is the current one";
  EXPECT_EQ(loaded->result->cct, page_.queue().Entries()[1]->result->cct);
}

TEST_F(ViewPageFiles, TheSaveButtonOfAMeasuredRowWritesItsFileAndALoadedRowHasNone) {
  captureTwo();
  fileDialogs_.paths.push_back(folder_.filePath(QStringLiteral("lamp.xls")));
  clickCell(1, kSpExpSaveField);
  EXPECT_EQ(saved(1), QStringLiteral("Yes"));
  EXPECT_EQ(saved(0), QStringLiteral("No"));
  const QStringList written = QDir(folder_.path()).entryList(QDir::Files);
  ASSERT_EQ(written.size(), 1);
  EXPECT_TRUE(written[0].startsWith(QStringLiteral("ESPD_lamp"))) << written[0].toStdString();

  fileDialogs_.fileLists.push_back({folder_.filePath(written[0])});
  trigger("loadF2");
  ASSERT_EQ(rows(), 3);
  const int dialogsBefore = static_cast<int>(fileDialogs_.filters.size());
  clickCell(2, kSpExpSaveField);
  EXPECT_EQ(fileDialogs_.filters.size(), dialogsBefore) << "a loaded row asks for no file";
}

// Every save command of the page, from its menu item or button: a file already at the name it
// finally writes stays as it was unless the user says yes to replacing it.
TEST_F(ViewPageFiles, NoSaveCommandReplacesAFileWithoutAYes) {
  struct Case {
    const char* command;  // a menu item, or "row" for the Save button of the first row
    const char* chosen;   // the name the save dialog gives
    const char* written;  // the file the command writes there
    int firstQuestions;   // questions before the one about the file
  };
  const Case cases[] = {
      {"miSaveAllData2One", "all", "all.xls", 0},
      {"miSaveAllData2One", "table.xls", "table.xls", 0},
      {"miSaveAllData2Each", "run", "ESPD_run-000.xls", 1},
      {"miSaveSelData2Each", "sel.xls", "ESPD_sel-000.xls", 1},
      {"row", "lamp", "ESPD_lamp.xls", 0},
      {"miSaveImage", "view", "view.jpg", 0},
  };
  captureTwo();
  clickCell(0, kSpExpStateField);
  clickCell(1, kSpExpStateField);
  QWidget window;  // the main window, whose picture the image command takes
  nameComponent(&window, QStringLiteral("Form1"), "TForm1");
  window.resize(200, 120);
  window.show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const QString written = folder_.filePath(QLatin1String(c.written));
    ASSERT_TRUE(writeFile(written, "old"));
    for (const bool yes : {false, true}) {
      fileDialogs_.questions.clear();
      fileDialogs_.paths.push_back(folder_.filePath(QLatin1String(c.chosen)));
      fileDialogs_.confirmations.assign(static_cast<std::size_t>(c.firstQuestions), true);
      fileDialogs_.confirmations.push_back(yes);
      if (QLatin1String(c.command) == QLatin1String("row"))
        clickCell(0, kSpExpSaveField);
      else
        trigger(c.command);
      ASSERT_GT(fileDialogs_.questions.size(), c.firstQuestions);
      EXPECT_EQ(fileDialogs_.questions[c.firstQuestions],
                message("M_WARNING") + '|' + message("M_BIN_SAVE_OVERWRITE") + written + '?');
      EXPECT_EQ(readFile(written) == "old", !yes) << (yes ? "replaced after a yes" : "kept after a no");
    }
  }
  EXPECT_FALSE(QFileInfo::exists(folder_.filePath(QStringLiteral("table.xls.xls"))));
}

TEST_F(ViewPageFiles, PanelSizesOfOnePageAreTheNextPagesOnceShown) {
  page_.Splitter1->setSizes({420, 380});
  const int upper = page_.Splitter1->sizes()[0];
  page_.SaveSplitterSizes();
  const IniFile settings(home_.settingsFile());
  EXPECT_EQ(settings.readString(QStringLiteral("FRVIEW_SPLITTER"), QStringLiteral("SPLITTER1_MINSIZE"), QString()),
            QString::number(upper));

  TfrmView next(nullptr, &language_, languageFile_, &modelMask_, &passSound_, &averaging_, setup());
  next.resize(1400, 900);
  next.show();
  QApplication::processEvents();
  EXPECT_EQ(next.Splitter1->sizes()[0], upper);
}

TEST_F(ViewPageFiles, TheMenusTakeTheLanguagesCaptions) {
  auto* item = page_.findChild<QAction*>(QStringLiteral("miSaveImage"));
  ASSERT_NE(item, nullptr);
  page_.LoadLanguage(QStringLiteral("DEU"));
  const QString german = item->text();
  page_.LoadLanguage(QStringLiteral("ENG"));
  EXPECT_EQ(item->text(), languageFile_.readString(QStringLiteral("ENG"), QStringLiteral("miSaveImage.Caption"), {}));
  EXPECT_NE(german, item->text());
}

}  // namespace
}  // namespace orva::testing
