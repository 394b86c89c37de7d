// The LOG, BIN, CHECKER, TRANSMIT and TM-30 pages as a user works them on the main window with a
// simulated meter: clicks on the widgets, keys typed into the boxes (Qt hands an editable combo
// box's keys to the box), the real modal boxes and dialogs answered with a click. A short log of
// a quantity chosen with the quantity list, the limit of 10000 results over a day at 1 s and over
// 60 days in automatic mode, the chart's typed Y limits, typed numbers taken as typed, the
// binning of a point in no bin, a capture refused while the checker's terms are unlocked, the
// TM-30 report's two documents replaced only after an OK, and the one report-information dialog
// of the TM-30 and log reports.
// The engine first: it names members "slots", which Qt's headers define away.
#include "app/periodic/chk_tank_q.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "binning/frame_bin.h"
#include "binning/frame_checker.h"
#include "connect_support.h"
#include "data/bins/bin_file_io.h"
#include "instrument/sim/sim_light_source.h"
#include "instrument/sim/sim_sensor_model.h"
#include "logging/frame_log.h"
#include "menu_choice.h"
#include "modal_answers.h"
#include "reports/log_report_form.h"
#include "reports/report_information_dialog.h"
#include "road_support.h"
#include "tests/reports/pages/report_entry_fixture.h"
#include "typed_box.h"
#include "view/tm30/frm_tm30.h"

namespace orva::testing {
namespace {

void typeInto(QComboBox& box, const QString& text) { typeIntoBox(box, text); }

// Steps the box's selection with the arrow key, as the user does to pick a unit.
void stepDown(QComboBox& box, int steps) {
  for (int i = 0; i < steps; ++i) QTest::keyClick(&box, Qt::Key_Down);
}

void clickListItem(QListWidget& list, const QString& text) {
  const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << text.toStdString();
  list.scrollToItem(found.front());
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found.front()).center());
}

class PageRoads : public ConnectTest {
 protected:
  // One of the brand's meters, dark while it is connected (its dark frame then sees no light),
  // on the main window shown at 1280 x 720 and connected with Select All and Connect.
  std::unique_ptr<TForm1> connectedForm() {
    const SimMeterConfig config = brandMeter(1);
    meter_ = bridge_->plug(config);
    meter_->withOptics([&](SimOptics& optics) { optics.setSensor(SimModelSensorConfig(config)); });
    auto form = makeListedForm();
    // The report-information dialog, handed over as the program entry hands its own.
    form->SetReportInformation(&information_);
    form->resize(1280, 720);
    form->show();
    tick(*form->MultiCheck);
    click(*form->btnConnect);
    EXPECT_EQ(form->connectedState(), 1);
    return form;
  }
  void light(const SimLightSource& source) {
    meter_->withOptics([&](SimOptics& optics) { optics.setLight(source); });
  }
  // The TM-30 page, which has no tab, shown on its own as a tab would show it.
  static TfrmTM30& shownTm30Page(TForm1& form) {
    TfrmTM30& page = *form.frmTM30();
    page.resize(1000, 760);
    page.show();
    return page;
  }
  // The example set as the last set, which the BIN page loads at start.
  static void keepExampleSet() {
    const QString resources = QDir::cleanPath(QStringLiteral(ORVA_FIXTURES_DIR "/../../resources"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(LastBinSetPath()).path()));
    ASSERT_TRUE(QFile::copy(ExampleBinSetPath(resources), LastBinSetPath()));
  }

  TfmReportInfomation information_;
  ModalAnswers answers_;
  std::shared_ptr<SimMeter> meter_;
};

