#pragma once
#include <QString>
#include <QWidget>

#include "app/ini/ini_file.h"
#include "app/language/language_files.h"
#include "app/ui/component_list.h"
#include "app/ui/user_prompts.h"

namespace orva {

// The main window's own language: the language file it shares with its pages and dialogs,
// the code of the language in use, its lookup of messages and the re-captioning of its own
// components. The window drives the rest of its language switch (device tree, language
// service, pages) itself.
class MainWindowLanguage {
 public:
  // Holds nothing until OpenIniFiles: every lookup yields its default.
  explicit MainWindowLanguage(UserPrompts& prompts, QString languageFilePath = defaultLanguageFilePath());

  // Reads the code from the settings file and loads the language file.
  void OpenIniFiles();
  // The text of key in the section named by code, else in "ENG"; "Put Right Message Here" when
  // neither has it.
  QString GetMsg(const QString& key, const QString& code) const;
  // The text of key in the window's language, else in "ENG"; english when neither has it (the
  // texts the window shows even without a language file).
  QString Text(const QString& key, const QString& english) const;
  // [GLOBAL_INFO] LANG in the settings file; false when it could not be written.
  bool SaveLanguage(const QString& code) const;

  // Re-captions the window's own components in the language named by code: the title, every
  // component of the list by its framework class (mainWindowCaptionRules), then the fixed
  // texts of CheckBox1, setMatrix and slbURL (the brand's web address).
  void applyCaptions(QWidget& window, const ComponentList& components, const QString& code,
                     const QString& webAddress) const;

  const QString& code() const { return code_; }
  void setCode(const QString& code) { code_ = code; }
  // The object handed to pages and dialogs; it stays the same for the window's life.
  const IniFile& languageFile() const { return languageFile_; }

 private:
  UserPrompts& prompts_;
  QString languageFilePath_;
  IniFile languageFile_;
  QString code_ = QLatin1String(kDefaultLanguageCode);
};

}  // namespace orva
