/*
 * Finds and loads the language file, reads and saves the user's language code in the settings
 * file, and looks texts up. openLanguageFiles fills the caller's IniFile and code, which the
 * caller then passes to each lookup; nothing is kept here between calls.
 */
#include "app/language/language_files.h"

#include <QCoreApplication>
#include <optional>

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
                       UserPrompts& prompts, FileProblems problems) {
  const QString settingsPath = settingsFilePath();
  // Leaves code and languageFile as the caller had them, and shows no message.
  if (settingsPath.isEmpty()) return;

  // The language file is loaded before the settings file is read, so that a settings file
  // that cannot be read is reported in words rather than with the missing-message text.
  const bool languageLoaded = languageFile.load(languageFilePath);

  IniFile settings;
  const bool settingsRead = settings.load(settingsPath);
  code = settingsRead ? settings.readString(kGlobalSection, kLanguageKey, QLatin1String(kDefaultLanguageCode))
                      : QLatin1String(kDefaultLanguageCode);
  // One message says it for both files.
  if ((!settingsRead || !languageLoaded) && problems == FileProblems::Report)
    prompts.showMessage(lookupMessage(languageFile, code, QStringLiteral("M_CAN_OPEN_INI_FILE")));
}

QString languageText(const IniFile& languageFile, const QString& code, const QString& key,
                     const QString& fallback) {
  // With code "DEU", a key found there wins, then "ENG", then fallback. With "ENG" itself the
  // second lookup repeats the first and ends in fallback.
  if (std::optional<QString> text = languageFile.find(code, key)) return *text;
  return languageFile.readString(QLatin1String(kDefaultLanguageCode), key, fallback);
}

QString languageText(const IniFile& languageFile, const QString& code, const char* key,
                     const QString& fallback) {
  // The conversion selects the QString overload; passing the bare pointer on would call this
  // function again without end.
  return languageText(languageFile, code, QLatin1String(key), fallback);
}

QString lookupMessage(const IniFile& languageFile, const QString& code, const QString& key) {
  return languageText(languageFile, code, key, QLatin1String(kMissingMessage));
}

bool saveLanguageCode(const QString& code) {
  const QString settingsPath = settingsFilePath();
  if (settingsPath.isEmpty()) return false;
  // The result of loading isn't looked at here, because writeString reads the file again and
  // returns false if that fails.
  IniFile settings(settingsPath);
  return settings.writeString(kGlobalSection, kLanguageKey, code);
}

}  // namespace orva
