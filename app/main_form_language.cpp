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
  const QString path = SettingsFilePath();
  if (path.isEmpty()) return;
  languageCode_ = IniFile(path)
                      .ReadString(QStringLiteral("GLOBAL_INFO"), QStringLiteral("LANG"),
                                  QString::fromLatin1(kDefaultLanguage))
                      .toStdString();
  languageFile_ = std::make_unique<IniFile>(programFolder_ + QLatin1Char('/') + QLatin1String(kLanguageFile));
}

QString TForm1::GetMsg(const QString& key, const std::string& code) const {
  const QString fallback = QString::fromLatin1(kMissingMessage);
  if (!languageFile_) return fallback;
  return languageFile_->ReadString(QString::fromStdString(code), key, fallback);
}

void TForm1::SaveLanguage(const std::string& code) {
  const QString path = SettingsFilePath();
  if (path.isEmpty()) return;
  IniFile(path).WriteString(QStringLiteral("GLOBAL_INFO"), QStringLiteral("LANG"), QString::fromStdString(code));
}

void TForm1::ApplyLanguage(const std::string& code) {
  frameLog_->LoadLanguage(code);
  frmView_->LoadLanguage(code);
  frameBin_->LoadLanguage(code);
  frameChecker_->LoadLanguage(code);
  frTransm_->LoadLanguage(code);
  logReportForm_->ApplyLanguage(code);
  frmTM30_->LoadLanguage(code);
  setWindowTitle(QString::fromLatin1(kProductTitle));
  CheckBox1->setText(QStringLiteral("Auto Dark Calibration"));
  setMatrix->setText(QStringLiteral("set Matrix"));
  slbURL->setText(QString::fromLatin1(kWebAddress));
}

}  // namespace orva
