// The view's report commands over report writers that note what they are handed: the limit of
// the multi-spectrum report, the file names, the overwrite questions, what counts as written,
// the typed texts and the progress window.
#include <QFileInfo>
#include <QProgressBar>

#include "tests/view/page/files/view_files_fixture.h"
#include "view/shared/progress_window.h"
#include "view/page/view_reports.h"

namespace orva::testing {
namespace {

class NotingWriters final : public ViewReportWriters {
 public:
  void SetLanguage(const IniFile* captionFile, const QString& code) override {
    EXPECT_NE(captionFile, nullptr);
    language = code;
  }
  bool SaveSingle(const TSPTankQItem& entry, const ViewReportRow& row, const QString& fileName,
                  const ReportItemNames& names, const QString& user, const QString& lightSource, bool pdf) override {
    singles.append(entry.name.text() + QLatin1Char('>') + fileName);
    memos.append(row.memo);
    lastNames = names;
    lastUser = user;
    lastLightSource = lightSource;
    lastPdf = pdf;
    if (writeFiles) writeFile(fileName, "%PDF");
    return succeed;
  }
  void SetMultiItem(const TSPTankQItem& entry, const MultiReportHeader& header, int slot) override {
    filledSlots.append(QStringLiteral("%1:%2").arg(slot).arg(entry.name.text()));
    lastUser = header.user;
    lastMemo = header.memo;
  }
  QString MultiFileName(const QString& chosen) const override { return chosen + QStringLiteral(".pdf"); }
  bool ExportMulti(const MultiReportHeader& header) override {
    exports.append(header.fileName);
    if (writeFiles) writeFile(MultiFileName(header.fileName), "%PDF");
    return succeed;
  }

