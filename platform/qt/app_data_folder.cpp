#include "platform/qt/app_data_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace orva::platform {

QString appDataFolder() {
  // AppDataLocation follows the application name; set it even when no QCoreApplication
  // exists yet, so the folder is the same from main() and from tests.
  if (QCoreApplication::applicationName() != QLatin1String(kApplicationName))
    QCoreApplication::setApplicationName(QLatin1String(kApplicationName));
  QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  QDir().mkpath(folder);
  return QDir::cleanPath(folder);
}

}  // namespace orva::platform
