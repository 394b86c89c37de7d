// The editor's grids, its bin-file reader and writer, its captions and its closing.
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <clocale>

#include "data/bins/bin_file.h"
#include "data/bins/bin_file_io.h"
#include "editor_fixture.h"

namespace orva::testing {
namespace {

// Drives one dialog through loading, saving, grid clicks, captions and closing, and checks what
// its edits, its grids, its record lists and the files on disk hold afterwards. A load fills both
// lists and shows them in two grids; a selected row is copied into the edits, and a click in the
// Del column flips a mark on the record behind that row. A save takes the two lists as arguments
// but the title from the dialog's own edit. Prompts are collected in a list instead of being
// shown, so a test can also check that nothing was said.
QString exampleSet() { return ExampleBinSetPath(kProgramFolder); }

// A press and release of the left button at point of widget, as a user's click arrives.
void clickAt(QWidget* widget, QPoint point) {
  // The events go straight to the widget with sendEvent, which returns once they are handled, so a
  // caller may check the result on the next line.
  const QPointF local(point);
  const QPointF global = widget->mapToGlobal(local);
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  // The release names the left button as its cause but reports no button as still held, which is
  // how Qt describes the state after a release.
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

// A cell without an item counts as an empty text, so the list is as long as the grid is wide and a
// missing cell shows up as a difference, not as a crash.
QStringList row(QTableWidget* grid, int r) {
  QStringList texts;
  for (int c = 0; c < grid->columnCount(); ++c)
    texts << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
  return texts;
}

// Unlike the cells, the header items are read without a null test, so every column must have been
// given a title.
QStringList titles(QTableWidget* grid) {
  QStringList texts;
  for (int c = 0; c < grid->columnCount(); ++c) texts << grid->horizontalHeaderItem(c)->text();
  return texts;
}

TEST_F(BinEditorTest, ShowsTheExampleSetInBothGrids) {
  ASSERT_TRUE(editor_->LoadBinFile(exampleSet()));
  EXPECT_EQ(edit("edtTitle")->text(), "ANSI C78.377-2008");
  QTableWidget* bins = grid("sgBinTlb");
  EXPECT_EQ(titles(bins), (QStringList{"Point Name", "Del", "P1 X", "P1 Y", "P2 X", "P2 Y", "P3 X", "P3 Y",
                                       "P4 X", "P4 Y"}));
  ASSERT_EQ(bins->rowCount(), 8);
  // Chromaticities are shown with four decimals, trailing zeros kept: 0.4260, not 0.426. The Del
  // cell has no text, because its state is drawn.
  EXPECT_EQ(row(bins, 0), (QStringList{"2700K", "", "0.4813", "0.4319", "0.4562", "0.4260", "0.4373",
                                       "0.3893", "0.4593", "0.3944"}));
  // The form's widths, or a title's own where the title is wider.
  EXPECT_GE(bins->columnWidth(0), 80);
  for (int c = 0; c < bins->columnCount(); ++c)
    EXPECT_GT(bins->columnWidth(c),
              bins->horizontalHeader()->fontMetrics().horizontalAdvance(titles(bins)[c]))
        << c;
  EXPECT_EQ(bins->columnWidth(1), 33);
  EXPECT_EQ(bins->columnWidth(3), 61);
  EXPECT_EQ(bins->columnWidth(9), 64);
  QTableWidget* ellipses = grid("sgElpsTlb");
  EXPECT_EQ(titles(ellipses), (QStringList{"Ellipse Name", "Del", "x", "y", "a", "b", "Angle"}));
  ASSERT_EQ(ellipses->rowCount(), 6);
  // An ellipse row mixes precisions: four decimals for x and y, five for a and b, two for the
  // angle.
  EXPECT_EQ(row(ellipses, 5), (QStringList{"6500", "", "0.3130", "0.3370", "0.00221", "0.00095", "58.57"}));
  EXPECT_EQ(ellipses->columnWidth(0), 100);
  // Filling the lists from a file does not count as a change by the user.
  EXPECT_EQ(editor_->TakeChanges(), 0);
}

TEST_F(BinEditorTest, ARowClickCopiesTheRowsRoundedTextsIntoTheEdits) {
  ASSERT_TRUE(editor_->LoadBinFile(exampleSet()));
  // Column 4 is picked on purpose: the whole row is copied, whichever of its cells becomes
  // current.
  grid("sgBinTlb")->setCurrentCell(2, 4);
  EXPECT_EQ(edit("edtName")->text(), "3500K");
  EXPECT_EQ(corners(),
            (QStringList{"0.4299", "0.4165", "0.3996", "0.4015", "0.3889", "0.3690", "0.4147", "0.3814"}));
  grid("sgElpsTlb")->setCurrentCell(1, 0);
  EXPECT_EQ(edit("edtElpsName")->text(), "3000");
  EXPECT_EQ(edit("edtElpsX")->text(), "0.4400");
  EXPECT_EQ(edit("edtElpsAngle")->text(), "53.21");
}

TEST_F(BinEditorTest, TheDelColumnTogglesMarksUpToRowThirty) {
  // Thirty-one bins are one more than can be marked, so rows 30 and 31 stand on either side of the
  // limit.
  std::vector<TBinRecord> many(31);
  for (int i = 0; i < 31; ++i)
    SetRecordName(many[static_cast<std::size_t>(i)].name, "B" + std::to_string(i + 1));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("many.xls"));
  ASSERT_TRUE(WriteBinFileText(path, FormatBinFile("Many", many, {})));
  ASSERT_TRUE(editor_->LoadBinFile(path));
  // The handler counts rows with the title row as 0, while the list and the table count from 0
  // without it: row 30 here is bins()[29] and table row 29.
  editor_->sgBinTlbMouseUp(30, 1);
  EXPECT_EQ(editor_->bins()[29].deleteMark, 1);
  EXPECT_TRUE(grid("sgBinTlb")->item(29, 1)->data(Qt::UserRole).toBool());
  editor_->sgBinTlbMouseUp(30, 1);
  EXPECT_EQ(editor_->bins()[29].deleteMark, 0);
  // A click in the name column toggles nothing, even on a row that can be marked.
  editor_->sgBinTlbMouseUp(1, 0);
  EXPECT_EQ(editor_->bins()[0].deleteMark, 0);
  EXPECT_TRUE(prompts_.messages.isEmpty());
  // Beyond the limit the row alone decides: columns 1 and 5 both bring the message, although
  // column 5 could never set a mark.
  editor_->sgBinTlbMouseUp(31, 1);
  editor_->sgBinTlbMouseUp(31, 5);
  EXPECT_EQ(prompts_.messages, (QStringList{"Too much Points!", "Too much Points!"}));
  EXPECT_EQ(editor_->bins()[30].deleteMark, 0);
  // The row is still selected and copied.
  grid("sgBinTlb")->setCurrentCell(30, 1);
  EXPECT_EQ(edit("edtName")->text(), "B31");
}

TEST_F(BinEditorTest, AClickOnADelCellTogglesItsMarkAndTheCellShowsIt) {
  ASSERT_TRUE(editor_->LoadBinFile(exampleSet()));
  editor_->show();
  QTableWidget* bins = grid("sgBinTlb");
  // visualRect answers in coordinates of the viewport, so the clicks and the pictures below go to
  // the viewport and not to the table. The dialog is shown first so that the cells are laid out.
  // Index (1, 1) is the Del cell of the second bin.
  const QRect cell = bins->visualRect(bins->model()->index(1, 1));
  clickAt(bins->viewport(), cell.center());
  EXPECT_EQ(editor_->bins()[1].deleteMark, 1);
  EXPECT_EQ(edit("edtName")->text(), "3000K");
  // Both pictures are taken after the first click, when the row is already the current one, so the
  // mark is what differs between them: set in the first, cleared in the second.
  const QImage before = bins->viewport()->grab(cell).toImage();
  clickAt(bins->viewport(), cell.center());
  EXPECT_EQ(editor_->bins()[1].deleteMark, 0);
  const QImage after = bins->viewport()->grab(cell).toImage();
  EXPECT_NE(before, after);
  // The cell is drawn on black around its box.
  EXPECT_EQ(after.pixelColor(1, 1), QColor(Qt::black));
  editor_->hide();
}

TEST_F(BinEditorTest, LoadReplacesBothListsAndSaysWhenTheFileBreaksOff) {
  ASSERT_TRUE(editor_->LoadBinFile(exampleSet()));
  QTemporaryDir dir;
  // A failed load does not keep the earlier set. The 8 bins and 6 ellipses read before are gone
  // from the lists and from the grids.
  EXPECT_FALSE(editor_->LoadBinFile(dir.filePath(QStringLiteral("missing.xls"))));
  EXPECT_TRUE(editor_->bins().empty());
  EXPECT_TRUE(editor_->ellipses().empty());
  EXPECT_EQ(grid("sgBinTlb")->rowCount(), 0);
  EXPECT_EQ(grid("sgElpsTlb")->rowCount(), 0);

  const QString trailing = dir.filePath(QStringLiteral("trailing.xls"));
  // One extra line break after the last ellipse makes the load return false, yet all that was read
  // stays. A false result therefore does not mean that the lists are empty.
  ASSERT_TRUE(writeFile(trailing, readFile(exampleSet()) + "\r\n"));
  EXPECT_FALSE(editor_->LoadBinFile(trailing));
  EXPECT_EQ(editor_->bins().size(), 8u);
  EXPECT_EQ(editor_->ellipses().size(), 6u);

  const QString emptyTitle = dir.filePath(QStringLiteral("empty-title.xls"));
  QByteArray bytes = readFile(exampleSet());
  // This cuts the title's text but leaves its line break, so the first line is empty and the lines
  // after it keep their places.
  bytes.remove(0, bytes.indexOf("\r\n"));
  ASSERT_TRUE(writeFile(emptyTitle, bytes));
  EXPECT_TRUE(editor_->LoadBinFile(emptyTitle));
  EXPECT_EQ(edit("edtTitle")->text(), QString());
  EXPECT_EQ(editor_->bins().size(), 8u);

  const QString longTitle = dir.filePath(QStringLiteral("long-title.xls"));
  // The smallest set in these tests: a title line, a line of five TABs where the bins end, and the
  // CCT heading with no ellipses below it. Of the 150 letters of the title, 99 are kept.
  ASSERT_TRUE(writeFile(longTitle, QByteArray(150, 't') + "\r\n\t\t\t\t\t\r\nCCT\r\n"));
  EXPECT_TRUE(editor_->LoadBinFile(longTitle));
  EXPECT_EQ(edit("edtTitle")->text(), QString(99, QLatin1Char('t')));
}

TEST_F(BinEditorTest, SavesTheExampleSetBackByteForByte) {
  ASSERT_TRUE(editor_->LoadBinFile(exampleSet()));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("copy.xls"));
  ASSERT_TRUE(editor_->SaveBinFile(path, editor_->bins(), editor_->ellipses()));
  EXPECT_EQ(readFile(path), readFile(exampleSet()));
  // A missing folder is not created; the save reports failure.
  EXPECT_FALSE(editor_->SaveBinFile(dir.filePath(QStringLiteral("no/folder/copy.xls")), editor_->bins(),
                                    editor_->ellipses()));
}

TEST_F(BinEditorTest, RefusesToSaveABinWhoseNameWouldEndTheBinsAndKeepsThePreviousFile) {
  ASSERT_TRUE(editor_->LoadBinFile(exampleSet()));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("copy.xls"));
  ASSERT_TRUE(editor_->SaveBinFile(path, editor_->bins(), editor_->ellipses()));
  std::vector<TBinRecord> bins = editor_->bins();
  // The length is given because the name starts with a zero byte; a view made from the plain
  // literal would stop there and be empty.
  SetRecordName(bins[2].name, std::string_view("\0late", 5));
  EXPECT_FALSE(editor_->SaveBinFile(path, bins, editor_->ellipses()));
  // The refusal must come before the old file is touched: it still equals the first save byte for
  // byte.
  EXPECT_EQ(readFile(path), readFile(exampleSet()));
}

