#pragma once
// What every report form is: a hidden window of the application, named like its form.
#include <QWidget>

namespace orva {

class ReportForm : public QWidget {
  Q_OBJECT

 protected:
  ReportForm(QWidget* owner, const char* name, const char* vclClass);
};

}  // namespace orva
