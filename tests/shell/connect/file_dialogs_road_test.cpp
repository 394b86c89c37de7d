// Every open and save dialog of every page, opened as the user opens it on the main window with a
// simulated meter, goes to a folder of files of several kinds and lists there the files it is for:
// Qt's own dialog, as the program shows it where the desktop offers none.
// The engine first: it names members "slots", which Qt's headers define away.
#include "app/periodic/chk_tank_q.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "binning/frame_bin.h"
#include "binning/frame_checker.h"
#include "connect_support.h"
#include "data/bins/bin_file_io.h"
#include "data/files/log_table_file.h"
#include "data/items/number_separators.h"
#include "data/queues/queue_entry.h"
#include "instrument/sim/sim_light_source.h"
#include "instrument/sim/sim_sensor_model.h"
#include "logging/frame_log.h"
#include "menu_choice.h"
#include "modal_answers.h"
#include "road_support.h"
#include "view/page/frm_view.h"
#include "view/tm30/frm_tm30.h"
#include "view/transm/fr_transm.h"

namespace orva::testing {
namespace {

// The search goes through every descendant of the page, so a button deep inside a frame is found
// by its object name alone. A widget of that name which is not a QToolButton does not count as
// found.
QToolButton& toolButton(const QWidget& page, const char* name) {
  auto* found = page.findChild<QToolButton*>(QLatin1String(name));
  if (!found) ADD_FAILURE() << "no " << name;
  return *found;
}

// The names the dialog's list shows of the folder it is in.
QStringList folderListed(const QFileDialog& dialog) {
  // An empty result means either that the dialog has no such list view or that the folder shows no
  // rows yet. The wait in listTheFolder() treats both alike and goes on polling.
  QStringList names;
  const auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
  if (!list) return names;
  // Rows are counted under the view's root index, which is the folder now open, and not under the
  // model's own root. The result therefore changes once the dialog has moved to another folder.
  const QModelIndex folder = list->rootIndex();
  for (int row = 0; row < list->model()->rowCount(folder); ++row)
    names << list->model()->index(row, 0, folder).data().toString();
  return names;
}

// Fails the test with the class of the window that came instead, then closes it. Without the close
// the window would stay open, and the click that opened it could not return to the test.
void closeTheWrongWindow(QWidget& modal, const char* wanted) {
  ADD_FAILURE() << "no " << wanted << " but " << modal.metaObject()->className();
  modal.close();
}

// The files of every kind a page reads or writes, and one of none.
const QStringList kFilesOfEveryKind = {QStringLiteral("log.xls"), QStringLiteral("report.pdf"),
                                  QStringLiteral("window.jpg"), QStringLiteral("notes.txt")};

// One parameter of the suite. The name becomes the end of the test's name, so it must be unique
// and hold only letters, digits or underscores. The order of the expected files is free, because
// the test sorts both lists before it compares them.
struct DialogRoad {
  const char* name;
  // What the user does until the dialog opens.
  std::function<void(class FileDialogRoads&)> open;
  // The folder's files the dialog lists; the others it must not.
  QStringList shown;
};

// The fixture connects a window, a road's lambda queues answers and makes the click, and the
// queued answer leaves what it saw in listed_ and opened_ for the test to compare. The members are
// public because the lambdas of the parameter table stand outside the class and use them directly.
class FileDialogRoads : public ConnectTest, public ::testing::WithParamInterface<DialogRoad> {
 public:
  // One of the brand's meters under a warm lamp, connected with Select All and Connect on the
  // window shown at 1280 x 720; the example bin set kept as the last one, which BIN loads.
  void SetUp() override {
    ConnectTest::SetUp();
    const QString resources = QDir::cleanPath(QStringLiteral(ORVA_FIXTURES_DIR "/../../resources"));
    // QFile::copy neither creates a missing folder nor overwrites an existing file, so the folder
    // is made first, and the copy succeeds only if no last set is there yet.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(LastBinSetPath()).path()));
    ASSERT_TRUE(QFile::copy(ExampleBinSetPath(resources), LastBinSetPath()));
    const SimMeterConfig config = brandMeter(1);
    // The meter is plugged and given its sensor and light before the form is made, so that it is
    // already there to be listed and has a lamp to measure at the first capture.
    meter_ = bridge_->plug(config);
    meter_->withOptics([&](SimOptics& optics) {
      optics.setSensor(SimModelSensorConfig(config));
      optics.setLight(SimPlanckianLamp(3000, 5));
    });
    form_ = makeListedForm();
    form_->resize(1280, 720);
    form_->show();
    tick(*form_->MultiCheck);
    click(*form_->btnConnect);
    // The roads rely on a connected meter, so SetUp stops here if connecting failed, before any
    // page is tried.
    ASSERT_EQ(form_->connectedState(), 1);
    // One byte is enough for these files, since the dialogs are judged by the names they list.
    // Only log.xls is opened by a road, and it gets real content below.
    for (const QString& name : kFilesOfEveryKind) ASSERT_TRUE(writeFile(folder_.filePath(name), "x"));
    // A log of one result, which the log page reads.
    std::vector<std::unique_ptr<TLogTankQItem>> entries;
    entries.push_back(NewQueueEntry<TLogTankQItem>());
    entries.back()->name = QStringLiteral("0001");
    entries.back()->timeText = QStringLiteral("2024/05/01_12:00:00");
    // This has to come after the loop above, which would otherwise put a single "x" in place of
    // the log. LogSaves loads this file and expects exactly one entry from it.
    ASSERT_TRUE(CreateLogFile(folder_.filePath(QStringLiteral("log.xls")), entries, 0,
                              NumberSeparatorsOf(QLocale::system())));
  }

