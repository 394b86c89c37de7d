// The main window's language: its lookups, the re-captioning of the window and its pages, and
// the settings dialog through which the language changes.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "app/brand.h"
#include "app/device_tree/sp_exp_dev_mgr.h"
#include "app/language/sp_lang.h"
#include "app/settings/fm_set.h"
#include "shell/main_form.h"
#include "shell/sequence_guard.h"
#include "binning/frame_bin.h"
#include "binning/frame_checker.h"
#include "logging/frame_log.h"
#include "reports/log_report_form.h"
#include "view/transm/fr_transm.h"
#include "view/tm30/frm_tm30.h"
#include "view/page/frm_view.h"

namespace orva {

void TForm1::OpenIniFiles() { language_.OpenIniFiles(); }

QString TForm1::GetMsg(const QString& key, const QString& code) const { return language_.GetMsg(key, code); }

QString TForm1::Text(const char* key, const QString& english) const {
  return language_.Text(QLatin1String(key), english);
}

void TForm1::SaveLanguage(const QString& code) { language_.SaveLanguage(code); }

void TForm1::ApplyLanguage(const QString& code) {
  // Qt's own dialogs and box buttons follow the language too; English where Qt has no translation.
  qtTexts_.use(code);
  deviceTree_->Fill(detectedDevices_);
  languageService_->setLanguageCode(code);
  frameLog_->LoadLanguage(code);
  frmView_->LoadLanguage(code);
  frameBin_->LoadLanguage(code);
  frameChecker_->LoadLanguage(code);
  frTransm_->LoadLanguage(code);
  logReportForm_->ApplyLanguage(code);
  frmTM30_->LoadLanguage(code);
  language_.applyCaptions(*this, components_, code, QString::fromLatin1(kWebAddress));
}

void TForm1::btnSettingClick() {
  const SequenceGuard sequence(sequencesRunning_);
  // Whatever closed the dialog, it has already changed what it changes in the record.
  settingsDialog_->exec();
  language_.setCode(setting_.languageCode);
  ApplyLanguage(language_.code());
  SaveLanguage(language_.code());
  passSound_ = setting_.passSound;
  failSound_ = setting_.failSound;
  averagingCount_ = setting_.averagingCount;
  ApplyDeviceSettings();
  if (!AllCalibrated()) RunDarkCalibration();
}

}  // namespace orva
