#include "reports/log_report_form.h"

namespace orva {

TlogReportForm::TlogReportForm(QWidget* owner, TSpLang* language, const IniFile& languageFile)
    : QWidget(owner, Qt::Window), language_(language), languageFile_(languageFile) {
  nameComponent(this, QStringLiteral("logReportForm"), "TlogReportForm");
}

void TlogReportForm::ApplyLanguage(const QString& code) { languageCode_ = code; }

}  // namespace orva
