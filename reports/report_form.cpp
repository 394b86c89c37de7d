/*
 * Creates the owned top-level window beneath each report form and registers its name.
 */
#include "reports/report_form.h"

#include "app/ui/component_list.h"

namespace orva {

ReportForm::ReportForm(QWidget* owner, const char* name, const char* vclClass) : QWidget(owner, Qt::Window) {
  nameComponent(this, QLatin1String(name), vclClass);
}

}  // namespace orva
