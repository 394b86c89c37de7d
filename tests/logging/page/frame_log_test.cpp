// The logging page on simulated meters: timed and counted runs into the queue, the table, the
// chart and a log file; stop and resume; a meter pulled mid-run; the log file that cannot be
// opened; saving, loading and the quantities read from the settings file.
// The engine first: it names members "slots", which Qt's headers define away.
#include "app/periodic/chk_tank_q.h"
#include "logging/frame_log.h"

#include <gtest/gtest.h>

#include <QImage>
#include <chrono>
#include <thread>
#include <QLabel>
#include <QCheckBox>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include "app/ini/ini_file.h"
#include "app/language/sp_lang.h"
#include "data/files/file_bytes.h"
#include "data/files/log_table_file.h"
#include "instrument/device/device_manager.h"
#include "instrument/sim/sim_bridge.h"
#include "instrument/sim/sim_model_profiles.h"
#include "instrument/sim/sim_sensor_model.h"
#include "tests/app/support/app_test_support.h"

namespace orva {
namespace {

using orva::testing::ScratchDataHome;
using orva::testing::ScriptedPrompts;

// Answers the page's dialogs from values set beforehand and keeps what was shown. Boxes are stored
// as title and text joined by a bar, the form that LogPage::msg builds for comparison.
class ScriptedLogPrompts final : public LogPagePrompts {
 public:
  void box(const QString& title, const QString& text) override { boxes.append(title + u'|' + text); }
  void message(const QString& text) override { messages.append(text); }
  // A question goes into the same list as the plain boxes, so a check of the whole list covers
  // questions too. The answer is no unless a test changes it.
  bool confirm(const QString& title, const QString& text) override {
    boxes.append(title + u'|' + text);
    return confirmAnswer;
  }
  QString saveFileName(const QString&) override { return Next(); }
  QString openFileName(const QString&) override { return Next(); }
  std::optional<QColor> chooseColor(const QColor&) override { return std::nullopt; }

  // Saving and opening take their names from the same queue in the order they were pushed. With
  // the queue empty the answer is an empty name, as from a cancelled dialog.
  QString Next() {
    if (files.empty()) return {};
    QString f = files.front();
    files.pop_front();
    return f;
  }
  QStringList boxes;
  QStringList messages;
  std::deque<QString> files;
  bool confirmAnswer = false;
};

// A logging page on three simulated meters, driven mostly through the page's own handlers. The
// engine waits on the manual clock, and no timer is relied on: poll ticks the page until rows
// arrive or the run ends.
class LogPage : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(DevMgrStart(bridge, 0, 300, clock));
    for (const char* name : {"A", "B", "C"}) plug(name);
    // The meters are plugged in after the manager started, so one poll is made here before a test
    // looks a meter up by its USB serial.
    DevMgrPoll();
    page = std::make_unique<TframeLog>(nullptr, nullptr, &language, language.languageFile(), &modelMask,
                                       LogPageServices{&clock, &prompts, {}});
    page->resize(1100, 640);
  }
  // The page goes first, since it may still hold a device that belongs to the manager.
  void TearDown() override {
    page.reset();
    DevMgrStop();
  }

