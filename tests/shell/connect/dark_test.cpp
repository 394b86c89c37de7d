// Dark calibration of the connected meters: when connecting runs it, what the command asks
// first, and the dark-calibration window's texts for success, failure and the next run.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <atomic>
#include <memory>
#include <condition_variable>
#include <mutex>

#include "app/ini/ini_file.h"
#include "app/tasks/measure_device.h"
#include "connect_support.h"
#include "instrument/sim/sim_light_source.h"
#include "shell/dark_form.h"

namespace orva::testing {
namespace {

const QString kCover = QStringLiteral("Cover the sensor of the meter so that no light reaches it, then press OK.");

class DarkCalibration : public ConnectTest {
 protected:
  // The calibration's 20 s wait runs on a clock that keeps real pace, so simulated meters slowed
  // by sanitizers or a busy machine still finish in time; the time-out case waits on the fast one.
  void SetUp() override {
    ConnectTest::SetUp();
    setup_.clock = &realPaceClock_;
  }

  platform::ManualClock realPaceClock_{std::chrono::milliseconds(10)};

  std::unique_ptr<TForm1> connectedForm(int meters, std::int32_t syncMode) {
    plugBrandMeters(meters);
    auto form = makeListedForm();
    form->setting().syncMode = syncMode;
    connectAll(*form);
    return form;
  }
};

TEST_F(DarkCalibration, ConnectingInSynchronousModeCalibratesEveryMeterAndSaysSo) {
  auto form = connectedForm(2, 1);
  EXPECT_EQ(boxes_.messages, QStringList{kCover}) << "the brand's meter has no shutter";
  TfmDark* dark = form->darkForm();
  EXPECT_TRUE(dark->isVisible());
  EXPECT_EQ(dark->windowTitle(), QStringLiteral("Dark Calibration"));
  EXPECT_EQ(dark->slbCaption->text(), QStringLiteral("Dark calibration finished."));
  EXPECT_TRUE(dark->sbtnCommit->isVisible());
  EXPECT_TRUE(form->AllCalibrated()) << "both engines have their dark tables";
  for (const auto& device : form->connectedDevices()) {
    EXPECT_EQ(device->settings.get().synchronousMode, 1);
    EXPECT_EQ(device->settings.get().captureFlag, 0) << "the engine captures, not the meter's own flag";
  }

  dark->sbtnCommit->click();
  EXPECT_FALSE(dark->isVisible());
  EXPECT_FALSE(dark->sbtnCommit->isVisible());
  EXPECT_EQ(dark->slbCaption->text(), QStringLiteral("Dark Calibration In Process ..."));
  EXPECT_EQ(dark->result(), QDialog::Accepted);
}

TEST_F(DarkCalibration, MetersLeftUncoveredKeepTheirDarkTablesAndTheUserIsToldWhich) {
  setup_.coverSensors = {};  // OK pressed, the sensors still under the lamp
  auto form = connectedForm(2, 1);
  EXPECT_EQ(boxes_.messages,
            (QStringList{kCover, QStringLiteral("Light reached the sensor during the dark calibration. Cover the "
                                                "sensor and calibrate again; the previous dark calibration "
                                                "stays for: ORVA0001, ORVA0002")}));
  EXPECT_EQ(form->darkForm()->slbCaption->text(),
            QStringLiteral("Dark calibration failed. Check the meters and try again."));
  EXPECT_FALSE(form->AllCalibrated()) << "no lit table was taken";
  EXPECT_EQ(form->connectedState(), 1);
}

TEST_F(DarkCalibration, OutsideSynchronousModeConnectingRunsNoCalibrationAndCapturesTakeTheFlag) {
  auto form = connectedForm(2, 0);
  EXPECT_TRUE(boxes_.messages.isEmpty());
  EXPECT_FALSE(form->darkForm()->isVisible());
  for (const auto& device : form->connectedDevices()) EXPECT_EQ(device->settings.get().captureFlag, 1);

  // Every meter with a built-in shutter: nothing to do.
  for (const auto& device : form->connectedDevices()) device->builtInShutter = 1;
  form->btnDarkClick();
  EXPECT_EQ(boxes_.messages, QStringList{"Not required."});
  EXPECT_FALSE(form->darkForm()->isVisible());

  // A meter without one: the user covers it, then it is calibrated.
  form->connectedDevices().back()->builtInShutter = 0;
  boxes_.messages.clear();
  form->btnDarkClick();
  EXPECT_EQ(boxes_.messages, QStringList{kCover});
  EXPECT_EQ(form->darkForm()->slbCaption->text(), QStringLiteral("Dark calibration finished."));
}

// The longest integration time the meter was told to capture at, in its own unit: extended
// captures, burst captures and burst frames.
std::uint32_t longestCapture(const SimMeter& meter) {
  std::uint32_t longest = 0;
  for (const SimCommandRecord& command : meter.commands()) {
    const auto parameter = [&](std::size_t k) {
      return k < command.parameters.size() ? command.parameters[k] : 0u;
    };
    if (command.opcode == 0x1007 || command.opcode == 0x6020) longest = std::max(longest, parameter(0));
    if (command.opcode == 0x6010) longest = std::max(longest, parameter(2));
  }
  return longest;
}

// The settings' maximum time goes to every meter in synchronous mode; the engine reads it back
// from the meter in the meter's unit, for its dark frames and for auto-exposure in dim light. A
// millisecond meter is connected behind the brand's meter in multi-device mode.
TEST_F(DarkCalibration, TheMaximumTimeReachesEachMeterInItsOwnUnit) {
  struct Connected {
    SimMeterConfig config;
    std::uint32_t longest;      // 500 ms in the meter's unit
    std::uint32_t darkLongest;  // the dark table's last entry: its own, or the maximum when longer
  };
  const Connected meters[] = {{brandMeter(1), 500000, 500000}, {modelMeter("TZ840A SUPREME", 2), 500, 1000}};
  std::vector<std::shared_ptr<SimMeter>> plugged;
  for (const Connected& m : meters) plugged.push_back(bridge_->plug(m.config));
  auto form = makeListedForm();
  form->setting().syncMode = 1;
  form->setting().maximumTime = 500;
  form->MultiCheck->click();
  form->btnConnect->click();
  ASSERT_EQ(form->connectedDevices().size(), 2u);
  ASSERT_TRUE(form->AllCalibrated());

  for (std::size_t k = 0; k < std::size(meters); ++k) {
    SCOPED_TRACE(meters[k].config.usbSerial);
    const std::shared_ptr<DeviceContext> device = DevMgrFind(meters[k].config.usbSerial);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->measureEngine->fastModeMaximum, meters[k].longest);
    EXPECT_EQ(longestCapture(*plugged[k]), meters[k].darkLongest) << "dark frames";

    plugged[k]->withOptics([](SimOptics& optics) { optics.setLight(SimWhiteLed(0.0001)); });
    plugged[k]->clearCommands();
    auto result = ColourResultCreate();
    EXPECT_TRUE(MeasureDevice(DevMgrSlotOfDevice(*device), *result, true, 100, 1, false));
    EXPECT_EQ(longestCapture(*plugged[k]), meters[k].longest) << "auto-exposure in dim light";
  }
}

TEST_F(DarkCalibration, ACalibrationThatOutlastsTwentySecondsShowsTheFailureAndKeepsTheConnection) {
  std::mutex mutex;
  std::condition_variable released;
  bool release = false;
  std::atomic<int> running{0};
  setup_.darkStep = [&](int) {
    ++running;
    std::unique_lock lock(mutex);
    released.wait(lock, [&] { return release; });
    --running;
    return DarkOutcome::Calibrated;
  };
  setup_.clock = &clock_;
  plugBrandMeters(1);
  auto form = makeListedForm();
  select(*form, 0);
  form->btnConnectClick();
  const auto before = clock_.elapsed();
  form->btnDarkClick();
  EXPECT_GE(clock_.elapsed() - before, std::chrono::seconds(20));
  EXPECT_EQ(form->darkForm()->slbCaption->text(),
            QStringLiteral("Dark calibration failed. Check the meters and try again."));
  EXPECT_TRUE(form->darkForm()->sbtnCommit->isVisible());
  EXPECT_EQ(form->connectedState(), 1);

  {
    std::lock_guard lock(mutex);
    release = true;
  }
  released.notify_all();
  while (running.load() != 0) std::this_thread::yield();
}

// The calibration blocks the thread that paints: by then the window shows its in-process text.
class PaintedTexts : public QObject {
 public:
  explicit PaintedTexts(QLabel& label) : label_(label) { label.installEventFilter(this); }
  QString last() const {
    std::lock_guard lock(mutex_);
    return last_;
  }

