/*
 * Closes the main window and checks what the close does and in which order. Each test starts from
 * a shown form that owns a single-instance lock. Running counters set on the form's log or view
 * make the close refuse; with both at zero it goes through. The outcome is read from outside the
 * form: stored settings, the device manager's stop count and a second attempt at the lock file.
 */
#include <QApplication>
#include <QTimer>

#include "logging/frame_log.h"
#include "platform/qt/single_instance_lock.h"
#include "test_support.h"
#include "view/page/frm_view.h"

namespace orva::testing {
namespace {

using platform::SingleInstanceLock;

class Closing : public MainWindowTest {
 protected:
  // A form holding the single-instance lock of a test lock file, as the program entry hands it.
  std::unique_ptr<TForm1> makeLockedForm() {
    auto lock = std::make_unique<SingleInstanceLock>(lockPath());
    EXPECT_TRUE(lock->tryLock());
    auto form = makeForm();
    // The form takes ownership here, so from now on the test can judge the lock only by probing
    // its file.
    form->FormCreate(std::move(lock));
    form->show();
    return form;
  }

  QString lockPath() const { return home_.filePath(QStringLiteral("instance.lock")); }

  // The probing lock is a temporary that dies with the expression, so a successful probe does not
  // keep the file locked.
  bool lockIsFree() const { return SingleInstanceLock(lockPath()).tryLock(); }
};

TEST_F(Closing, IsRefusedWhileALogOrAContinuousCaptureRuns) {
  writeLanguageFile(
      "[ENG]\nM_LOG_STOP_LOG_FISRT=Stop the log first.\n"
      "M_VIEW_SWITCH_TO_OTHER_MODE=Stop the continuous capture first.\n");
  struct Case {
    std::int32_t logRunning;
    std::int32_t captureRunning;
    const char* message;
  };
  // With both running, as in the last row, the log's message is expected alone: one prompt, not
  // two.
  const Case cases[] = {
      {1, 0, "Stop the log first."},
      {2, 0, "Stop the log first."},  // any running log refuses the close
      {0, 1, "Stop the continuous capture first."},
      {1, 1, "Stop the log first."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // The prompts belong to the fixture and outlive each form, so earlier messages would break the
    // exact comparison below.
    prompts_.messages.clear();
    auto form = makeLockedForm();
    form->frameLog()->logRunning = c.logRunning;
    form->frmView()->continuousCaptureRunning = c.captureRunning;
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(prompts_.messages, QStringList{QString::fromLatin1(c.message)});
    // Nothing is saved or stopped, and the instance keeps its lock.
    EXPECT_EQ(storedSetting("FORM_INFO", "WINWIDTH"), QStringLiteral("<missing>"));
    EXPECT_EQ(storedSetting("GLOBAL_INFO", "LANG"), QStringLiteral("<missing>"));
    EXPECT_EQ(deviceManager_.stops, 0);
    EXPECT_FALSE(lockIsFree());

    // The same form must close once both counters are zero, so a refusal leaves nothing behind
    // that blocks a later close.
    form->frameLog()->logRunning = 0;
    form->frmView()->continuousCaptureRunning = 0;
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(lockIsFree());
    // The accepted close has counted a stop and saved settings; left in place, both would fail the
    // next row's checks.
    deviceManager_.stops = 0;
    QFile::remove(settingsFilePath());
  }
}

// A refused close leaves the window as the user had it: maximised stays maximised, at its size.
TEST_F(Closing, ARefusedCloseLeavesAMaximisedWindowMaximised) {
  for (const bool logRuns : {true, false}) {
    SCOPED_TRACE(logRuns ? "log" : "continuous capture");
    auto form = makeLockedForm();
    form->showMaximized();
    QApplication::processEvents();
    const QSize maximised = form->size();
    // Guards the size comparison: at the normal width of 1024, a window that lost its maximised
    // state could go unnoticed.
    ASSERT_GT(maximised.width(), 1024);
    form->frameLog()->logRunning = logRuns ? 1 : 0;
    form->frmView()->continuousCaptureRunning = logRuns ? 0 : 1;
    EXPECT_FALSE(form->close());
    QApplication::processEvents();
    EXPECT_TRUE(form->isMaximized());
    EXPECT_EQ(form->size(), maximised);
    form->frameLog()->logRunning = 0;
    form->frmView()->continuousCaptureRunning = 0;
  }
}

TEST_F(Closing, SavesBeforeTheDeviceManagerStopsAndReleasesTheLockLast) {
  auto form = makeLockedForm();
  form->TimerDevRefresh->start();
  form->frmView()->Timer1->start(100);
  bool savedFirst = false;
  bool lockHeldAtStop = false;
  bool timersStoppedFirst = false;
  // The order can only be seen from inside the stop, so the state is sampled there. The flags
  // start false, so a stop that never comes fails too.
  deviceManager_.onStop = [&] {
    savedFirst = storedSetting("FORM_INFO", "WINWIDTH") == QStringLiteral("1024") &&
                 storedSetting("GLOBAL_INFO", "LANG") == QStringLiteral("ENG");
    lockHeldAtStop = !lockIsFree();
    timersStoppedFirst = !form->TimerDevRefresh->isActive() && !form->frmView()->Timer1->isActive();
  };
  ASSERT_TRUE(form->close());
  EXPECT_EQ(deviceManager_.stops, 1);
  EXPECT_TRUE(savedFirst);
  EXPECT_TRUE(lockHeldAtStop);
  EXPECT_TRUE(timersStoppedFirst);
  EXPECT_TRUE(lockIsFree());
}

}  // namespace
}  // namespace orva::testing