TEST_F(PageRoads, AShortLogRecordsTheQuantityChosenWithTheQuantityList) {
  auto form = connectedForm();
  light(SimPlanckianLamp(3000, 5));
  showPage(*form, form->fsLOG);
  TframeLog& log = *form->frameLog();

  // The quantity list: LUX into the first slot, committed.
  answers_.then([](QWidget& dialog) {
    clickListItem(widget<QListWidget>(dialog, "slbAll"), QStringLiteral("  LUX"));
    QListWidget& chosen = widget<QListWidget>(dialog, "slbBasic");
    QTest::mouseClick(chosen.viewport(), Qt::LeftButton, {}, chosen.visualItemRect(chosen.item(0)).center());
    click(widget<QToolButton>(dialog, "ssbRight"));
    click(widget<QToolButton>(dialog, "tbCommit"));
  });
  click(widget<QToolButton>(log, "ssbLOGlist"));
  EXPECT_EQ(answers_.unexpected, 0);
  ASSERT_EQ(widget<QLabel>(log, "lLogV1").text(), QStringLiteral("LUX"));
  EXPECT_EQ(storedSetting(QStringLiteral("LOG_INFO"), QStringLiteral("COLUMN1")), QStringLiteral("LUX"));

  // Three results half a second apart (the run takes that long: the page's engine keeps time).
  click(widget<QToolButton>(log, "tbtnLogManual"));
  QTest::keyClick(&widget<QComboBox>(log, "cbLogunit"), Qt::Key_Up);
  ASSERT_EQ(widget<QComboBox>(log, "cbLogunit").currentText(), QStringLiteral(" ms"));
  click(widget<QRadioButton>(log, "srbCount"));
  typeInto(widget<QComboBox>(log, "cbCount"), QStringLiteral("3"));
  EXPECT_EQ(widget<QLabel>(log, "lblTotalCounts").text(), QStringLiteral("3"));
  EXPECT_EQ(widget<QLabel>(log, "lblTotaltime").text(), QStringLiteral("00:00:01"));
  click(widget<QToolButton>(log, "tbtnLogGo"));
  ASSERT_EQ(log.logRunning, 1);
  EXPECT_EQ(log.scheduler().repeatCount, 3u);
  EXPECT_EQ(log.scheduler().intervalMs, 500u);
  ASSERT_TRUE(QTest::qWaitFor([&] { return log.finished(); }, 60000));

  EXPECT_EQ(log.dataset().RowCount(), 3);
  const TrendSeries* lux = log.chartManager().FindSeries(QStringLiteral("LUX"));
  ASSERT_NE(lux, nullptr);
  ASSERT_EQ(lux->Points().size(), 3u);
  for (const QPointF& point : lux->Points()) EXPECT_GT(point.y(), 1) << "the lamp's illuminance";
  EXPECT_TRUE(lux->active) << "quantity 1 is on the shown panel";
  EXPECT_EQ(log.chartManager().FindSeries(QStringLiteral("x")), nullptr) << "LUX took x's place";
  ASSERT_FALSE(answers_.boxes.isEmpty());
  EXPECT_TRUE(answers_.boxes.back().endsWith(form->GetMsg(QStringLiteral("M_LOG_RECORD_IS_STOP"), form->languageCode())));
}

TEST_F(PageRoads, TheLogPageOpensWithOneChoiceOfEachPairShown) {
  auto form = connectedForm();
  showPage(*form, form->fsLOG);
  const TframeLog& log = *form->frameLog();
  const auto checked = [&](const char* name) { return widget<QRadioButton>(log, name).isChecked(); };
  EXPECT_TRUE(checked("srbPeriod")) << "the page starts in timer mode";
  EXPECT_FALSE(checked("srbCount"));
  EXPECT_TRUE(checked("srbFIT")) << "and fits the chart to its data";
  EXPECT_FALSE(checked("srbABS"));
  EXPECT_TRUE(widget<QWidget>(log, "spLogMode0").isVisible()) << "the timer mode's total time is what is shown";
}

