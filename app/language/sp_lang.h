#pragma once
#include <QString>

#include "app/ini/ini_file.h"
#include "app/language/language_files.h"
#include "app/ui/user_prompts.h"

namespace orva {

// The language service every page holds: its own language file and the code of the
// language in use, and the lookup of message texts by key.
class TSpLang {
 public:
  // Language "ENG", then OpenIniFiles.
  explicit TSpLang(UserPrompts& prompts, QString languageFilePath = defaultLanguageFilePath(),
                   FileProblems problems = FileProblems::Report);

  // Reads the code from the settings file and loads the language file.
  void OpenIniFiles();
  // The text of key in the service's language, else in English; "Put Right Message Here"
  // when neither has it.
  QString GetMsg(const QString& key) const;

  const QString& languageCode() const { return languageCode_; }
  void setLanguageCode(const QString& code) { languageCode_ = code; }
  const IniFile& languageFile() const { return languageFile_; }

 private:
  UserPrompts& prompts_;
  QString languageFilePath_;
  FileProblems problems_;
  IniFile languageFile_;
  QString languageCode_ = QLatin1String(kDefaultLanguageCode);
};

}  // namespace orva
