#pragma once
#include <QString>

#include "app/ui/page_frame.h"

namespace orva {

// The report form of the logging page. Made by the main window and handed to the logging page;
// its pictures and report drawing belong to the form itself and are not here yet.
class TlogReportForm : public PageFrame {
  Q_OBJECT

 public:
  TlogReportForm(QWidget* owner, TSpLang* language, const IniFile& languageFile);

  void ApplyLanguage(const QString& code);
};

}  // namespace orva