TEST_F(PageRoads, TheChartsFixedYLimitsTakeATypedValueWithEnter) {
  auto form = connectedForm();
  showPage(*form, form->fsLOG);
  TframeLog& log = *form->frameLog();
  click(widget<QRadioButton>(log, "srbABS"));
  typeInto(widget<QComboBox>(log, "cbLogtmMaxValue"), QStringLiteral("37"));
  EXPECT_EQ(log.chart().LeftAxis().maximum, 37);
  // A minimum above the maximum is refused and the box shows the one it had.
  typeInto(widget<QComboBox>(log, "cbLogtmMinValue"), QStringLiteral("40"));
  ASSERT_EQ(answers_.boxes.size(), 1);
  EXPECT_TRUE(answers_.boxes.back().endsWith(form->GetMsg(QStringLiteral("M_CHK_MIN_MUST_LESS_MAX"), form->languageCode())));
  EXPECT_EQ(widget<QComboBox>(log, "cbLogtmMinValue").currentText(), QStringLiteral("0"));
  typeInto(widget<QComboBox>(log, "cbLogtmMinValue"), QStringLiteral("5"));
  EXPECT_EQ(log.chart().LeftAxis().minimum, 5);
  EXPECT_EQ(log.chart().LeftAxis().maximum, 37);
}

// A number that begins longer ones in the box's list is taken as typed: the count as the count,
// a time too short for the meter refused rather than made into a listed one. What is typed never
// joins the box's list, where it could later be picked past the page's checks.
struct TypedNumber {
  const char* name;
  QWidget* TForm1::*page;
  const char* choice;
  const char* box;
  const char* typed;
  const char* shown;
  bool refused;
};

class TypedNumbers : public PageRoads, public ::testing::WithParamInterface<TypedNumber> {};

TEST_P(TypedNumbers, AreTakenAsTyped) {
  const TypedNumber& given = GetParam();
  auto form = connectedForm();
  showPage(*form, (*form).*given.page);
  QWidget& page = *form->pcMain->currentWidget();
  click(widget<QAbstractButton>(page, given.choice));
  boxes_.messages.clear();
  QComboBox& box = widget<QComboBox>(page, given.box);
  const int listed = box.count();
  typeInto(box, QString::fromLatin1(given.typed));
  EXPECT_EQ(box.currentText(), QString::fromLatin1(given.shown));
  EXPECT_EQ(boxes_.messages.size() + answers_.boxes.size(), given.refused ? 1 : 0);
  EXPECT_EQ(box.count(), listed);
  EXPECT_EQ(box.findText(QString::fromLatin1(given.typed)), -1) << "the typed text was listed";
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, TypedNumbers,
    ::testing::Values(
        // The list holds 10, 20, 30, 50, ...
        TypedNumber{"LogCount", &TForm1::fsLOG, "srbCount", "cbCount", "5", "5", false},
        // The brand's meters count exposure in microseconds, from 300 us; the list holds 500 us.
        TypedNumber{"BinExposure", &TForm1::fsBIN, "tbtnBinManual", "cbBinExpTime", "5", "1000 us", true},
        TypedNumber{"CheckerExposure", &TForm1::fsCHECKER, "tbtnChkManual", "cbChkExpTime", "5", "1000 us", true},
        TypedNumber{"TransmitExposure", &TForm1::fsTRANSMIT, "tbtnTranManual", "cbChkExpTime", "5", "1000 us", true},
        // The half widths 1, 5, 10, 20 and 50.
        TypedNumber{"TransmitWidth", &TForm1::fsTRANSMIT, "srbDynamic_move", "cbwid", "7", "7", false},
        TypedNumber{"TransmitWidthTooWide", &TForm1::fsTRANSMIT, "srbDynamic_move", "cbwid", "500", "1", true}),
    [](const ::testing::TestParamInfo<TypedNumber>& info) { return std::string(info.param.name); });

// A run over more than 10000 results: the interval grows in the unit shown, and the engine is
// given what the page shows.
struct LongRun {
  const char* name;
  const char* exposureButton;
  const char* total;
  const char* interval;
  const char* unit;
  std::uint32_t intervalMs;
  const char* totalTime;
};