  // Each meter has two serials: "USB-A" is the one to find or unplug it by, while "A" is the
  // meter's own and appears in the SN column.
  void plug(const std::string& name) {
    SimMeterConfig config = SimModelMeterConfig(*SimFindModelProfile("PY310A"), 1);
    config.usbSerial = "USB-" + name;
    config.serialNumber = name;
    auto meter = bridge->plug(config);
    // Gives the meter a sensor that fits its model and a white light to look at, so that it has
    // something to measure.
    meter->withOptics([&](SimOptics& optics) {
      optics.setSensor(SimModelSensorConfig(config));
      optics.setLight(SimWhiteLed(5));
    });
  }
  void attachFirst() { page->SetDevice(DevMgrFind("USB-A"), 1, 0); }
  // Finds a widget by its object name; a missing one is reported with that name before the caller
  // uses the pointer.
  template <class T>
  T* child(const char* name) {
    T* found = page->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  // Timer mode: the interval in seconds and the total in seconds.
  void timed(int intervalSeconds, int totalSeconds) {
    // The unit texts begin with a blank, which has to be part of the search.
    auto* unit = child<QComboBox>("cbLogunit");
    unit->setCurrentIndex(unit->findText(QStringLiteral(" sec")));
    page->cbLogunitChange();
    // The lists count up from 1, so entry n sits at index n - 1: timed(1, 5) picks index 0 here
    // and index 4 for the total.
    child<QComboBox>("cbLogInterval")->setCurrentIndex(intervalSeconds - 1);
    child<QComboBox>("cbLogTotalUnit")->setCurrentIndex(0);  // " sec"
    child<QComboBox>("cbLogTotalValue")->setCurrentIndex(totalSeconds - 1);
    // Works out the number of results and the remaining time from the boxes set above.
    page->UpdateCounts();
  }
  // Count mode: the number is typed into the box, and the exit handler stands for leaving it,
  // which is when the page takes it over.
  void counted(const QString& count) {
    child<QRadioButton>("srbCount")->setChecked(true);
    page->srbCountClick();
    child<QComboBox>("cbCount")->setEditText(count);
    page->cbCountExit();
  }
  // The page's timer, ticked until the run ends or `results` more rows arrived (at most a minute
  // of real time: the simulated meters measure in real time, the engine waits on the test clock).
  void poll(int results = 1 << 30) {
    // The default is a row count that no run here reaches, so poll() without an argument goes on
    // until the run ends. The rows already present are included, so after a resume poll(2) still
    // means two more.
    const int until = page->dataset().RowCount() + results;
    // Taken from the real clock, not the test's: it keeps a run that makes no progress from
    // hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (page->logRunning && page->dataset().RowCount() < until && std::chrono::steady_clock::now() < deadline) {
      page->TmrRemainTimer();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  QString msg(const char* title, const char* text) const {
    return language.GetMsg(QString::fromLatin1(title)) + u'|' + language.GetMsg(QString::fromLatin1(text));
  }
  // The Id column of all rows, in table order, to compare the numbering in one go.
  std::vector<int> ids() const {
    std::vector<int> out;
    for (int r = 0; r < page->dataset().RowCount(); ++r) out.push_back(static_cast<int>(page->dataset().Number(r, 0)));
    return out;
  }

  // The order of the members counts. The bridge is built from the clock and the language from its
  // prompts, so each follows what it needs. The page holds pointers to the clock, the language,
  // the prompts and the model mask, so it comes last and would be destroyed first.
  ScratchDataHome home;
  platform::ManualClock clock;
  std::shared_ptr<SimBridge> bridge = std::make_shared<SimBridge>(clock);
  ScriptedPrompts languagePrompts;
  TSpLang language{languagePrompts, orva::testing::shippedLanguageFile()};
  ScriptedLogPrompts prompts;
  std::uint8_t modelMask = 0;
  std::unique_ptr<TframeLog> page;
};

TEST_F(LogPage, ATimedRunOfFiveWritesFiveRowsToTheLogTheChartAndTheFileThenEnds) {
  attachFirst();
  timed(1, 5);
  EXPECT_EQ(child<QLabel>("lblTotalCounts")->text(), QStringLiteral("5"));
  // Five results one second apart span four intervals, so the time is 4 seconds and not 5.
  EXPECT_EQ(child<QLabel>("lblTotaltime")->text(), QStringLiteral("00:00:04"));
  child<QCheckBox>("sSaveDataInst")->setChecked(true);
  // Given without an extension: the page adds .xls, as the reading back below shows.
  const QString file = home.filePath(QStringLiteral("run"));
  prompts.files.push_back(file);
  page->tbtnLogGoClick();
  ASSERT_EQ(page->logRunning, 1);
  poll();
  EXPECT_EQ(page->logRunning, 0);
  EXPECT_TRUE(page->finished());
  EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(page->logQueue().Entries().size(), 5u);
  // Column 4 is SN, which holds the meter's own serial and not the USB one.
  EXPECT_EQ(page->dataset().Text(0, 4), QStringLiteral("A"));
  EXPECT_EQ(page->chartManager().FindSeries(QStringLiteral("CCT"))->Points().size(), 5u);
  EXPECT_GT(page->chartManager().FindSeries(QStringLiteral("CCT"))->Points().back().y(), 1000);
  EXPECT_EQ(child<QLabel>("lblRemainCounts")->text(), QStringLiteral("0"));
  // A run that reaches its count is told under the confirmation title; one stopped by hand uses
  // the warning title with the same text.
  EXPECT_TRUE(prompts.boxes.contains(msg("M_CONFIRMATION", "M_LOG_RECORD_IS_STOP")));

  std::vector<std::unique_ptr<TLogTankQItem>> reread;
  ASSERT_EQ(LoadLogTableFile(file + QStringLiteral(".xls"), reread), kLogTableRead);
  ASSERT_EQ(reread.size(), 5u);
  // The file keeps the CCT as text, so the last row may differ from the queue by up to 1.
  EXPECT_NEAR(reread[4]->result->cct, page->logQueue().Entries()[4]->result->cct, 1);

  prompts.boxes.clear();
  // A finished log is not extended: the page asks for it to be deleted first, and starts nothing.
  page->tbtnLogGoClick();
  EXPECT_EQ(prompts.boxes, QStringList{msg("M_WARNING", "M_LOG_DELETE_LOG_FIRST")});
  // Deleting clears all that the run left: the finished state, the rows, the numbering, the points
  // of the chart and also the file written during the run.
  page->tbtnDeleteLogClick();
  EXPECT_FALSE(page->finished());
  EXPECT_EQ(page->dataset().RowCount(), 0);
  EXPECT_EQ(page->nextSampleIndex(), 1);
  EXPECT_FALSE(QFile::exists(file + QStringLiteral(".xls")));
  EXPECT_TRUE(page->chartManager().FindSeries(QStringLiteral("CCT"))->Empty());
}

TEST_F(LogPage, StartingALogWithItsFileAsksBeforeItReplacesOneAndAddsNoSecondExtension) {
  attachFirst();
  // One result is enough here, as the test is about the file and not the run.
  counted(QStringLiteral("1"));
  child<QCheckBox>("sSaveDataInst")->setChecked(true);
  const QString file = home.filePath(QStringLiteral("run.xls"));
  ASSERT_TRUE(orva::testing::writeFile(file, "old"));
  // Put together by hand because the path follows the text, which msg() does not provide for.
  const QString replace = language.GetMsg(QStringLiteral("M_WARNING")) + u'|' +
                          language.GetMsg(QStringLiteral("M_BIN_SAVE_OVERWRITE")) + file;
  prompts.files.push_back(file);
  // Pressed as a button, so the connection from the button to its handler is tested too. The
  // scripted answer is still no, so the old file must stay as it is.
  child<QToolButton>("tbtnLogGo")->click();
  EXPECT_TRUE(prompts.boxes.contains(replace));
  EXPECT_EQ(page->logRunning, 0) << "no run without its file";
  EXPECT_EQ(orva::testing::readFile(file), QByteArray("old"));

  prompts.confirmAnswer = true;
  // The refused start has used up the first name, so the second needs it again.
  prompts.files.push_back(file);
  child<QToolButton>("tbtnLogGo")->click();
  ASSERT_EQ(page->logRunning, 1);
  poll();
  std::vector<std::unique_ptr<TLogTankQItem>> reread;
  ASSERT_EQ(LoadLogTableFile(file, reread), kLogTableRead);
  EXPECT_EQ(reread.size(), 1u);
  // The name already ended in .xls, so a file run.xls.xls would mean that the extension was added
  // twice.
  EXPECT_FALSE(QFile::exists(file + QStringLiteral(".xls")));
}

TEST_F(LogPage, AStoppedRunResumesItsNumberingAndEndsAtItsCount) {
  attachFirst();
  counted(QStringLiteral("6"));
  page->tbtnLogGoClick();
  // Stops the polling after two more rows, well before the six are complete.
  poll(2);
  page->tbtnLogStopClick();
  EXPECT_EQ(page->logRunning, 0);
  // Stopped by hand is not finished, and that is what lets the next start go on instead of asking
  // for a deletion.
  EXPECT_FALSE(page->finished());
  EXPECT_TRUE(prompts.boxes.contains(msg("M_WARNING", "M_LOG_RECORD_IS_STOP")));
  // Read from the table and not taken as 2, since a tick may bring more rows than poll was asked
  // for.
  const int before = page->dataset().RowCount();
  EXPECT_EQ(page->remainingCount(), 6 - before);
  page->tbtnLogGoClick();
  ASSERT_EQ(page->logRunning, 1);
  poll();
  EXPECT_TRUE(page->finished());
  // No number is missing or repeated where the two parts meet, and the total is the count set at
  // the beginning.
  EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(LogPage, APulledMeterEndsTheLogAndTellsTheMainWindow) {
  attachFirst();
  counted(QStringLiteral("10"));
  page->tbtnLogGoClick();
  // One row first, so that the meter is lost in the middle of a run and not before its first
  // result.
  poll(1);
  ASSERT_EQ(page->dataset().RowCount(), 1);
  bridge->unplug("USB-A");
  // Without a limit on the rows: the page has to notice the loss itself and end the run.
  poll();
  EXPECT_EQ(page->logRunning, 0);
  // Unlike a stop by hand, a lost meter finishes the log although its count was not reached.
  EXPECT_TRUE(page->finished());
  // The flag left for the main window, which is how it learns of the loss.
  EXPECT_EQ(page->connectionLost, 1);
  EXPECT_TRUE(prompts.messages.contains(QStringLiteral("Connection error! Please connect your devices again.")));
  EXPECT_FALSE(page->scheduler().running);
  EXPECT_LT(page->dataset().RowCount(), 10);
}

TEST_F(LogPage, ALogFileThatCannotBeOpenedKeepsTheRunFromStarting) {
  attachFirst();
  child<QCheckBox>("sSaveDataInst")->setChecked(true);
  // The folder does not exist, so the file cannot be created there.
  prompts.files.push_back(home.filePath(QStringLiteral("no-such-folder/run")));
  page->tbtnLogGoClick();
  EXPECT_EQ(page->logRunning, 0);
  // The engine must be idle too, not just the page's own flag.
  EXPECT_FALSE(page->scheduler().running);
  ASSERT_FALSE(prompts.messages.isEmpty());
  // Only the beginning is compared; what the page adds after the fixed text is left open.
  EXPECT_TRUE(prompts.messages.back().startsWith(language.GetMsg(QStringLiteral("M_BIN_SAVE_FAIL"))));
  // Cancelling the location also starts nothing.
  page->tbtnLogGoClick();
  // The queue of names is empty by now, so this start got the answer of a cancelled dialog.
  EXPECT_EQ(page->logRunning, 0);
}

TEST_F(LogPage, StartAndStopWithoutAMeterAndATimedCountOfZero) {
  page->tbtnLogGoClick();
  page->tbtnLogStopClick();
  // One warning for each of the two clicks, and nothing else was shown.
  EXPECT_EQ(prompts.boxes, (QStringList{msg("M_WARNING", "M_DEV_CONNECT_FIRST"), msg("M_WARNING", "M_DEV_CONNECT_FIRST")}));
  attachFirst();
  // Drops the two warnings, so that the check at the end sees only what the zero count causes.
  prompts.boxes.clear();
  // Milliseconds are chosen next, and the list is expected to offer them under manual exposure, so
  // the mode is switched first.
  page->tbtnLogManualClick();
  auto* unit = child<QComboBox>("cbLogunit");
  unit->setCurrentIndex(unit->findText(QStringLiteral(" ms")));
  ASSERT_GE(unit->currentIndex(), 0) << "manual exposure offers milliseconds";
  page->cbLogunitChange();
  child<QComboBox>("cbLogInterval")->setEditText(QStringLiteral("50"));
  page->UpdateCounts();
  EXPECT_EQ(child<QLabel>("lblRemainCounts")->text(), QStringLiteral("0"));
  page->tbtnLogGoClick();
  // A start with nothing to measure does not run at all and gives the same message as a run that
  // reached its count.
  EXPECT_EQ(page->logRunning, 0);
  EXPECT_TRUE(prompts.boxes.contains(msg("M_CONFIRMATION", "M_LOG_RECORD_IS_STOP")));
}

TEST_F(LogPage, SavingWritesAnXlsFileAskingBeforeItOverwritesAndLoadingFinishesTheLog) {
  attachFirst();
  // With no rows the page answers at once; no file name has been prepared for it to ask for.
  page->miLogNoSpecSaveClick();
  EXPECT_EQ(prompts.boxes, QStringList{msg("M_CONFIRMATION", "M_LOG_NO_RECORD_TO_SAVE")});
  counted(QStringLiteral("3"));
  page->tbtnLogGoClick();
  poll();
  ASSERT_EQ(page->dataset().RowCount(), 3);

  const QString saved = home.filePath(QStringLiteral("run1.xls"));
  // The page replaces the extension: run1.txt is chosen, and run1.xls is the file that gets
  // written.
  prompts.files.push_back(home.filePath(QStringLiteral("run1.txt")));
  page->miLogGetSpecSaveClick();
  std::vector<std::unique_ptr<TLogTankQItem>> reread;
  ASSERT_EQ(LoadLogTableFile(saved, reread), kLogTableRead);
  EXPECT_EQ(reread.size(), 3u);
  EXPECT_TRUE(prompts.boxes.contains(msg("M_CONFIRMATION", "M_BIN_SAVE_DONE")));

  // The bytes are kept to show that a refused overwrite changes nothing in the file.
  const QByteArray before = orva::testing::readFile(saved);
  prompts.files.push_back(saved);
  prompts.confirmAnswer = false;
  // Emptied so that the next comparison can demand exactly one box.
  prompts.boxes.clear();
  page->miLogNoSpecSaveClick();
  EXPECT_EQ(prompts.boxes, QStringList{language.GetMsg(QStringLiteral("M_WARNING")) + u'|' +
                                        language.GetMsg(QStringLiteral("M_BIN_SAVE_OVERWRITE")) + saved});
  EXPECT_EQ(orva::testing::readFile(saved), before);

  prompts.files.push_back(saved);
  page->tbtnLoadLogClick();
  // Loading over an existing log is refused, like starting a run over a finished one.
  EXPECT_TRUE(prompts.boxes.contains(msg("M_CONFIRMATION", "M_LOG_DELETE_LOG_FIRST")));
  page->tbtnDeleteLogClick();
  // Queued once more for the load that is to succeed. The name is the same as before, so it makes
  // no difference whether the refused load had taken one.
  prompts.files.push_back(saved);
  page->tbtnLoadLogClick();
  EXPECT_EQ(page->logQueue().Entries().size(), 3u);
  EXPECT_TRUE(prompts.messages.contains(language.GetMsg(QStringLiteral("M_LOG_LOAD_SUCCESS"))));
  EXPECT_EQ(page->chartManager().FindSeries(QStringLiteral("CCT"))->Points().size(), 3u);
  // A loaded log counts as finished, so a run cannot be added to it.
  EXPECT_TRUE(page->finished());
}

// A log whose row has a word in a spectrum cell: the other rows load, and the page says which
// row was left out and why.
TEST_F(LogPage, LoadingSaysWhichRowsWereRefusedAndWhy) {
  std::string text = "Model Name\tSerial Number\tMemo\t";
  // 401 spectrum columns follow the three text columns, so 380nm is column 4 and 600nm is column 4
  // + 220 = 224, the number expected in the message.
  for (int w = 380; w <= 780; ++w) text += std::to_string(w) + "nm(mW/m^2)\t";
  text += "\r\n";
  for (const char* memo : {"one", "word", "three"}) {
    text += std::string("TZ840C\t1\t") + memo + "\t";
    // The values run from 80 to 480. Only the row whose memo starts with w gets the letters, and
    // only at 600 nm.
    for (int w = 380; w <= 780; ++w) text += (w == 600 && memo[0] == 'w' ? std::string("abc") : std::to_string(w - 300)) + "\t";
    text += "\r\n";
  }
  const QString path = home.filePath(QStringLiteral("refused.xls"));
  ASSERT_TRUE(SaveFileBytes(path, text));
  prompts.files.push_back(path);
  page->tbtnLoadLogClick();
  ASSERT_EQ(page->logQueue().Entries().size(), 2u);
  // The row behind the refused one moves up, so the good rows stay in order without a gap.
  EXPECT_EQ(page->logQueue().Entries()[1]->memo.text(), QStringLiteral("three"));
  EXPECT_TRUE(prompts.messages.contains(language.GetMsg(QStringLiteral("M_LOG_LOAD_SUCCESS"))));
  // The message counts rows from 1 with the heading line included, so the second data row is row
  // 3. After it come the column, the wavelength and the text found there.
  EXPECT_TRUE(prompts.messages.contains(language.GetMsg(QStringLiteral("M_READ_ROWS_REFUSED")) + u'\n' + path +
                                        u'\n' +
                                        language.GetMsg(QStringLiteral("M_READ_CELL_NOT_NUMBER"))
                                            .arg(QStringLiteral("3"), QStringLiteral("224"), QStringLiteral("600"),
                                                 QStringLiteral("abc"))))
      << prompts.messages.join(u'|').toStdString();
}

TEST_F(LogPage, QuantitiesFollowTheWordingAndAreWrittenBackWhereTheyWereRead) {
  // Written before the page gets its device, because SetDevice is what reads the quantities.
  IniFile settings(home.settingsFile());
  // Saved on purpose in the other wording: the page is shown with wording 1, where this quantity
  // is called LUX.
  settings.writeString(QStringLiteral("LOG_INFO"), QStringLiteral("COLUMN2"), QStringLiteral("Lv"));
  settings.writeString(QStringLiteral("PFD_INFO"), QStringLiteral("COLUMN1"), QStringLiteral("LUX"));
  settings.writeString(QStringLiteral("PFD_INFO"), QStringLiteral("COLUMN2"), QStringLiteral("550nm"));
  page->SetDevice(DevMgrFind("USB-A"), 1, 0);
  // LOG_INFO fills the labels from lLogV1 on and PFD_INFO those from lLogV6 on, so COLUMN2 of
  // LOG_INFO is lLogV2 and COLUMN2 of PFD_INFO is lLogV7.
  EXPECT_EQ(child<QLabel>("lLogV2")->text(), QStringLiteral("LUX"));
  EXPECT_EQ(child<QLabel>("lLogV7")->text(), QStringLiteral("550nm"));
  // Read through a fresh object, so the value comes from the file and not from the settings object
  // above.
  EXPECT_EQ(IniFile(home.settingsFile()).readString(QStringLiteral("LOG_INFO"), QStringLiteral("COLUMN2"), {}),
            QStringLiteral("LUX"));
  // The same meter with wording 0: the names are read again and LUX turns into Lv.
  page->SetDevice(DevMgrFind("USB-A"), 0, 0);
  EXPECT_EQ(child<QLabel>("lLogV6")->text(), QStringLiteral("Lv"));
  const IniFile after(home.settingsFile());
  EXPECT_EQ(after.readString(QStringLiteral("PFD_INFO"), QStringLiteral("COLUMN1"), {}), QStringLiteral("Lv"));
  // A column that was not in the file is not added to it, so the fallback text comes back.
  EXPECT_EQ(after.readString(QStringLiteral("LOG_INFO"), QStringLiteral("COLUMN1"), QStringLiteral("none")),
            QStringLiteral("none"));
  // The milliwatt panel shows quantities 1 to 5.
  EXPECT_TRUE(page->chartManager().FindSeries(QStringLiteral("x"))->active);
  // Lv stands in the sixth place here, outside the panel on show, so its series is off although
  // the quantity is chosen.
  EXPECT_FALSE(page->chartManager().FindSeries(QStringLiteral("Lv"))->active);
}

TEST_F(LogPage, CaptionsComeFromTheLanguageFileAndTheUnitBoxesLoseTheirHints) {
  page->LoadLanguage(QStringLiteral("ENG"));
  EXPECT_EQ(child<QToolButton>("tbtnLogGo")->text(), QStringLiteral("Start\nLog"));
  EXPECT_EQ(child<QComboBox>("cbExpTime")->toolTip(), QStringLiteral("Exposure Time"));
  // Its hint is emptied, while the exposure box above keeps the one from the language file.
  EXPECT_TRUE(child<QComboBox>("cbLogunit")->toolTip().isEmpty());
  EXPECT_EQ(child<QTimeEdit>("stpPeriod")->toolTip(), QStringLiteral("The total time of measurement"));
  // A figure and not the caption of the language file: loading a language must not write over what
  // the page computed.
  EXPECT_EQ(child<QLabel>("lblTotalCounts")->text(), QStringLiteral("1")) << "filled by the page, not captioned";
}

TEST_F(LogPage, ThePageDuringARunShowsItsRowsOnTheChart) {
  attachFirst();
  counted(QStringLiteral("8"));
  page->tbtnLogGoClick();
  // Four of eight rows leave the run active, with four more to come.
  poll(4);
  page->show();
  // Lets the pending layout and paint events run before the picture is taken.
  QApplication::processEvents();
  const QImage shot = page->grab().toImage();
  // The picture is kept only if this variable names a folder; otherwise the test leaves no file.
  const QString folder = qEnvironmentVariable("ORVA_SHOTS_DIR");
  if (!folder.isEmpty()) shot.save(folder + QStringLiteral("/log_page_run.png"));
  EXPECT_EQ(child<QLabel>("lblRemainCounts")->text(), QStringLiteral("4"));
  EXPECT_TRUE(child<QRadioButton>("srbCount")->isChecked());
  EXPECT_TRUE(child<QRadioButton>("srbFIT")->isChecked()) << "the mode and the Y fit are separate choices";
  // The chart holds the CCT series' colour somewhere.
  const QColor cct = page->chartManager().FindSeries(QStringLiteral("CCT"))->color;
  const QRect chart = page->chart().geometry();
  // Counts the points of exactly the series' colour inside the chart's area. Blended edge points
  // do not count, so the limit below is low, yet a few stray points would not pass.
  int hits = 0;
  for (int y = chart.top(); y < chart.bottom(); ++y) {
    for (int x = chart.left(); x < chart.right(); ++x) hits += shot.pixelColor(x, y) == cct ? 1 : 0;
  }
  EXPECT_GT(hits, 20);
  // The run was left half done, so it is ended before the fixture takes the page down.
  page->tbtnLogStopClick();
}

// The X window controls and the time picker are kept hidden; shown, they work.
TEST_F(LogPage, TheHiddenXWindowControlsZoomAndShiftTheChart) {
  page->show();
  auto* window = child<QComboBox>("cbLogtmHMaxValue");
  auto* zoom = child<QSlider>("strbLogHRange");
  auto* shift = child<QSlider>("strbLogHShift");
  // Asks for the widget's own hidden state, which holds whatever its parents do. Each is then
  // shown so that it can take the keys sent below.
  for (QWidget* control : std::initializer_list<QWidget*>{window, zoom, shift}) {
    EXPECT_TRUE(control->isHidden()) << control->objectName().toStdString();
    control->show();
  }
  const TrendAxis& bottom = page->chart().BottomAxis();
  const auto shown = [&] { return std::pair<double, double>(bottom.minimum, bottom.maximum); };

  // "100" picked from the list: the window, both bars back at their start.
  for (int i = 0; i < 4; ++i) QTest::keyClick(window, Qt::Key_Down);
  ASSERT_EQ(window->currentText(), QStringLiteral("100"));
  EXPECT_EQ(shown(), std::make_pair(1.0, 100.0));
  EXPECT_EQ(zoom->value(), 1);
  // At zoom 1 the whole window fits the chart, so there is just one area to shift to.
  EXPECT_EQ(shift->maximum(), 1);

  // Zoomed in to half: three areas, the last one shown; the shift walks back from the first.
  for (int i = 0; i < 5; ++i) QTest::keyClick(zoom, Qt::Key_PageUp);
  // Five page steps of 10 from the start value 1.
  ASSERT_EQ(zoom->value(), 51);
  EXPECT_EQ(shift->maximum(), 3);
  EXPECT_EQ(shift->value(), 3);
  // The third area of the window of 100, which is 33 wide: the areas are 1 to 33, 33 to 66 and 67
  // to 100.
  EXPECT_EQ(shown(), std::make_pair(67.0, 100.0));
  QTest::keyClick(shift, Qt::Key_Home);
  EXPECT_EQ(shown(), std::make_pair(1.0, 33.0));
  QTest::keyClick(shift, Qt::Key_Right);
  EXPECT_EQ(shown(), std::make_pair(33.0, 66.0));

  // A typed window takes Enter; one below 2 is refused.
  QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(window, QStringLiteral("1"));
  QTest::keyClick(window, Qt::Key_Return);
  EXPECT_EQ(prompts.boxes, QStringList{msg("M_CONFIRMATION", "M_LOG_INPUT_INTERGER_GREATER_ONE")});
  // The refused window leaves the axis where the last shift put it.
  EXPECT_EQ(shown(), std::make_pair(33.0, 66.0));
  // Selects the text in the box, so that 60 replaces the refused 1 and is not added to it.
  QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(window, QStringLiteral("60"));
  QTest::keyClick(window, Qt::Key_Return);
  // An accepted window starts again from 1 over its full width; the earlier zoom and shift no
  // longer apply.
  EXPECT_EQ(shown(), std::make_pair(1.0, 60.0));
}

TEST_F(LogPage, TheHiddenTimePickerCountsWithTheIntervalsUnitAndKeepsToTheLimit) {
  attachFirst();
  page->show();
  auto* picker = child<QTimeEdit>("stpPeriod");
  EXPECT_TRUE(picker->isHidden());
  picker->show();
  // Automatic exposure: 1 min intervals. One hour more on the picker's hour section.
  QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(8, picker->height() / 2));
  QTest::keyClick(picker, Qt::Key_Up);
  // The picker stood at one minute, and the key added an hour to it.
  ASSERT_EQ(picker->time(), QTime(1, 1, 0));
  // 1 h 1 min is 61 minutes, which at one result a minute makes 61.
  EXPECT_EQ(child<QLabel>("lblTotalCounts")->text(), QStringLiteral("61"));
  EXPECT_EQ(child<QLabel>("lblTotaltime")->text(), QStringLiteral("01:01:00"));

  // Manual exposure: 1 s intervals; three hours would need 10860 results.
  QTest::mouseClick(child<QToolButton>("tbtnLogManual"), Qt::LeftButton);
  QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(8, picker->height() / 2));
  // Two hours more on the same picker: from 1:01 to 3:01.
  for (int i = 0; i < 2; ++i) QTest::keyClick(picker, Qt::Key_Up);
  ASSERT_EQ(picker->time(), QTime(3, 1, 0));
  // 3 h 1 min is 10860 seconds, too many results at one a second, so the page raises the interval
  // to 2 seconds by itself.
  EXPECT_EQ(child<QLabel>("lblInterval")->text(), QStringLiteral("2  sec")) << "number, blank, unit";
  // The same 10860 seconds at the new interval: 10860 / 2 = 5430, and the time picked stays as it
  // was.
  EXPECT_EQ(child<QLabel>("lblRemainCounts")->text(), QStringLiteral("5430"));
  QTest::mouseClick(child<QToolButton>("tbtnLogGo"), Qt::LeftButton);
  // The engine must get the adjusted interval, in milliseconds, together with the adjusted count,
  // and not the values from before.
  EXPECT_EQ(page->scheduler().intervalMs, 2000u);
  EXPECT_EQ(page->scheduler().repeatCount, 5430u);
  QTest::mouseClick(child<QToolButton>("tbtnLogStop"), Qt::LeftButton);
}

}  // namespace
}  // namespace orva