  QString language;
  QStringList singles;
  QStringList memos;
  QStringList filledSlots;
  QStringList exports;
  ReportItemNames lastNames;
  QString lastUser;
  QString lastLightSource;
  QString lastMemo;
  bool lastPdf = false;
  bool succeed = true;
  bool writeFiles = true;
};

class ViewReportsTest : public ViewFilesFixture {
 protected:
  ViewReportsTest()
      : reports_(grid_, language_, prompts_, dialogs_,
                 [] { return ReportItemNames{"CCT", "LUX", "x", "y", "CRI"}; }) {
    reports_.SetWriters(&writers_);
  }
  NotingWriters writers_;
  ViewReports reports_;
};

TEST_F(ViewReportsTest, NineRowsForTheMultiReportAreRefusedBeforeAnyInputBox) {
  measureRows(9);
  for (int i = 0; i < 9; ++i) tick(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')));
  prompts_.answers = {QStringLiteral("user"), QStringLiteral("memo")};
  dialogs_.paths = {path(QStringLiteral("multi"))};
  reports_.SaveReports(true, true, true);
  EXPECT_EQ(prompts_.messages,
            QStringList{QStringLiteral("The maximum number for MultiSpectra Report is 8.")});
  EXPECT_EQ(prompts_.answers.size(), 2u) << "no input box was shown";
  EXPECT_TRUE(writers_.filledSlots.isEmpty());
  EXPECT_TRUE(writers_.exports.isEmpty());

  // Eight fill slots 0 to 7 of one document.
  table().SetState(QStringLiteral("0008"), false);
  dialogs_.paths = {path(QStringLiteral("multi"))};
  reports_.SaveReports(true, true, true);
  EXPECT_EQ(writers_.filledSlots.size(), 8);
  EXPECT_EQ(writers_.filledSlots.first(), QStringLiteral("0:0000"));
  EXPECT_EQ(writers_.filledSlots.last(), QStringLiteral("7:0007"));
  EXPECT_EQ(writers_.exports, QStringList{path(QStringLiteral("multi"))});
  EXPECT_EQ(writers_.lastUser, QStringLiteral("user"));
  EXPECT_EQ(writers_.lastMemo, QStringLiteral("memo"));
  EXPECT_EQ(prompts_.messages.last(), message("M_BIN_SAVE_DONE"));
}

TEST_F(ViewReportsTest, ThreeSingleReportsAreNumberedFromOneAndTheProgressReachesAHundred) {
  measureRows(3);
  for (const char* name : {"0000", "0001", "0002"}) tick(QLatin1String(name));
  setMemo(QStringLiteral("0001"), QStringLiteral("second"));
  prompts_.answers = {QStringLiteral("Zoë 灯"), QStringLiteral("Lampe ☀ №5")};
  dialogs_.paths = {path(QStringLiteral("lamp"))};
  reports_.SaveReports(true, true, false);

  EXPECT_EQ(dialogs_.filters, QStringList{QLatin1String(kReportFilter)});
  EXPECT_EQ(writers_.singles, (QStringList{"0000>" + path("lamp-001.pdf"), "0001>" + path("lamp-002.pdf"),
                                           "0002>" + path("lamp-003.pdf")}));
  EXPECT_EQ(writers_.memos[1], QStringLiteral("second"));
  EXPECT_EQ(queue_.Find(QStringLiteral("0001"))->memo.text(), QStringLiteral("second"));
  EXPECT_EQ(writers_.lastUser, QStringLiteral("Zoë 灯")) << "typed texts keep every character";
  EXPECT_EQ(writers_.lastLightSource, QStringLiteral("Lampe ☀ №5"));
  EXPECT_EQ(writers_.lastNames[4], QStringLiteral("CRI"));
  EXPECT_TRUE(writers_.lastPdf);
  EXPECT_EQ(writers_.language, QStringLiteral("ENG"));
  EXPECT_EQ(reports_.progressWindow().progress(), 100);
  EXPECT_FALSE(reports_.progressWindow().isVisible());
  EXPECT_EQ(reports_.progressWindow().windowTitle(), message("M_FORM_PROCESS"));
  EXPECT_EQ(prompts_.messages, QStringList{message("M_BIN_SAVE_DONE")});
}

TEST_F(ViewReportsTest, TheQuestionsBeforeTheRunAndTheInputBoxesAreTheLanguagesTexts) {
  struct Case {
    bool selectedOnly;
    const char* confirmation;
  };
  measureRows(1);
  for (const Case& c : {Case{true, "M_VIEW_SAVE_SELECTED_ITEMS"}, Case{false, "M_VIEW_SAVE_ALL_ITEMS"}}) {
    dialogs_.questions.clear();
    dialogs_.confirmations = {false};
    reports_.SaveReports(c.selectedOnly, true, false);
    EXPECT_EQ(dialogs_.questions, QStringList{message("M_CONFIRMATION") + '|' + message(c.confirmation)});
  }
  EXPECT_TRUE(dialogs_.filters.isEmpty());

  reports_.SaveReports(true, true, false);
  EXPECT_EQ(prompts_.messages, QStringList{message("M_VIEW_NO_DATA_SELECTED")});
  EXPECT_TRUE(dialogs_.filters.isEmpty());

  // One row: the chosen name and ".pdf", no number; cancelled input boxes give empty texts.
  dialogs_.paths = {path(QStringLiteral("one"))};
  reports_.SaveReports(false, false, false);
  EXPECT_EQ(writers_.singles, QStringList{"0000>" + path("one.pdf")});
  EXPECT_TRUE(writers_.lastUser.isEmpty());
  EXPECT_FALSE(writers_.lastPdf);
}

TEST_F(ViewReportsTest, AChosenNameEndingInPdfGetsItsNumberBeforeTheExtension) {
  measureRows(2);
  dialogs_.paths = {path(QStringLiteral("lamp.pdf"))};
  reports_.SaveReports(false, true, false);
  EXPECT_EQ(writers_.singles, (QStringList{"0000>" + path("lamp-001.pdf"), "0001>" + path("lamp-002.pdf")}));
}

TEST_F(ViewReportsTest, ADeclinedOverwriteSkipsItsRowButNotItsNumber) {
  measureRows(3);
  ASSERT_TRUE(writeFile(path(QStringLiteral("lamp-002.pdf")), "old"));
  dialogs_.confirmations = {true, false};
  dialogs_.paths = {path(QStringLiteral("lamp"))};
  reports_.SaveReports(false, true, false);
  EXPECT_EQ(writers_.singles, (QStringList{"0000>" + path("lamp-001.pdf"), "0002>" + path("lamp-003.pdf")}));
  EXPECT_EQ(readFile(path(QStringLiteral("lamp-002.pdf"))), QByteArray("old"));
  EXPECT_EQ(reports_.progressWindow().progress(), 66);

  // The same in a multi-spectrum run: slot 1 stays empty.
  ASSERT_TRUE(writeFile(path(QStringLiteral("multi.pdf")), "old"));
  dialogs_.confirmations = {true, true, false, true};
  dialogs_.paths = {path(QStringLiteral("multi"))};
  for (const char* name : {"0000", "0001", "0002"}) tick(QLatin1String(name));
  reports_.SaveReports(true, true, true);
  EXPECT_EQ(writers_.filledSlots, (QStringList{"0:0000", "2:0002"}));
  EXPECT_EQ(writers_.exports.size(), 1);

  // Every row declined: the old document stays.
  writers_.exports.clear();
  dialogs_.confirmations = {true, false, false, false};
  dialogs_.paths = {path(QStringLiteral("multi"))};
  reports_.SaveReports(true, true, true);
  EXPECT_TRUE(writers_.exports.isEmpty());
  EXPECT_EQ(readFile(path(QStringLiteral("multi.pdf"))), QByteArray("%PDF"));
}

TEST_F(ViewReportsTest, AReportCountsOnlyWhenItsWriterSucceededAndItsFileIsThere) {
  measureRows(2);
  struct Case {
    bool succeed;
    bool writeFiles;
  };
  for (const Case& c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.succeed);
    writers_.succeed = c.succeed;
    writers_.writeFiles = c.writeFiles;
    prompts_.messages.clear();
    const QString name = path(c.succeed ? QStringLiteral("missing") : QStringLiteral("refused"));
    EXPECT_EQ(reports_.BuildReports(false, true, false, name), 0);
    ASSERT_EQ(prompts_.messages.size(), 1);
    EXPECT_EQ(prompts_.messages[0], name + "-001.pdf\n" + name + "-002.pdf " + message("M_BIN_SAVE_FAIL"));
    prompts_.messages.clear();
    EXPECT_EQ(reports_.BuildReports(false, true, true, name + "-multi"), 0);
    EXPECT_EQ(prompts_.messages, QStringList{name + "-multi.pdf " + message("M_BIN_SAVE_FAIL")});
  }
}

TEST_F(ViewReportsTest, AnEmptyTableAsksNothing) {
  reports_.SaveReports(false, true, false);
  reports_.SaveReports(true, true, true);
  EXPECT_TRUE(dialogs_.questions.isEmpty());
  EXPECT_TRUE(dialogs_.filters.isEmpty());
  EXPECT_TRUE(prompts_.messages.isEmpty());
}

TEST(ProgressWindow, IsASmallGaugeOfPercent) {
  TForm2 window;
  EXPECT_EQ(window.size(), QSize(TForm2::kClientWidth, TForm2::kClientHeight));
  EXPECT_EQ(window.objectName(), QStringLiteral("Form2"));
  window.SetProgress(40);
  EXPECT_EQ(window.sGauge1->text(), QStringLiteral("40%"));
  window.SetProgress(140);
  EXPECT_EQ(window.progress(), 100);
  window.SetProgress(-3);
  EXPECT_EQ(window.progress(), 0);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
}

}  // namespace
}  // namespace orva::testing