class LongLogRuns : public PageRoads, public ::testing::WithParamInterface<LongRun> {};

TEST_P(LongLogRuns, TheIntervalTheCountAndTheEngineAgree) {
  const LongRun& run = GetParam();
  auto form = connectedForm();
  showPage(*form, form->fsLOG);
  TframeLog& log = *form->frameLog();
  click(widget<QToolButton>(log, run.exposureButton));
  QComboBox& unit = widget<QComboBox>(log, "cbLogunit");
  stepDown(widget<QComboBox>(log, "cbLogTotalUnit"), 2);
  ASSERT_EQ(widget<QComboBox>(log, "cbLogTotalUnit").currentText(), QStringLiteral(" day"));
  QComboBox& total = widget<QComboBox>(log, "cbLogTotalValue");
  if (total.currentText() != QLatin1String(run.total)) typeInto(total, QString::fromLatin1(run.total));

  EXPECT_EQ(widget<QComboBox>(log, "cbLogInterval").currentText(), QString::fromLatin1(run.interval));
  EXPECT_EQ(unit.currentText(), QString::fromLatin1(run.unit));
  EXPECT_EQ(widget<QLabel>(log, "lblInterval").text(),
            QString::fromLatin1(run.interval) + u' ' + QString::fromLatin1(run.unit));
  EXPECT_EQ(widget<QLabel>(log, "lblTotalCounts").text(), QStringLiteral("9600"));
  EXPECT_EQ(widget<QLabel>(log, "lblTotaltime").text(), QString::fromLatin1(run.totalTime));

  click(widget<QToolButton>(log, "tbtnLogGo"));
  ASSERT_EQ(log.logRunning, 1);
  EXPECT_EQ(log.scheduler().intervalMs, run.intervalMs);
  EXPECT_EQ(log.scheduler().repeatCount, 9600u);
  click(widget<QToolButton>(log, "tbtnLogStop"));
  EXPECT_EQ(log.logRunning, 0);
  EXPECT_EQ(answers_.unexpected, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, LongLogRuns,
    ::testing::Values(
        // Manual exposure starts at 1 sec, automatic exposure at 1 min.
        LongRun{"OneDayAtOneSecond", "tbtnLogManual", "1", "9", " sec", 9000, "23:59:51"},
        LongRun{"SixtyDaysAutomatic", "tbtnLogAuto", "60", "9", " min", 540000, "59 day 23:51:00"}),
    [](const ::testing::TestParamInfo<LongRun>& info) { return std::string(info.param.name); });

TEST_F(PageRoads, ThePointOfALampInNoBinIsSaidToBeInNone) {
  keepExampleSet();
  auto form = connectedForm();
  showPage(*form, form->fsBIN);
  TframeBin& bin = *form->frameBin();
  ASSERT_EQ(bin.cie1931()->binManager().bins().size(), 8u) << "the last set";
  QLabel& names = widget<QLabel>(bin, "slblBinName");

  light(SimPlanckianLamp(3000, 5));
  click(widget<QToolButton>(bin, "sbtnBinCapture"));
  EXPECT_EQ(names.text(), QStringLiteral("BIN: 3000K"));
  light(SimPlanckianLamp(10000, 5));
  click(widget<QToolButton>(bin, "sbtnBinCapture"));
  EXPECT_EQ(names.text(), form->GetMsg(QStringLiteral("M_BIN_GET_NOTHING"), form->languageCode()));
  EXPECT_EQ(bin.cie1931()->points().size(), 1u) << "the point of the latest capture";
  EXPECT_NE(widget<QLabel>(bin, "slSDCM").text(), QStringLiteral("0")) << "an ellipse step all the same";
}

TEST_F(PageRoads, TheBinPagesHiddenImportWritesTheSetIntoTheMeterThatClassifies) {
  keepExampleSet();
  const std::shared_ptr<SimMeter> classifying = bridge_->plug(modelMeter("TZ840B", 2));
  auto form = connectedForm();
  showPage(*form, form->fsBIN);
  TframeBin& bin = *form->frameBin();
  QToolButton& import = widget<QToolButton>(bin, "sbtnLoadBinDevice");
  ASSERT_TRUE(import.isHidden());
  import.show();
  boxes_.messages.clear();
  click(import);
  EXPECT_EQ(boxes_.messages, QStringList{form->GetMsg(QStringLiteral("M_BIN_ONLY_TZ840B"), form->languageCode())});
  EXPECT_EQ(meter_->storedFile(4, "LoadBIN.xls"), std::nullopt);

  // The device list shows only the brand's meters; the model that classifies is handed to the
  // page as the list would hand it.
  std::shared_ptr<DeviceContext> model;
  for (const auto& device : DevMgrSnapshot())
    if (DeviceTextView(device->modelName.get()) == "TZ840B") model = device;
  ASSERT_NE(model, nullptr);
  bin.SetDevice(model, 1, 0);
  boxes_.messages.clear();
  click(import);
  EXPECT_EQ(boxes_.messages,
            QStringList{form->GetMsg(QStringLiteral("M_FRBIN_LOAD_DEVICE_SUCCESS"), form->languageCode())});
  const std::optional<SimFileBytes> stored = classifying->storedFile(4, "LoadBIN.xls");
  ASSERT_TRUE(stored.has_value());
  QFile written(LastBinSetPath());
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(stored->data()), static_cast<qsizetype>(stored->size())),
            written.readAll());
}

