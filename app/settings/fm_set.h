#pragma once
#include <QDialog>
#include <QString>

#include "app/ini/ini_file.h"
#include "app/settings/setting_info.h"
#include "app/ui/component_list.h"
#include "app/ui/user_prompts.h"

class QLineEdit;
class QRadioButton;

namespace orva {

class SliderSwitch;

// The settings dialog. It edits the main window's settings record: language and sounds as
// soon as they are clicked, the other fields on OK. Its three numeric edits are remembered
// in [SETTING] of the settings file: read when it is built, written when it is destroyed.
class TfmSet : public QDialog {
  Q_OBJECT

 public:
  // Keeps the language file and the record (both outlive the dialog), captions the dialog
  // in the record's language, disables the synchronous-mode controls and fills the edits
  // from the settings file.
  TfmSet(QWidget* owner, const IniFile& languageFile, TSettingInfo& setting, UserPrompts& prompts,
         FileProblems problems = FileProblems::Report);
  ~TfmSet() override;

  void LoadLanguage(const QString& code);
  void EnableSyncControls(bool enabled);
  // The three edits from [SETTING]; the record stays as it is.
  void LoadSettings();
  // The three edits' texts to [SETTING] in one write of the file; false, with none of them
  // written, when the file could not be written.
  bool SaveSettings() const;

  const ComponentList& components() const { return components_; }

  // OK: takes the edits and choices into the record and closes with the OK result. A value
  // the program cannot use is refused with a message, and then nothing is taken.
  void sButton1Click();

 protected:
  // Closing the dialog any other way ends it with the OK result too, taking no edit.
  void reject() override;

 private:
  void build();
  void languageButtonClick(const QString& code);
  void sSlider0SliderChange();
  void sSlider1SliderChange();
  void sSlider2Changing(bool willBeOn);
  void refuse(QLineEdit* edit, const char* messageKey);

  const IniFile& languageFile_;
  TSettingInfo& setting_;
  UserPrompts& prompts_;
  FileProblems problems_;
  ComponentList components_;

  SliderSwitch* sSlider0_ = nullptr;
  SliderSwitch* sSlider1_ = nullptr;
  SliderSwitch* sSlider2_ = nullptr;
  QRadioButton* rbFastMode_ = nullptr;
  QRadioButton* rbSyncModeFast_ = nullptr;
  QLineEdit* edtFreqSet_ = nullptr;
  QLineEdit* edtMaxTime_ = nullptr;
  QLineEdit* edtAvgTimes_ = nullptr;
};

}  // namespace orva
