#include "app/app_paths.h"

#include <QCoreApplication>

#include "platform/qt/app_data_folder.h"

namespace orva {

QString settingsFilePath() {
  const QString folder = platform::appDataFolder();
  return folder.isEmpty() ? QString() : folder + QStringLiteral("/ocon.ini");
}

QString ProgramFolder() { return QCoreApplication::applicationDirPath(); }

}  // namespace orva