TEST_F(PageRoads, TheCheckerTakesNoCaptureWhileItsTermsAreUnlocked) {
  auto form = connectedForm();
  light(SimPlanckianLamp(3000, 5));
  showPage(*form, form->fsCHECKER);
  TframeChecker& checker = *form->frameChecker();
  QToolButton& capture = widget<QToolButton>(checker, "sbtnChkCapture");
  QToolButton& lock = widget<QToolButton>(checker, "sbtnChkLock");

  click(lock);
  ASSERT_FALSE(checker.locked());
  boxes_.messages.clear();
  click(capture);
  EXPECT_EQ(boxes_.messages, QStringList{form->GetMsg(QStringLiteral("M_CHK_CLICK_TERM_LOCK"), form->languageCode())});
  EXPECT_TRUE(checker.queue().Entries().empty());

  click(lock);
  ASSERT_TRUE(checker.locked());
  click(capture);
  ASSERT_EQ(checker.queue().Entries().size(), 1u);
  EXPECT_NEAR(checker.lastEntry()->result->cct, 3000, 60);
  EXPECT_EQ(widget<QLabel>(checker, "lbChkResult").text(), QStringLiteral("F A I L")) << "CCT above its maximum of 1";
}

// The TM-30 page's exposure box takes a typed time as typed and keeps its list.
TEST_F(PageRoads, TheTm30PagesTypedExposureJoinsNoList) {
  auto form = connectedForm();
  TfrmTM30& page = shownTm30Page(*form);
  click(widget<QToolButton>(page, "sbtnManual"));
  QComboBox& box = widget<QComboBox>(page, "cbExpTime");
  const int listed = box.count();
  typeInto(box, QStringLiteral("2500"));
  EXPECT_EQ(box.currentText(), QStringLiteral("2500"));
  EXPECT_EQ(box.count(), listed);
  EXPECT_EQ(box.findText(QStringLiteral("2500")), -1);
}

// A modal window other than the one a step waits for fails the test and is closed unanswered.
void closeUnexpected(QWidget& modal, const char* wanted) {
  ADD_FAILURE() << "no " << wanted << " but " << modal.metaObject()->className();
  if (auto* dialog = qobject_cast<QDialog*>(&modal))
    dialog->reject();
  else
    modal.close();
}

