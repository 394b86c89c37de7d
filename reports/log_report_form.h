#pragma once
#include <QString>
#include <QWidget>

#include "app/ui/component_list.h"

namespace orva {

class IniFile;
class TSpLang;

// The report form of the logging page. Made by the main window and handed to the logging page;
// its pictures and report drawing belong to the form itself and are not here yet.
class TlogReportForm : public QWidget {
  Q_OBJECT

 public:
  TlogReportForm(QWidget* owner, TSpLang* language, const IniFile& languageFile);

  void ApplyLanguage(const QString& code);

  const ComponentList& components() const { return components_; }
  TSpLang* languageService() const { return language_; }
  const QString& languageCode() const { return languageCode_; }

 private:
  ComponentList components_;
  TSpLang* language_;
  const IniFile& languageFile_;
  QString languageCode_;
};

}  // namespace orva
