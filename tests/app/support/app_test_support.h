#pragma once
// Shared by the application tests: a Qt application, a notifier that records instead of
// showing a box, and a scratch application-data folder.
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <ostream>

#include "app/ui/notifier.h"

namespace orva::testing {

inline QApplication& testApplication() {
  static int argc = 1;
  static char name[] = "orva-app-tests";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

class RecordingNotifier final : public Notifier {
 public:
  void showMessage(const QString& text) override { messages.append(text); }
  QStringList messages;
};

// Points XDG_DATA_HOME at a fresh folder for the life of the object, so the settings file
// is the test's own.
class ScratchDataHome {
 public:
  ScratchDataHome() : previous_(qgetenv("XDG_DATA_HOME")) {
    testApplication();
    qputenv("XDG_DATA_HOME", dir_.path().toUtf8());
  }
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

// Readable QStrings in test failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