// The save dialog answered as the user does: a click into the name, the name typed, then Save.
// Without the focus in its name the dialog selects the folders of a path as they are typed, and
// its button then opens a folder instead of saving.
std::function<void(QWidget&)> saveAs(const QString& path) {
  return [path](QWidget& modal) {
    auto* dialog = qobject_cast<QFileDialog*>(&modal);
    if (!dialog) return closeUnexpected(modal, "save dialog");
    QLineEdit& name = widget<QLineEdit>(*dialog, "fileNameEdit");
    QApplication::setActiveWindow(dialog);
    dialog->activateWindow();
    if (!QTest::qWaitForWindowActive(dialog)) ADD_FAILURE() << "the dialog is not active";
    QTest::mouseClick(&name, Qt::LeftButton);
    QTest::keyClicks(&name, path);
    click(*widget<QDialogButtonBox>(*dialog, "buttonBox").button(QDialogButtonBox::Save));
  };
}

// The question box read into `asked` and answered with `button`.
std::function<void(QWidget&)> answer(QMessageBox::StandardButton button, QStringList& asked) {
  return [button, &asked](QWidget& modal) {
    auto* box = qobject_cast<QMessageBox*>(&modal);
    if (!box || !box->button(button)) return closeUnexpected(modal, "question");
    asked << box->windowTitle() + QLatin1Char('|') + box->text();
    click(*box->button(button));
  };
}

// The report writes "<name>_p1.pdf" and "<name>_p2.pdf": each already there is asked about, and a
// Cancel to either leaves both as they were and shows nothing.
TEST_F(PageRoads, TheTm30ReportReplacesItsDocumentsOnlyAfterAnOkForEach) {
  auto form = connectedForm();
  light(SimPlanckianLamp(3000, 5));
  TfrmTM30& page = shownTm30Page(*form);
  click(widget<QToolButton>(page, "sbtnCapture"));
  ASSERT_NE(page.currentEntry(), nullptr);
  QToolButton& save = widget<QToolButton>(page, "sbtnSaveChk");
  const auto text = [&](const char* key) { return form->GetMsg(QLatin1String(key), form->languageCode()); };
  const auto question = [&](const QString& path) {
    return text("M_WARNING") + QLatin1Char('|') + text("M_BIN_SAVE_OVERWRITE") + path + QLatin1Char('?');
  };
  QTemporaryDir out;
  const QString name = out.filePath(QStringLiteral("lamp"));
  const QString first = name + QStringLiteral("_p1.pdf");
  const QString second = name + QStringLiteral("_p2.pdf");
  ASSERT_TRUE(writeFile(first, "the user's own file"));
  answers_.boxes.clear();
  QStringList asked;

  answers_.then(saveAs(name));
  answers_.then(answer(QMessageBox::Cancel, asked));
  chooseFromMenu(save, "miLogSaveReport");
  EXPECT_EQ(asked, QStringList{question(first)});
  EXPECT_EQ(readFile(first), QByteArray("the user's own file"));
  EXPECT_FALSE(QFile::exists(second));
  EXPECT_TRUE(answers_.boxes.isEmpty()) << answers_.boxes.join(u',').toStdString();
  EXPECT_EQ(answers_.unexpected, 0) << "no information dialog";

  asked.clear();
  answers_.then(saveAs(name));
  answers_.then(answer(QMessageBox::Ok, asked));
  answers_.then([](QWidget& information) {
    auto* ok = information.findChild<QPushButton*>(QStringLiteral("sButton1"));
    if (!ok) return closeUnexpected(information, "information dialog");
    click(*ok);
  });
  chooseFromMenu(save, "miLogSaveReport");
  EXPECT_EQ(asked, QStringList{question(first)}) << "the second page's document is new";
  ASSERT_EQ(answers_.boxes.size(), 1);
  EXPECT_TRUE(answers_.boxes.front().endsWith(text("M_BIN_SAVE_DONE")));
  EXPECT_FALSE(CheckedPdfPage(first, out.path()).isNull());
  QTemporaryDir rendered;
  EXPECT_FALSE(CheckedPdfPage(second, rendered.path()).isNull());

  // Both there: an OK to the first and a Cancel to the second write neither.
  const QByteArray firstWritten = readFile(first);
  const QByteArray secondWritten = readFile(second);
  asked.clear();
  answers_.boxes.clear();
  answers_.then(saveAs(name));
  answers_.then(answer(QMessageBox::Ok, asked));
  answers_.then(answer(QMessageBox::Cancel, asked));
  chooseFromMenu(save, "miLogSaveReport");
  EXPECT_EQ(asked, (QStringList{question(first), question(second)}));
  EXPECT_EQ(readFile(first), firstWritten);
  EXPECT_EQ(readFile(second), secondWritten);
  EXPECT_TRUE(answers_.boxes.isEmpty());
  EXPECT_EQ(answers_.unexpected, 0);
}

