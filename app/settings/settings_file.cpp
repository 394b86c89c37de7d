#include "app/settings/settings_file.h"

#include "platform/qt/app_data_folder.h"

namespace orva {

QString settingsFilePath() {
  const QString folder = platform::appDataFolder();
  if (folder.isEmpty()) return {};
  return folder + QStringLiteral("/ocon.ini");
}

}  // namespace orva