  // The namespace is spelled out because this member hides the free function of the same name, and
  // an unqualified call would look no further than the member.
  void showPage(QWidget* page) { orva::testing::showPage(*form_, page); }
  // A question before the dialog, answered with OK.
  void okToTheQuestion() {
    // This only queues the answer. It has to be called before the click that raises the question,
    // and before listTheFolder() when the dialog follows the question.
    answers_.then([](QWidget& modal) {
      auto* box = qobject_cast<QMessageBox*>(&modal);
      // A message box without an OK button is treated like a window of another type: it is closed
      // and the test fails.
      if (!box || !box->button(QMessageBox::Ok)) return closeTheWrongWindow(modal, "question");
      click(*box->button(QMessageBox::Ok));
    });
  }
  // The next dialog: the user types the folder into the name and presses the dialog's button,
  // which goes there; then reads the list and cancels.
  void listTheFolder() {
    // Nothing happens to a dialog here yet: the handler is kept until the window opens, so a road
    // calls this before its last click.
    answers_.then([this](QWidget& modal) {
      auto* dialog = qobject_cast<QFileDialog*>(&modal);
      if (!dialog) return closeTheWrongWindow(modal, "file dialog");
      // Set before the parts of the dialog are looked up, so that "no dialog" is reported only
      // when none came, and a dialog lacking its parts gets its own message.
      opened_ = true;
      // These are the object names inside Qt's own dialog. A desktop's native dialog has no such
      // child widgets to find.
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
      if (!name || !buttons) return closeTheWrongWindow(modal, "file dialog with a name and buttons");
      // A line edit takes the keyboard focus only in an active window, so the dialog is activated
      // and waited for before the click into the name.
      QApplication::setActiveWindow(dialog);
      dialog->activateWindow();
      if (!QTest::qWaitForWindowActive(dialog)) ADD_FAILURE() << "the dialog is not active";
      QTest::mouseClick(name, Qt::LeftButton);
      QTest::keyClicks(name, folder_.path());
      // The button box holds Open or Save according to the accept mode, and button() returns null
      // for the one it does not have, so the mode decides which is pressed.
      const bool open = dialog->acceptMode() == QFileDialog::AcceptOpen;
      QTest::mouseClick(buttons->button(open ? QDialogButtonBox::Open : QDialogButtonBox::Save), Qt::LeftButton);
      // Qt reads the folder in the background, so the rows can come after the click has returned.
      // This waits up to 5 seconds for the first of them.
      EXPECT_TRUE(QTest::qWaitFor([&] { return !folderListed(*dialog).isEmpty(); }, 5000)) << "an empty list";
      // Whatever else the folder holds has come too by now.
      QTest::qWait(300);
      // The names are copied while the dialog is still open. Cancel then gives the page no file,
      // so the road ends without a load or a save.
      listed_ = folderListed(*dialog);
      QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
  }

  // The TM-30 page, which has no tab, shown on its own as a tab would show it, and with a capture.
  TfrmTM30& shownTm30Page() {
    TfrmTM30& page = *form_->frmTM30();
    page.resize(1000, 760);
    page.show();
    return page;
  }
  // The entry is checked here so that a failed capture is reported as such and not as a missing
  // dialog later. EXPECT is used because an ASSERT cannot stand in a function that returns a
  // value.
  TfrmTM30& capturedTm30Page() {
    TfrmTM30& page = shownTm30Page();
    click(toolButton(page, "sbtnCapture"));
    EXPECT_NE(page.currentEntry(), nullptr);
    return page;
  }

  std::unique_ptr<TForm1> form_;
  // Holds one handler for each modal window a road expects, in the order the windows open. Windows
  // nobody queued an answer for are counted in unexpected.
  ModalAnswers answers_;
  QTemporaryDir folder_;
  std::shared_ptr<SimMeter> meter_;
  // What the dialog listed in the folder.
  QStringList listed_;
  bool opened_ = false;
};

TEST_P(FileDialogRoads, ListTheFilesOfTheirKind) {
  const DialogRoad& road = GetParam();
  road.open(*this);
  // An ASSERT that fails inside a road leaves only its lambda, not this test. If that happens
  // before the dialog, opened_ is still false and the test stops here.
  ASSERT_TRUE(opened_) << "no dialog";
  listed_.sort();
  // The parameter is const, so a copy is sorted. For a dialog of all kinds both sides become
  // log.xls, notes.txt, report.pdf, window.jpg, whatever order the dialog showed.
  QStringList shown = road.shown;
  shown.sort();
  EXPECT_EQ(listed_, shown);
  // Catches a further window, such as an error box raised after the dialog was cancelled.
  EXPECT_EQ(answers_.unexpected, 0);
}

// The folder's file of that kind.
QStringList excelFiles() { return {QStringLiteral("log.xls")}; }

INSTANTIATE_TEST_SUITE_P(
    EveryPage, FileDialogRoads,
    ::testing::Values(
        DialogRoad{"ViewLoadsFiles",
                   [](FileDialogRoads& t) {
                     t.showPage(t.form_->fsVIEW);
                     t.listTheFolder();
                     chooseFromMenu(*t.form_->frmView()->sbtnLoadData, "loadF2");
                   },
                   excelFiles()},
        DialogRoad{"ViewLoadsManyRecordsFromOneFile",
                   [](FileDialogRoads& t) {
                     t.showPage(t.form_->fsVIEW);
                     t.listTheFolder();
                     chooseFromMenu(*t.form_->frmView()->sbtnLoadData, "miLoadMultiRecoeds");
                   },
                   excelFiles()},
        DialogRoad{"ViewLoadsSpectraOfAnyFile",
                   [](FileDialogRoads& t) {
                     t.showPage(t.form_->fsVIEW);
                     t.listTheFolder();
                     // The same button as in the two roads above, but this entry must list all
                     // four files, not just log.xls.
                     chooseFromMenu(*t.form_->frmView()->sbtnLoadData, "loadF4");
                   },
                   kFilesOfEveryKind},
        DialogRoad{"ViewSavesRecords",
                   [](FileDialogRoads& t) {
                     t.showPage(t.form_->fsVIEW);
                     // The capture gives the queue a record to save. It runs before any answer is
                     // queued, so a window it opened would not use up an answer meant for the
                     // save.
                     click(*t.form_->frmView()->sbtnCapture);
                     // One menu choice opens two windows, so two answers are queued in their
                     // order. Swapped, the dialog's handler would get the message box and fail.
                     t.okToTheQuestion();
                     t.listTheFolder();
                     chooseFromMenu(*t.form_->frmView()->sbtnSaveData, "miSaveAllData2Each");
                   },
                   excelFiles()},
        DialogRoad{"ViewSavesReports",
                   [](FileDialogRoads& t) {
                     t.showPage(t.form_->fsVIEW);
                     click(*t.form_->frmView()->sbtnCapture);
                     t.okToTheQuestion();
                     t.listTheFolder();
                     chooseFromMenu(*t.form_->frmView()->sbtnSaveData, "miSaveAllData2RepPDF");
                   },
                   {QStringLiteral("report.pdf")}},
        DialogRoad{"ViewSavesItsImage",
                   [](FileDialogRoads& t) {
                     t.showPage(t.form_->fsVIEW);
                     // The image needs neither a capture nor a question, so a single answer is
                     // queued.
                     t.listTheFolder();
                     chooseFromMenu(*t.form_->frmView()->sbtnSaveData, "miSaveImage");
                   },
                   {QStringLiteral("window.jpg")}},
        DialogRoad{"LogLoads",
                   [](FileDialogRoads& t) {
                     t.showPage(t.form_->fsLOG);
                     t.listTheFolder();
                     click(toolButton(*t.form_->frameLog(), "tbtnLoadLog"));
                   },
                   excelFiles()},
        DialogRoad{"LogSaves",
                   [](FileDialogRoads& t) {
                     t.showPage(t.form_->fsLOG);
                     // This answer picks a file in the load dialog and leaves opened_ false. Only
                     // the later save dialog, answered by listTheFolder(), can satisfy the test.
                     t.answers_.then(openFile(t.folder_.filePath(QStringLiteral("log.xls"))));
                     click(toolButton(*t.form_->frameLog(), "tbtnLoadLog"));
                     ASSERT_EQ(t.form_->frameLog()->logQueue().Entries().size(), 1u);
                     t.listTheFolder();
                     chooseFromMenu(toolButton(*t.form_->frameLog(), "tbtnSaveLog"), "miLogNoSpecSave");
                   },
                   excelFiles()},
        DialogRoad{"LogWritesItsRunToAFile",
                   [](FileDialogRoads& t) {
                     t.showPage(t.form_->fsLOG);
                     // The box is ticked before the run is started, because with it on the start
                     // asks the question and then for a file.
                     tick(*t.form_->frameLog()->findChild<QCheckBox*>(QStringLiteral("sSaveDataInst")));
                     t.okToTheQuestion();  // "Assign a location to create a temporary file."
                     t.listTheFolder();
                     click(toolButton(*t.form_->frameLog(), "tbtnLogGo"));
                   },
                   excelFiles()},
        DialogRoad{"BinLoadsASet",
                   [](FileDialogRoads& t) {
                     t.showPage(t.form_->fsBIN);
                     t.listTheFolder();
                     chooseFromMenu(toolButton(*t.form_->fsBIN, "sbtnLoadBinFile"), "miBinLoadBin");
                   },
                   excelFiles()},
        DialogRoad{"BinLoadsAMeasurement",
                   [](FileDialogRoads& t) {
                     t.showPage(t.form_->fsBIN);
                     t.listTheFolder();
                     chooseFromMenu(toolButton(*t.form_->fsBIN, "sbtnLoadBinFile"), "miBinLoadMK");
                   },
                   excelFiles()},
        DialogRoad{"BinSavesTheSetOfItsEditor",
                   [](FileDialogRoads& t) {
                     t.showPage(t.form_->fsBIN);
                     t.listTheFolder();
                     chooseFromMenu(toolButton(*t.form_->fsBIN, "tbtnBinSaveData"), "miBinSaveData");
                   },
                   excelFiles()},
        DialogRoad{"BinSavesItsImage",
                   [](FileDialogRoads& t) {
                     t.showPage(t.form_->fsBIN);
                     t.listTheFolder();
                     chooseFromMenu(toolButton(*t.form_->fsBIN, "tbtnBinSaveData"), "miBinSaveImage");
                   },
                   {QStringLiteral("window.jpg")}},
        DialogRoad{"CheckerSaves",
                   [](FileDialogRoads& t) {
                     t.showPage(t.form_->fsCHECKER);
                     t.listTheFolder();
                     click(toolButton(*t.form_->fsCHECKER, "sbtnSaveChk"));
                   },
                   excelFiles()},
        DialogRoad{"TransmittanceLoadsAnyFile",
                   [](FileDialogRoads& t) {
                     t.showPage(t.form_->fsTRANSMIT);
                     t.listTheFolder();
                     click(toolButton(*t.form_->frTransm(), "sbtnLoadData"));
                   },
                   kFilesOfEveryKind},
        DialogRoad{"TransmittanceSaves",
                   [](FileDialogRoads& t) {
                     t.showPage(t.form_->fsTRANSMIT);
                     TfrTransm& page = *t.form_->frTransm();
                     click(toolButton(page, "tbtnTemplate"));
                     click(toolButton(page, "tbtnInspection"));
                     // Both readings must have given a result before the save is tried. Otherwise
                     // the road ends here, with no dialog opened.
                     ASSERT_TRUE(page.computed());
                     t.listTheFolder();
                     click(toolButton(page, "tbtnTranSave"));
                   },
                   excelFiles()},
        DialogRoad{"Tm30LoadsAnyFile",
                   [](FileDialogRoads& t) {
                     t.listTheFolder();
                     click(toolButton(t.shownTm30Page(), "sbtnLoadData"));
                   },
                   kFilesOfEveryKind},
        DialogRoad{"Tm30SavesDataAsAnyFileAtFirst",
                   [](FileDialogRoads& t) {
                     // The capture comes before the answer is queued, so the answer is still there
                     // for the save dialog.
                     TfrmTM30& page = t.capturedTm30Page();
                     t.listTheFolder();
                     chooseFromMenu(toolButton(page, "sbtnSaveChk"), "tbtnTranSave");
                   },
                   kFilesOfEveryKind},
        DialogRoad{"Tm30SavesReports",
                   [](FileDialogRoads& t) {
                     TfrmTM30& page = t.capturedTm30Page();
                     t.listTheFolder();
                     // The same button as in the road above, but this entry narrows the list from
                     // all four files to the PDF.
                     chooseFromMenu(toolButton(page, "sbtnSaveChk"), "miLogSaveReport");
                   },
                   {QStringLiteral("report.pdf")}}),
    [](const ::testing::TestParamInfo<DialogRoad>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orva::testing
