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
  const auto refused = [&path](const char* why) {
    return FirmwareServerRead{std::nullopt, path + QLatin1Char(' ') + QLatin1String(why), QString()};
  };
  const QFileInfo info(path);
  if (!info.exists()) return {};
  if (othersMayAccess(info)) return refused("may be read by other users; allow only its owner.");
  IniFile ini;
  if (!ini.load(path)) return refused("cannot be read.");

  FirmwareServer server;
  server.host = ini.readString(kSection, QStringLiteral("Host"), QString());
  server.account = ini.readString(kSection, QStringLiteral("Account"), QString());
  server.password = ini.readString(kSection, QStringLiteral("Password"), QString());
  bool portIsNumber = false;
  server.port = ini.readString(kSection, QStringLiteral("Port"), QStringLiteral("21")).toInt(&portIsNumber);
  if (!isPlainHost(server.host)) return refused("names no usable host.");
  if (!portIsNumber || server.port < 1 || server.port > 65535) return refused("names no usable port.");
  const QString encryption = ini.readString(kSection, QStringLiteral("Encryption"), QStringLiteral("TLS"));
  if (encryption.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0) {
    server.requireTls = false;
    return {server, QString(), path + QStringLiteral(" allows plain FTP: the firmware check runs unencrypted.")};
  }
  if (encryption.compare(QLatin1String("TLS"), Qt::CaseInsensitive) != 0)
    return refused("names no known encryption (TLS, or none for plain FTP).");
  return {server, QString(), QString()};
}

}  // namespace orva
