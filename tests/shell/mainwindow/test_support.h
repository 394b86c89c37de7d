/*
 * Each test gets a MainFormSetup whose pointers lead to members of the fixture, and makeForm()
 * builds a form from it. Tests therefore change setup_ or write their files before that call, and
 * afterwards read the widgets or the stored settings. A fixture that extends SetUp() has to call
 * this one first.
 */
#pragma once
// Shared set-up of the main-window tests: a private settings and program folder per test, and
// prompts, clock and device manager that the test controls.
#include <gtest/gtest.h>

#include <QDir>
#include <QSize>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <ostream>

#include "app/ini/ini_file.h"
#include "app/settings/settings_file.h"
#include "shell/device_manager_control.h"
#include "shell/main_form.h"
#include "platform/clock.h"
#include "tests/app/support/app_test_support.h"

// Stands in the global namespace because GoogleTest finds it through QSize's own namespace.
inline void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << " x " << size.height(); }

namespace orva::testing {

class RecordingDeviceManager final : public DeviceManagerControl {
 public:
  void Start() override { ++starts; }
  void Stop() override {
    ++stops;
    if (onStop) onStop();
  }

  int starts = 0;
  int stops = 0;
  // Runs inside Stop(), after the count has gone up, so a test can look at the state at that
  // moment.
  std::function<void()> onStop;
};

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(programFolder_.isValid());
    setup_.prompts = &prompts_;
    setup_.clock = &clock_;
    setup_.programFolder = programFolder_.path();
    setup_.deviceManager = &deviceManager_;
  }

  std::unique_ptr<TForm1> makeForm() { return std::make_unique<TForm1>(setup_); }

  // Replaces the settings file with the text.
  void writeSettings(const QByteArray& text) const { ASSERT_TRUE(writeFile(home_.settingsFile(), text)); }

  void writeLanguageFile(const QByteArray& text) const {
    QDir(programFolder_.path()).mkpath(QStringLiteral("lang"));
    ASSERT_TRUE(writeFile(programFolder_.filePath(QStringLiteral("lang/ORVAlang.ini")), text));
  }

  // Opens the file anew on each call and so sees what is on disk. The fallback tells an absent key
  // from an empty one.
  static QString storedSetting(const QString& section, const QString& key) {
    return IniFile(settingsFilePath()).readString(section, key, QStringLiteral("<missing>"));
  }

  ScratchDataHome home_;
  QTemporaryDir programFolder_;
  ScriptedPrompts prompts_;
  platform::ManualClock clock_;
  RecordingDeviceManager deviceManager_;
  // Points at the members above, so a form must not outlive the fixture; one held in a local of
  // the test body does not.
  MainFormSetup setup_;
};

}  // namespace orva::testing
