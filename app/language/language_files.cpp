#include "app/language/language_files.h"

#include <QCoreApplication>

#include "app/settings/settings_file.h"

namespace orva {
namespace {

const QString kGlobalSection = QStringLiteral("GLOBAL_INFO");
const QString kLanguageKey = QStringLiteral("LANG");

}  // namespace

QString languageFilePath(const QString& programFolder) {
  return programFolder + QStringLiteral("/lang/ORVAlang.ini");
}

QString defaultLanguageFilePath() { return languageFilePath(QCoreApplication::applicationDirPath()); }

void openLanguageFiles(const QString& languageFilePath, IniFile& languageFile, QString& code,
                       UserPrompts& prompts) {
  const QString settingsPath = settingsFilePath();
  if (settingsPath.isEmpty()) return;

  // The language file is loaded before the settings file is read, so that a settings file
  // that cannot be read is reported in words rather than with the missing-message text.
  const bool languageLoaded = languageFile.load(languageFilePath);

  IniFile settings;
  if (settings.load(settingsPath)) {
    code = settings.readString(kGlobalSection, kLanguageKey, QLatin1String(kDefaultLanguageCode));
  } else {
    code = QLatin1String(kDefaultLanguageCode);
    prompts.showMessage(lookupMessage(languageFile, code, QStringLiteral("M_CAN_OPEN_INI_FILE")));
  }
  if (!languageLoaded)
    prompts.showMessage(lookupMessage(languageFile, code, QStringLiteral("M_CAN_OPEN_INI_FILE")));
}

QString lookupMessage(const IniFile& languageFile, const QString& code, const QString& key) {
  return languageFile.readString(code, key, QLatin1String(kMissingMessage));
}

bool saveLanguageCode(const QString& code) {
  const QString settingsPath = settingsFilePath();
  if (settingsPath.isEmpty()) return false;
  IniFile settings(settingsPath);
  return settings.writeString(kGlobalSection, kLanguageKey, code);
}

}  // namespace orva
