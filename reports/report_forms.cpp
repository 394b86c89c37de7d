#include "reports/report_forms.h"

#include "platform/qt/form_components.h"

namespace orva {

ReportForm::ReportForm(QWidget* owner, const char* name, const char* vclClass) : QWidget(owner, Qt::Window) {
  platform::nameComponent(this, name, vclClass);
}

}  // namespace orva
