#pragma once
// Shared set-up of the main-window tests: a private settings and program folder per test,
// and prompts, clock and device manager that the test controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <ostream>

#include "app/app_paths.h"
#include "app/device_manager_control.h"
#include "app/ini_file.h"
#include "app/main_form.h"
#include "app/user_prompts.h"
#include "platform/clock.h"

// Readable failure messages for the Qt values the tests compare.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads must stay in Qt's
// global namespace.
inline void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << " x " << size.height(); }

namespace orva::testing {

class ScriptedPrompts final : public UserPrompts {
 public:
  void showMessage(const QString& text) override { messages.append(text); }
  // Answers are taken in queue order; with none left it returns false and leaves the value
  // untouched.
  bool inputQuery(const QString&, const QString&, QString& value) override {
    if (answers.empty()) return false;
    value = answers.front();
    answers.pop_front();
    return true;
  }
  void beep() override { ++beeps; }

  QStringList messages;
  std::deque<QString> answers;
  int beeps = 0;
};

class RecordingDeviceManager final : public DeviceManagerControl {
 public:
  void Start() override { ++starts; }
  void Stop() override {
    ++stops;
    // Called after the count, so the callback already sees this stop included.
    if (onStop) onStop();
  }

  int starts = 0;
  int stops = 0;
  std::function<void()> onStop;
};

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    ASSERT_TRUE(programFolder_.isValid());
    qputenv("XDG_DATA_HOME", home_.path().toUtf8());
    setup_.prompts = &prompts_;
    setup_.clock = &clock_;
    setup_.programFolder = programFolder_.path();
    setup_.deviceManager = &deviceManager_;
  }

  std::unique_ptr<TForm1> MakeForm() { return std::make_unique<TForm1>(setup_); }

  // Replaces the settings file with the text.
  void WriteSettings(const QByteArray& text) const { WriteFile(settingsFilePath(), text); }

  void WriteLanguageFile(const QByteArray& text) const {
    // Opening a file for writing creates no folders, and the temporary folder starts without this
    // one.
    QDir(programFolder_.path()).mkpath(QStringLiteral("lang"));
    WriteFile(programFolder_.filePath(QStringLiteral("lang/ORVAlang.ini")), text);
  }

  static QString Setting(const QString& section, const QString& key) {
    // The default tells an absent key from one stored empty.
    return IniFile(settingsFilePath()).readString(section, key, QStringLiteral("<missing>"));
  }

  static void WriteFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(text);
  }

  QTemporaryDir home_;
  QTemporaryDir programFolder_;
  ScriptedPrompts prompts_;
  platform::ManualClock clock_;
  RecordingDeviceManager deviceManager_;
  MainFormSetup setup_;
};

}  // namespace orva::testing