 private:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &label_ && event->type() == QEvent::Paint) {
      std::lock_guard lock(mutex_);
      last_ = label_.text();
    }
    return false;
  }

  QLabel& label_;
  mutable std::mutex mutex_;
  QString last_;
};

TEST_F(DarkCalibration, TheWindowHasPaintedItsTextWhenTheCalibrationBlocks) {
  std::unique_ptr<PaintedTexts> painted;
  QString shownWhileBlocked;
  setup_.darkStep = [&](int) {
    shownWhileBlocked = painted->last();
    return DarkOutcome::Calibrated;
  };
  plugBrandMeters(1);
  auto form = makeListedForm();
  form->show();
  QTest::mouseClick(form->MultiCheck, Qt::LeftButton, {}, QPoint(8, form->MultiCheck->height() / 2));
  QTest::mouseClick(form->btnConnect, Qt::LeftButton);
  ASSERT_EQ(form->connectedDevices().size(), 1u);
  TfmDark* dark = form->darkForm();
  painted = std::make_unique<PaintedTexts>(*dark->slbCaption);
  QTest::mouseClick(form->btnDark, Qt::LeftButton);
  EXPECT_EQ(shownWhileBlocked, QStringLiteral("Dark Calibration In Process ..."));
  EXPECT_EQ(dark->slbCaption->text(), QStringLiteral("Dark calibration finished."));
  QTest::mouseClick(dark->sbtnCommit, Qt::LeftButton);
  form->hide();
}

