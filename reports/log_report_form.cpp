#include "reports/log_report_form.h"

namespace orva {

TlogReportForm::TlogReportForm(QWidget* owner, TSpLang* language, const IniFile& languageFile)
    : PageFrame(owner, Qt::Window, QStringLiteral("logReportForm"), "TlogReportForm", language,
                languageFile) {}

void TlogReportForm::ApplyLanguage(const QString& code) { languageCode_ = code; }

}  // namespace orva
