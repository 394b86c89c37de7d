#include "app/firmware/firmware_server.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "app/ini/ini_file.h"
#include "platform/qt/app_data_folder.h"

namespace orva {
namespace {

const QString kSection = QStringLiteral("FTP");

bool othersMayAccess(const QFileInfo& file) {
  const QFile::Permissions open = QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
  return (file.permissions() & open) != 0;
}

bool isPlainHost(const QString& host) {
  static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9.-]{1,253}$"));
  static const QRegularExpression bracketedV6(QStringLiteral("^\\[[0-9A-Fa-f:.]{2,45}\\]$"));
  return name.match(host).hasMatch() || bracketedV6.match(host).hasMatch();
}

}  // namespace

QString FirmwareServerFilePath() {
  return platform::appDataFolder() + QStringLiteral("/firmware-server.ini");
}

FirmwareServerRead ReadFirmwareServer(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return {};
  if (othersMayAccess(info))
    return {std::nullopt, QStringLiteral("%1 may be read by other users; allow only its owner.").arg(path)};
  IniFile ini;
  if (!ini.load(path)) return {std::nullopt, QStringLiteral("%1 cannot be read.").arg(path)};

  FirmwareServer server;
  server.host = ini.readString(kSection, QStringLiteral("Host"), QString());
  server.account = ini.readString(kSection, QStringLiteral("Account"), QString());
  server.password = ini.readString(kSection, QStringLiteral("Password"), QString());
  bool portIsNumber = false;
  server.port = ini.readString(kSection, QStringLiteral("Port"), QStringLiteral("21")).toInt(&portIsNumber);
  if (!isPlainHost(server.host))
    return {std::nullopt, QStringLiteral("%1 names no usable host.").arg(path)};
  if (!portIsNumber || server.port < 1 || server.port > 65535)
    return {std::nullopt, QStringLiteral("%1 names no usable port.").arg(path)};
  return {server, QString()};
}

}  // namespace orva