// Wherever the main window is, the window comes up in the middle of the screen, and stays there
// when its result and Close button make it taller; the next run too. Its frame is a dialog's with
// a title and no buttons: the window system gets no minimise, maximise, close or system menu.
TEST_F(DarkCalibration, TheWindowIsCentredOnTheScreenWhereverTheMainWindowIs) {
  plugBrandMeters(2);
  auto form = makeListedForm();
  form->show();
  QApplication::processEvents();
  // The user drags the main window down, half off the bottom of the screen.
  const QRect room = form->screen()->availableGeometry();
  form->move(room.left(), room.center().y());
  ASSERT_GT((form->frameGeometry().center() - room.center()).manhattanLength(), 100);
  QTest::mouseClick(form->MultiCheck, Qt::LeftButton, {}, QPoint(8, form->MultiCheck->height() / 2));
  QTest::mouseClick(form->btnConnect, Qt::LeftButton);
  ASSERT_EQ(form->connectedDevices().size(), 2u);

  TfmDark* dark = form->darkForm();
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    QTest::mouseClick(form->btnDark, Qt::LeftButton);
    // The Close button's room is laid out from the event loop.
    QApplication::processEvents();
    ASSERT_TRUE(dark->sbtnCommit->isVisible());
    const Qt::WindowFlags flags = dark->windowHandle()->flags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(flags.testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint));
    EXPECT_FALSE(flags & (Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint |
                          Qt::WindowContextHelpButtonHint | Qt::FramelessWindowHint))
        << flags;
    const QRect frame = dark->frameGeometry();
    EXPECT_LE((frame.center() - room.center()).manhattanLength(), 2)
        << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
        << " on " << room.width() << "x" << room.height();
    QTest::mouseClick(dark->sbtnCommit, Qt::LeftButton);
    EXPECT_FALSE(dark->isVisible());
  }
  form->hide();
}

TEST_F(DarkCalibration, TheWindowShowsItsTextsInTheWindowsLanguage) {
  writeLanguageFile(readFile(shippedLanguageFile()));
  const IniFile shipped(shippedLanguageFile());
  const auto german = [&](const char* key) { return shipped.readString("DEU", key, "<missing>"); };
  writeSettings("[GLOBAL_INFO]\nLANG=DEU\n");
  auto form = makeForm();
  TfmDark* dark = form->darkForm();
  dark->show();
  EXPECT_EQ(dark->windowTitle(), german("M_DARK_FORM_CAPTION"));
  EXPECT_EQ(dark->slbCaption->text(), german("M_DARK_DARK_IN_PROCESS"));
  EXPECT_FALSE(dark->sbtnCommit->isVisible());
  dark->SetDispMode(false);
  EXPECT_EQ(dark->slbCaption->text(), german("M_DARK_DARK_FAILED"));
  dark->SetDispMode(true);
  EXPECT_EQ(dark->slbCaption->text(), german("M_DARK_DARK_SUCCESS"));
  dark->sbtnCommitClick();
}

}  // namespace
}  // namespace orva::testing
