#include "data/bins/bin_file_io.h"

#include <QFile>
#include <QFileInfo>

#include "data/files/file_bytes.h"
#include "platform/qt/app_data_folder.h"

namespace orva {

std::optional<std::string> ReadBinFileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return bytes.toStdString();
}

bool WriteBinFileText(const QString& path, std::string_view text) { return SaveFileBytes(path, text); }

QString LastBinSetPath() {
  const QString folder = platform::appDataFolder();
  return folder.isEmpty() ? QString() : folder + QStringLiteral("/LoadBIN.xls");
}

QString ExampleBinSetPath(const QString& programFolder) {
  return programFolder + QStringLiteral("/Examples/BIN/ANSI_2011.xls");
}

QString StartupBinSetPath(const QString& programFolder) {
  const QString last = LastBinSetPath();
  if (!last.isEmpty() && QFileInfo::exists(last)) return last;
  return ExampleBinSetPath(programFolder);
}

}  // namespace orva
