#pragma once
#include <QString>
#include <QWidget>

#include "platform/qt/form_components.h"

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

  const platform::ComponentList& components() const { return components_; }
  const QString& languageCode() const { return languageCode_; }

 private:
  platform::ComponentList components_;
  TSpLang* language_;
  const IniFile& languageFile_;
  QString languageCode_;
};

}  // namespace orva