// One report-information dialog for the program: what the user types for the TM-30 report is
// offered again when the log report asks. (The log page's report command has no menu item; it
// runs here as its item would run it.)
TEST_F(PageRoads, TheReportInformationTypedForOneReportIsOfferedByTheOther) {
  auto form = connectedForm();
  light(SimPlanckianLamp(3000, 5));
  QTemporaryDir out;
  TfrmTM30& page = shownTm30Page(*form);
  click(widget<QToolButton>(page, "sbtnCapture"));
  ASSERT_NE(page.currentEntry(), nullptr);
  answers_.then(saveAs(out.filePath(QStringLiteral("lamp"))));
  answers_.then([](QWidget& information) {
    auto* name = information.findChild<QLineEdit*>(QStringLiteral("edtName"));
    auto* source = information.findChild<QLineEdit*>(QStringLiteral("edtLS"));
    auto* ok = information.findChild<QPushButton*>(QStringLiteral("sButton1"));
    if (!name || !source || !ok) return closeUnexpected(information, "information dialog");
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClicks(name, QStringLiteral("Alice"));
    QTest::mouseClick(source, Qt::LeftButton);
    QTest::keyClicks(source, QStringLiteral("Sodium lamp"));
    click(*ok);
  });
  chooseFromMenu(widget<QToolButton>(page, "sbtnSaveChk"), "miLogSaveReport");
  ASSERT_TRUE(QFile::exists(out.filePath(QStringLiteral("lamp_p1.pdf"))));
  page.hide();

  // A log of two results, then its report.
  showPage(*form, form->fsLOG);
  TframeLog& log = *form->frameLog();
  click(widget<QToolButton>(log, "tbtnLogManual"));
  QTest::keyClick(&widget<QComboBox>(log, "cbLogunit"), Qt::Key_Up);
  click(widget<QRadioButton>(log, "srbCount"));
  typeInto(widget<QComboBox>(log, "cbCount"), QStringLiteral("2"));
  click(widget<QToolButton>(log, "tbtnLogGo"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return log.finished(); }, 60000));
  QStringList offered;
  answers_.then(saveAs(out.filePath(QStringLiteral("log"))));
  answers_.then([&offered](QWidget& information) {
    auto* name = information.findChild<QLineEdit*>(QStringLiteral("edtName"));
    auto* source = information.findChild<QLineEdit*>(QStringLiteral("edtLS"));
    auto* ok = information.findChild<QPushButton*>(QStringLiteral("sButton1"));
    if (!name || !source || !ok) return closeUnexpected(information, "information dialog");
    offered << name->text() << source->text();
    click(*ok);
  });
  log.miLogSaveReportClick();
  EXPECT_EQ(offered, (QStringList{QStringLiteral("Alice"), QStringLiteral("Sodium lamp")}));
  EXPECT_TRUE(form->logReportForm()->page().Text(QStringLiteral("QRLUser")).endsWith(QStringLiteral("  Alice")));
  EXPECT_TRUE(QFile::exists(out.filePath(QStringLiteral("log.pdf"))));
  EXPECT_EQ(answers_.unexpected, 0);
}

}  // namespace
}  // namespace orva::testing