TEST_F(BinEditorTest, EveryValueReloadsAsSavedUnderACommaLocaleNegativeCornersIncluded) {
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // setlocale returns null when the locale is not installed. The test then runs on with Qt's
  // German locale alone and reports itself as skipped at its end.
  const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  edit("edtTitle")->setText(QStringLiteral("Komma, Punkt"));
  ASSERT_TRUE(
      addBin(QStringLiteral("neg"), {"-0,5", "-0,5", "-0,1", "-0,5", "-0,1", "-0,1", "-0,5", "-0,1"}));
  ASSERT_TRUE(
      addBin(QStringLiteral("pos"), {"0,25", "0,3127", "0,4", "0,3127", "0,4", "0,4", "0,25", "0,4"}));
  ASSERT_TRUE(addEllipse(QStringLiteral("3000"), {"0,44", "0,403", "0,00278", "0,00137", "53,21"}));
  const std::vector<TBinRecord> bins = editor_->bins();
  const std::vector<TEllipseRecord> ellipses = editor_->ellipses();

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("komma.xls"));
  ASSERT_TRUE(editor_->SaveBinFile(path, bins, ellipses));
  const QByteArray written = readFile(path);
  // The file holds points whatever the locale, and a comma in the title is turned into a point
  // too: "Komma, Punkt" is written as "Komma. Punkt".
  EXPECT_TRUE(written.startsWith("Komma. Punkt\r\nneg\t\r\n-0.5000\t-0.5000\r\n"));
  EXPECT_FALSE(written.contains(','));

  // Each pass saves what it has just loaded, so a value that drifted a little on every round would
  // show by the third.
  for (int pass = 0; pass < 3; ++pass) {
    SCOPED_TRACE(pass);
    ASSERT_TRUE(editor_->LoadBinFile(path));
    ASSERT_EQ(editor_->bins().size(), bins.size());
    for (std::size_t i = 0; i < bins.size(); ++i) {
      EXPECT_EQ(RecordName(editor_->bins()[i].name), RecordName(bins[i].name));
      for (int k = 0; k < 4; ++k) {
        // The floats are compared exactly. This holds because the typed values have no more than
        // the four decimals written, so 0.3127 reads back as the same float.
        EXPECT_EQ(BinCorners(editor_->bins()[i])[k].x, BinCorners(bins[i])[k].x);
        EXPECT_EQ(BinCorners(editor_->bins()[i])[k].y, BinCorners(bins[i])[k].y);
      }
    }
    ASSERT_EQ(editor_->ellipses().size(), 1u);
    EXPECT_EQ(editor_->ellipses()[0].cx, 0.44f);
    EXPECT_EQ(editor_->ellipses()[0].angle, 53.21f);
    ASSERT_TRUE(editor_->SaveBinFile(path, editor_->bins(), editor_->ellipses()));
    EXPECT_EQ(readFile(path), written);
  }
  std::setlocale(LC_ALL, "C");
  QLocale::setDefault(previous);
  // The skip stands last, after the checks have run and both locales are set back.
  if (!german) GTEST_SKIP() << "locale de_DE.UTF-8 not installed; ran under the C locale";
}

