#pragma once
// Shared by the application tests: one Qt application, prompts answered from a script instead
// of shown, and a scratch application-data folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <ostream>

#include "app/ui/user_prompts.h"
#include "tests/data/qstring_printing.h"

namespace orva::testing {

// One application for the whole test program, made before the first test. It goes before the
// program exits: left to the static destructors, Qt's input devices would outlive what they need.
class QtApplicationEnvironment final : public ::testing::Environment {
 public:
  void SetUp() override { application_ = std::make_unique<QApplication>(argc_, argv_); }
  void TearDown() override { application_.reset(); }

 private:
  int argc_ = 1;
  char name_[16] = "orva-app-tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> application_;
};

inline ::testing::Environment* const qtApplicationEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

// Notes every message and beep and answers input boxes from `answers`, in order; with no
// answer left the box counts as cancelled.
class ScriptedPrompts final : public UserPrompts {
 public:
  void showMessage(const QString& text) override { messages.append(text); }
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

// Points XDG_DATA_HOME at a fresh folder for the life of the object, so the settings file
// is the test's own.
class ScratchDataHome {
 public:
  ScratchDataHome() : previous_(qgetenv("XDG_DATA_HOME")) { qputenv("XDG_DATA_HOME", dir_.path().toUtf8()); }
  ~ScratchDataHome() { qputenv("XDG_DATA_HOME", previous_); }
  ScratchDataHome(const ScratchDataHome&) = delete;
  ScratchDataHome& operator=(const ScratchDataHome&) = delete;

  QString path() const { return dir_.path(); }
  // The settings file of the program, its folder created.
  QString settingsFile() const {
    const QString folder = dir_.path() + QStringLiteral("/orva-one");
    QDir().mkpath(folder);
    return folder + QStringLiteral("/ocon.ini");
  }
  QString filePath(const QString& name) const { return dir_.filePath(name); }

 private:
  QByteArray previous_;
  QTemporaryDir dir_;
};

// The language file the program ships, as it stands in the source tree.
inline QString shippedLanguageFile() {
  return QDir::cleanPath(QStringLiteral(ORVA_FIXTURES_DIR "/../../resources/lang/ORVAlang.ini"));
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  return file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace orva::testing
