// The measurement view's multi-spectrum report on the main window with a simulated meter: the
// file the overwrite question names is the file written, whatever the chosen name's case or
// points, and the message after the run says whether it was written.
#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTemporaryDir>
#include <ostream>
#include <string>
#include <string_view>

#include "connect_support.h"
#include "instrument/sim/sim_light_source.h"
#include "menu_choice.h"
#include "tests/view/page/files/scripted_view_file_dialogs.h"
#include "view/page/frm_view.h"
#include "view/record_table/frm_sp_data.h"
#include "view/record_table/sp_exp_fields.h"

namespace orva::testing {
namespace {

constexpr char kUsersFile[] = "the user's own file";

struct NameCase {
  const char* label;
  const char* chosen;
  // A file of the user's that is there before the run; none when empty.
  const char* existing;
  // The answer to the overwrite question, when one is asked.
  bool replace;
  // The file asked about; none when no question is due.
  const char* asked;
  // The report's document; none when nothing is written.
  const char* written;
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << c.label; }

class MultiReportNames : public ConnectTest, public ::testing::WithParamInterface<NameCase> {
 protected:
  void SetUp() override {
    ConnectTest::SetUp();
    setup_.viewFileDialogs = &files_;
    const SimMeterConfig config = brandMeter(1);
    auto meter = bridge_->plug(config);
    meter->withOptics([&](SimOptics& optics) {
      optics.setSensor(SimModelSensorConfig(config));
      optics.setLight(SimPlanckianLamp(3000, 5));
    });
    form_ = makeListedForm();
    form_->resize(1280, 720);
    form_->show();
    QTest::mouseClick(form_->MultiCheck, Qt::LeftButton, {}, QPoint(8, form_->MultiCheck->height() / 2));
    QTest::mouseClick(form_->btnConnect, Qt::LeftButton);
    ASSERT_EQ(form_->connectedState(), 1);
    clickTab(*form_->pcMain->tabBar(), form_->pcMain->indexOf(form_->fsVIEW));
    TfrmView& view = *form_->frmView();
    QTest::mouseClick(view.sbtnCapture, Qt::LeftButton);
    ASSERT_EQ(view.queue().Entries().size(), 1u);
    // The record ticked with a click on its box.
    QTableView& grid = *view.frmSpData1->dbgTank;
    const QModelIndex box = grid.model()->index(0, kSpExpStateField);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(box).center());
  }
  void TearDown() override { form_->hide(); }

  QString text(const char* key) const { return form_->GetMsg(QLatin1String(key), form_->languageCode()); }
  QString inFolder(const char* name) const { return QDir(folder_.path()).filePath(QLatin1String(name)); }

  ScriptedViewFileDialogs files_;
  std::unique_ptr<TForm1> form_;
  QTemporaryDir folder_;
};

TEST_P(MultiReportNames, TheFileAskedAboutIsTheFileWrittenAndTheMessageSaysSo) {
  const NameCase& c = GetParam();
  if (*c.existing) {
    ASSERT_TRUE(writeFile(inFolder(c.existing), kUsersFile));
  }
  files_.paths = {inFolder(c.chosen)};
  // The run's confirmation, then the overwrite question.
  files_.confirmations = {true, c.replace};
  boxes_.answers = {QStringLiteral("tester"), QStringLiteral("greenhouse")};
  boxes_.messages.clear();
  chooseFromMenu(*form_->frmView()->sbtnSaveData, "miSaveSelDataToOrva");

  const QString question = text("M_WARNING") + QLatin1Char('|') + text("M_BIN_SAVE_OVERWRITE");
  QStringList asked;
  for (const QString& q : files_.questions)
    if (q.startsWith(question)) asked << q.mid(question.size());
  EXPECT_EQ(asked, *c.asked ? QStringList{inFolder(c.asked) + QLatin1Char('?')} : QStringList{});

  QStringList pdfs;
  for (const QFileInfo& file : QDir(folder_.path()).entryInfoList(QDir::Files))
    if (readFile(file.filePath()).startsWith("%PDF-")) pdfs << file.fileName();
  EXPECT_EQ(pdfs, *c.written ? QStringList{QLatin1String(c.written)} : QStringList{});
  if (*c.existing && c.existing != std::string_view(c.written)) {
    EXPECT_EQ(readFile(inFolder(c.existing)), QByteArray(kUsersFile)) << "the user's file stays";
  }
  EXPECT_EQ(boxes_.messages, *c.written ? QStringList{text("M_BIN_SAVE_DONE")} : QStringList{});
}

INSTANTIATE_TEST_SUITE_P(
    Names, MultiReportNames,
    ::testing::Values(NameCase{"Bare", "lamp", "", true, "", "lamp.pdf"},
                      NameCase{"WithItsExtension", "lamp.pdf", "", true, "", "lamp.pdf"},
                      NameCase{"ReplacedAfterOk", "lamp", "lamp.pdf", true, "lamp.pdf", "lamp.pdf"},
                      NameCase{"KeptAfterCancel", "lamp.pdf", "lamp.pdf", false, "lamp.pdf", ""},
                      // ".pdf" counts only as typed: the capital one gets the extension added.
                      NameCase{"CapitalExtensionReplaced", "upper.PDF", "upper.PDF.pdf", true, "upper.PDF.pdf",
                               "upper.PDF.pdf"},
                      NameCase{"CapitalExtensionKept", "upper.PDF", "upper.PDF.pdf", false, "upper.PDF.pdf", ""},
                      // ".pdf" anywhere in the name: the name is used as it is.
                      NameCase{"InnerExtensionReplaced", "old.pdf.bak", "old.pdf.bak", true, "old.pdf.bak",
                               "old.pdf.bak"},
                      NameCase{"InnerExtensionKept", "old.pdf.bak", "old.pdf.bak", false, "old.pdf.bak", ""}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace orva::testing
