/*
 * Gathers the options for the USB bridge, starting from the defaults of LibusbBridgeOptions and
 * adding to them. The rule path and the message handler are set first, so the early returns carry
 * them too.
 */
#include "shell/usb_bridge_options.h"

#include <QDir>
#include <QtGlobal>
#include <algorithm>

#include "app/ini/ini_file.h"

namespace orva {

LibusbBridgeOptions UsbBridgeOptions(const QString& settingsFile, const QString& programFolder) {
  LibusbBridgeOptions options;
  options.udevRulePath =
      QDir::cleanPath(QDir(programFolder).absoluteFilePath(QLatin1String(kUdevRuleFile))).toStdString();
  // The "%s" format keeps percent signs in the message from being read as format codes.
  options.notice = [](const std::string& message) { qWarning("%s", message.c_str()); };
  if (settingsFile.isEmpty()) return options;

  const QString ids = IniFile(settingsFile).readString(QStringLiteral("USB_INFO"), QStringLiteral("DEVICE_IDS"), {});
  std::string error;
  const auto more = ParseUsbIdentities(ids.toStdString(), error);
  // One bad entry discards the whole configured list, not just itself.
  if (!more) {
    qWarning("%s [USB_INFO] DEVICE_IDS: %s; only %s is looked for", qPrintable(settingsFile), error.c_str(),
             UsbIdentityText(kMeterBridgeIdentity).c_str());
    return options;
  }
  // An identity already present, built in or listed twice, is added once.
  for (const UsbIdentity& identity : *more)
    if (std::ranges::find(options.identities, identity) == options.identities.end())
      options.identities.push_back(identity);
  return options;
}

}  // namespace orva
