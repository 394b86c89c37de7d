// The main window's language code, language file and message lookup.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "app/app_paths.h"
#include "app/brand.h"
#include "app/ini_file.h"
#include "app/main_form.h"
#include "binning/frame_bin.h"
#include "binning/frame_checker.h"
#include "logging/frame_log.h"
#include "reports/log_report_form.h"
#include "view/fr_transm.h"
#include "view/frm_tm30.h"
#include "view/frm_view.h"

namespace orva {

// Without an application-data folder the code stays unset and no language file is opened, so
// every lookup yields its default.
void TForm1::OpenIniFiles() {
  const QString path = settingsFilePath();
  if (path.isEmpty()) return;
  // The fallback code applies when the settings hold no LANG entry, as on a first start.
  languageCode_ = IniFile(path).readString(QStringLiteral("GLOBAL_INFO"), QStringLiteral("LANG"),
                                           QString::fromLatin1(kDefaultLanguage));
  languageFile_.load(programFolder_ + QLatin1Char('/') + QLatin1String(kLanguageFile));
}

// The language code is the section and key the entry within it. There is a single lookup: a text
// absent from that section yields kMissingMessage, with no second try in another language.
QString TForm1::GetMsg(const QString& key, const QString& code) const {
  return languageFile_.readString(code, key, QString::fromLatin1(kMissingMessage));
}

// Writes the entry that OpenIniFiles reads at the next start; without a settings path the choice
// is not kept.
void TForm1::SaveLanguage(const QString& code) {
  const QString path = settingsFilePath();
  if (path.isEmpty()) return;
  IniFile(path).writeString(QStringLiteral("GLOBAL_INFO"), QStringLiteral("LANG"), code);
}

// Calls into every page, so all of them must exist first. It does not change languageCode_, which
// the caller has to keep in step.
void TForm1::ApplyLanguage(const QString& code) {
  frameLog_->LoadLanguage(code);
  frmView_->LoadLanguage(code);
  frameBin_->LoadLanguage(code);
  frameChecker_->LoadLanguage(code);
  frTransm_->LoadLanguage(code);
  logReportForm_->ApplyLanguage(code);
  frmTM30_->LoadLanguage(code);
  // From here on the texts are the same for every code.
  setWindowTitle(QString::fromLatin1(kProductTitle));
  CheckBox1->setText(QStringLiteral("Auto Dark Calibration"));
  setMatrix->setText(QStringLiteral("set Matrix"));
  slbURL->setText(QString::fromLatin1(kWebAddress));
}

}  // namespace orva