TEST_F(BinEditorTest, KeepsTheLastSetInTheDataFolderAndStartsFromTheExampleWithoutIt) {
  // No last set has been saved yet, so the startup path leads to the example set with its 8 bins.
  ASSERT_TRUE(editor_->LoadBinFile(StartupBinSetPath(kProgramFolder)));
  EXPECT_EQ(editor_->bins().size(), 8u);
  ASSERT_TRUE(addBin(QStringLiteral("extra"), {"0.1", "0.1", "0.2", "0.1", "0.2", "0.2", "0.1", "0.2"}));
  ASSERT_TRUE(editor_->SaveBinFile(LastBinSetPath(), editor_->bins(), editor_->ellipses()));
  EXPECT_TRUE(LastBinSetPath().startsWith(home_.path()));

  // A second editor stands for the next start of the program. It finds 9 bins, the 8 of the
  // example and the added one, through the same startup path.
  TBinEdt next(nullptr, &prompts_, shippedLanguageFile());
  ASSERT_TRUE(next.LoadBinFile(StartupBinSetPath(kProgramFolder)));
  ASSERT_EQ(next.bins().size(), 9u);
  EXPECT_EQ(RecordName(next.bins().back().name), "extra");
}

TEST_F(BinEditorTest, CaptionsComeFromTheLanguageFileWhenShown) {
  // The code is set while the dialog is hidden, and the captions are read after show. The second
  // half hides the dialog and shows it again for the same reason.
  editor_->SetLanguageCode(QStringLiteral("ENG"));
  editor_->show();
  EXPECT_EQ(editor_->windowTitle(), "BIN Editor");
  EXPECT_EQ(widget<QPushButton>("tbBinEdtAdd")->text(), "Add Point");
  EXPECT_EQ(widget<QPushButton>("tbBinEdtDelete")->toolTip(), "Remove every bin marked in the Del column");
  EXPECT_EQ(widget<QCheckBox>("sChkBinEdtOverlap")->text(), "Allow Overlapping");
  EXPECT_EQ(widget<QGroupBox>("gbElpsEdt")->title(), "Ellipse Editor");
  EXPECT_EQ(widget<QLabel>("lbElpsName")->text(), "CCT");
  editor_->hide();

  // A language the file has no texts for reads the English ones, never the class names.
  editor_->SetLanguageCode(QStringLiteral("XXX"));
  editor_->show();
  EXPECT_EQ(widget<QPushButton>("tbBinEdtAdd")->text(), "Add Point");
  EXPECT_EQ(widget<QLabel>("lbBinEdtTitle")->text(), "BIN Title");
  EXPECT_EQ(widget<QCheckBox>("sChkBinEdtOverlap")->toolTip(),
            "Accept bins that share an area with another bin");
  editor_->hide();
  // Falling back to English happens silently.
  EXPECT_TRUE(prompts_.messages.isEmpty());
}

