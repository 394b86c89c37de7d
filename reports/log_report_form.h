#pragma once
#include <QWidget>
#include <string>

#include "platform/qt/form_components.h"

namespace orva {

class IniFile;
class TSpLang;

// The report form of the logging page. Made by the main window and handed to the logging page;
// its pictures and report drawing belong to the form itself and are not here yet.
class TlogReportForm : public QWidget {
  Q_OBJECT

 public:
  TlogReportForm(QWidget* owner, TSpLang* language, IniFile* languageFile);

  void ApplyLanguage(const std::string& code);

  const platform::ComponentList& components() const { return components_; }
  const std::string& languageCode() const { return languageCode_; }

 private:
  platform::ComponentList components_;
  TSpLang* language_;
  IniFile* languageFile_;
  std::string languageCode_;
};

}  // namespace orva
