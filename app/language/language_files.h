#pragma once
#include <QString>

#include "app/ini/ini_file.h"
#include "app/ui/user_prompts.h"

namespace orva {

// What a lookup of a message yields when the language file has no text for it.
inline constexpr char kMissingMessage[] = "Put Right Message Here";
// The language used when the settings file names none.
inline constexpr char kDefaultLanguageCode[] = "ENG";

// "lang/ORVAlang.ini" in the given program folder.
QString languageFilePath(const QString& programFolder);
// The same in the folder of the executable.
QString defaultLanguageFilePath();

// The start of everything that holds a language file: reads [GLOBAL_INFO] LANG of the
// settings file into code ("ENG" when it is missing or unreadable) and loads the language
// file. Does nothing when the application-data folder cannot be determined. A file that is
// there but cannot be read is reported once as "M_CAN_OPEN_INI_FILE", unless the report is
// left to the owner; a missing language file is no error, every lookup then yields its default.
void openLanguageFiles(const QString& languageFilePath, IniFile& languageFile, QString& code,
                       UserPrompts& prompts, FileProblems problems = FileProblems::Report);

// The text of key in the section named by code. A translation that lacks the key shows the
// English text of the "ENG" section rather than a class name; fallback only when neither has it.
QString languageText(const IniFile& languageFile, const QString& code, const QString& key,
                     const QString& fallback);
// The same for a key spelt in the code.
QString languageText(const IniFile& languageFile, const QString& code, const char* key,
                     const QString& fallback);

// languageText with kMissingMessage as the fallback.
QString lookupMessage(const IniFile& languageFile, const QString& code, const QString& key);

// Writes [GLOBAL_INFO] LANG to the settings file; false when that cannot be done.
bool saveLanguageCode(const QString& code);

}  // namespace orva