TEST_F(BinEditorTest, ShowsOnePanelAtATime) {
  editor_->show();
  EXPECT_TRUE(widget("sPnBIN")->isVisible());
  EXPECT_FALSE(widget("sPnElps")->isVisible());
  editor_->ShowEllipsePanel(true);
  EXPECT_FALSE(widget("sPnBIN")->isVisible());
  EXPECT_TRUE(widget("sPnElps")->isVisible());
  // Switching panels leaves the dialog at its fixed size.
  EXPECT_EQ(editor_->size(), QSize(657, 488));
  editor_->hide();
}

TEST_F(BinEditorTest, TheBinPanelClosesOnlyWithAPlainTitle) {
  editor_->show();
  struct CloseCase {
    QString title;
    QString message;
  };
  // Blanks and a TAB count as no title and get the same message as an empty one; a letter outside
  // English gets its own.
  const CloseCase refused[] = {
      {"", "Enter a title (BIN Title)"},
      {" \t ", "Enter a title (BIN Title)"},
      {"Grün", "English only"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.title.toStdString());
    prompts_.messages.clear();
    edit("edtTitle")->setText(c.title);
    click("tbBinEdtClose");
    EXPECT_EQ(prompts_.messages, QStringList{c.message});
    EXPECT_TRUE(editor_->isVisible());
    // A refused title is not kept, so keptTitle stays empty through all three cases, which share
    // one editor.
    EXPECT_EQ(editor_->keptTitle(), QString());
  }
  edit("edtTitle")->setText(QStringLiteral("Warm whites"));
  click("tbBinEdtClose");
  EXPECT_FALSE(editor_->isVisible());
  EXPECT_EQ(editor_->result(), QDialog::Accepted);
  EXPECT_EQ(editor_->keptTitle(), "Warm whites");
}

TEST_F(BinEditorTest, TheEllipsePanelAndEveryOtherWayCloseWithoutChecks) {
  editor_->ShowEllipsePanel(true);
  editor_->show();
  edit("edtTitle")->setText(QString());
  click("tbElpsEdtClose");
  EXPECT_FALSE(editor_->isVisible());
  EXPECT_EQ(editor_->result(), QDialog::Accepted);
  EXPECT_TRUE(prompts_.messages.isEmpty());

  // The ellipse panel is still the one in front, and close() takes the window's own way out
  // instead of a button. A plain QDialog would end as rejected here; this one reports Accepted and
  // keeps the title " " unchecked and untrimmed.
  editor_->show();
  edit("edtTitle")->setText(QStringLiteral(" "));
  editor_->close();
  EXPECT_FALSE(editor_->isVisible());
  EXPECT_EQ(editor_->result(), QDialog::Accepted);
  EXPECT_EQ(editor_->keptTitle(), " ");
  EXPECT_TRUE(prompts_.messages.isEmpty());
}

}  // namespace
}  // namespace orva::testing
