#include "app/settings/fm_set.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <iterator>
#include <vector>

#include "app/language/caption_rules.h"
#include "app/language/fixed_texts.h"
#include "app/language/language_files.h"
#include "app/settings/setting_values.h"
#include "app/settings/settings_file.h"
#include "app/ui/captions.h"
#include "app/ui/slider_switch.h"
#include "app/ui/window_placement.h"

namespace orva {
namespace {

const QString kSettingSection = QStringLiteral("SETTING");

struct StoredEdit {
  const char* edit;
  const char* key;
  const char* fallback;
};
constexpr StoredEdit kStoredEdits[] = {
    {"edtFreqSet", "FREQ", "60"},
    {"edtMaxTime", "MAX_TIME", "500"},
    {"edtAvgTimes", "AVG_TIMES", "1"},
};

const char* const kSyncControls[] = {"enlabFreqSet",   "edtFreqSet", "rbSyncModeNormal",
                                     "rbSyncModeFast", "enMaxTime",  "edtMaxTime"};

struct LanguageButton {
  const char* name;
  const char* code;
  const char* caption;
};
// Each language is named in its own words, whatever the dialog's language.
constexpr LanguageButton kLanguageButtons[] = {
    {"sbtnENG", "ENG", "English"}, {"sbtnCHT", "CHT", "繁體中文"}, {"sbtnJPN", "JPN", "日本語"},
    {"sbtnDEU", "DEU", "Deutsch"}, {"sbtnITA", "ITA", "Italiano"}, {"sbtnESP", "ESP", "Español"},
    {"sbtnRUS", "RUS", "Русский"}, {"sbtnFRA", "FRA", "Français"},
};

const CaptionRules& settingsDialogCaptionRules() {
  static const CaptionRules rules = {
      {QStringLiteral("TGroupBox"), {}, {}, false, {nameCaption("TGroupBox")}},
      {QStringLiteral("TsGroupBox"), {}, {}, false, {nameCaption("TsGroupBox")}},
      {QStringLiteral("TsButton"), {}, {}, false, {nameCaption("TsButton"), nameHint("TsButton")}},
      {QStringLiteral("TsLabel"), {}, {}, true, {nameCaption("TsLabel")}},
      {QStringLiteral("TRadioButton"),
       {},
       {},
       false,
       {nameCaption("TRadioButton"), nameHint("TRadioButton")}},
      {QStringLiteral("TsRadioButton"), {}, {}, false, {nameCaption("TsRadioButton")}},
      {QStringLiteral("TsSlider"), {}, {}, false, sliderTexts()},
  };
  return rules;
}

}  // namespace

TfmSet::TfmSet(QWidget* owner, const IniFile& languageFile, TSettingInfo& setting, UserPrompts& prompts,
               FileProblems problems)
    : QDialog(owner), languageFile_(languageFile), setting_(setting), prompts_(prompts), problems_(problems) {
  setModal(true);
  setWindowFlag(Qt::WindowStaysOnTopHint);
  build();
  LoadLanguage(setting_.languageCode);
  EnableSyncControls(false);
  LoadSettings();
  new CentredPlacement(this, CentreOn::Owner);
}

TfmSet::~TfmSet() { SaveSettings(); }

void TfmSet::build() {
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  auto* slideVoice = components_.add(new QGroupBox(QStringLiteral("General Options"), this),
                                     QStringLiteral("slideVoice"), "TsGroupBox");
  auto* sounds = new QHBoxLayout(slideVoice);
  sounds->addWidget(
      components_.add(new QLabel(QStringLiteral("Pass"), slideVoice), QStringLiteral("slbeepok"), "TsLabel"));
  sSlider0_ = components_.add(new SliderSwitch(slideVoice), QStringLiteral("sSlider0"), "TsSlider");
  sSlider0_->setChecked(setting_.passSound != 0);
  sounds->addWidget(sSlider0_);
  sounds->addSpacing(24);
  sounds->addWidget(
      components_.add(new QLabel(QStringLiteral("Fail"), slideVoice), QStringLiteral("slbeepng"), "TsLabel"));
  sSlider1_ = components_.add(new SliderSwitch(slideVoice), QStringLiteral("sSlider1"), "TsSlider");
  sSlider1_->setChecked(setting_.failSound != 0);
  sounds->addWidget(sSlider1_);
  sounds->addStretch();
  layout->addWidget(slideVoice);

  auto* languages = components_.add(new QGroupBox(QStringLiteral("Language"), this),
                                    QStringLiteral("GroupBox3"), "TGroupBox");
  auto* languageGrid = new QGridLayout(languages);
  auto* languageGroup = new QButtonGroup(languages);
  for (int i = 0; i < static_cast<int>(std::size(kLanguageButtons)); ++i) {
    const LanguageButton& entry = kLanguageButtons[i];
    auto* button = components_.add(new QPushButton(QString::fromUtf8(entry.caption), languages),
                                   QLatin1String(entry.name), "TsSpeedButton");
    button->setCheckable(true);
    button->setChecked(setting_.languageCode == QLatin1String(entry.code));
    languageGroup->addButton(button);
    const QString code = QLatin1String(entry.code);
    connect(button, &QPushButton::clicked, this, [this, code] { languageButtonClick(code); });
    languageGrid->addWidget(button, i / 4, i % 4);
  }
  layout->addWidget(languages);

  auto* gbExpMode = components_.add(new QGroupBox(QStringLiteral("Exposure Mode"), this),
                                    QStringLiteral("gbExpMode"), "TsGroupBox");
  auto* exposure = new QHBoxLayout(gbExpMode);
  rbFastMode_ = components_.add(new QRadioButton(QStringLiteral("Fast Mode"), gbExpMode),
                                QStringLiteral("rbFastMode"), "TRadioButton");
  rbFastMode_->setChecked(true);
  exposure->addWidget(rbFastMode_);
  exposure->addWidget(components_.add(new QRadioButton(QStringLiteral("Normal Mode"), gbExpMode),
                                      QStringLiteral("rbNormalMode"), "TRadioButton"));
  exposure->addStretch();
  layout->addWidget(gbExpMode);

  auto* engbSyncMode = components_.add(new QGroupBox(QStringLiteral("Sync Mode setting"), this),
                                       QStringLiteral("engbSyncMode"), "TsGroupBox");
  auto* sync = new QGridLayout(engbSyncMode);
  sync->addWidget(components_.add(new QLabel(QStringLiteral("Sync Mode"), engbSyncMode),
                                  QStringLiteral("enlabSyncMode"), "TsLabel"),
                  0, 0);
  sSlider2_ = components_.add(new SliderSwitch(engbSyncMode), QStringLiteral("sSlider2"), "TsSlider");
  sync->addWidget(sSlider2_, 0, 1, Qt::AlignLeft);
  sync->addWidget(components_.add(new QLabel(QStringLiteral("Frequency"), engbSyncMode),
                                  QStringLiteral("enlabFreqSet"), "TsLabel"),
                  1, 0);
  edtFreqSet_ = components_.add(new QLineEdit(QStringLiteral("60"), engbSyncMode),
                                QStringLiteral("edtFreqSet"), "TsEdit");
  sync->addWidget(edtFreqSet_, 1, 1);
  sync->addWidget(components_.add(new QLabel(QStringLiteral("max time (ms)"), engbSyncMode),
                                  QStringLiteral("enMaxTime"), "TsLabel"),
                  2, 0);
  edtMaxTime_ = components_.add(new QLineEdit(QStringLiteral("500"), engbSyncMode),
                                QStringLiteral("edtMaxTime"), "TsEdit");
  sync->addWidget(edtMaxTime_, 2, 1);
  auto* syncTiming = new QHBoxLayout;
  syncTiming->addWidget(components_.add(new QRadioButton(QStringLiteral("Sync Time - Normal"), engbSyncMode),
                                        QStringLiteral("rbSyncModeNormal"), "TRadioButton"));
  rbSyncModeFast_ = components_.add(new QRadioButton(QStringLiteral("Sync Time - Fast"), engbSyncMode),
                                    QStringLiteral("rbSyncModeFast"), "TRadioButton");
  rbSyncModeFast_->setChecked(true);
  syncTiming->addWidget(rbSyncModeFast_);
  syncTiming->addStretch();
  sync->addLayout(syncTiming, 3, 0, 1, 2);
  layout->addWidget(engbSyncMode);

  auto* sltimes = components_.add(new QGroupBox(QStringLiteral("Averaging"), this), QStringLiteral("sltimes"),
                                  "TsGroupBox");
  auto* averaging = new QHBoxLayout(sltimes);
  edtAvgTimes_ =
      components_.add(new QLineEdit(QStringLiteral("1"), sltimes), QStringLiteral("edtAvgTimes"), "TsEdit");
  averaging->addWidget(edtAvgTimes_);
  layout->addWidget(sltimes);

  auto* sButton1 =
      components_.add(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("sButton1"), "TsButton");
  sButton1->setDefault(true);
  layout->addWidget(sButton1, 0, Qt::AlignRight);

  connect(sSlider0_, &QAbstractButton::toggled, this, &TfmSet::sSlider0SliderChange);
  connect(sSlider1_, &QAbstractButton::toggled, this, &TfmSet::sSlider1SliderChange);
  connect(sSlider2_, &SliderSwitch::changing, this, &TfmSet::sSlider2Changing);
  connect(sButton1, &QPushButton::clicked, this, &TfmSet::sButton1Click);
}

void TfmSet::LoadLanguage(const QString& code) {
  applyCaptionRules(settingsDialogCaptionRules(), components_, languageFile_, code);
  setCaption(components_.find(QStringLiteral("slideVoice")),
             languageText(languageFile_, code, QStringLiteral("sTBVolume.Hint"), QStringLiteral("TsGroupBox")));
  // The sounds' names read in English without a language file.
  setCaption(components_.find(QStringLiteral("slbeepok")),
             languageText(languageFile_, code, QStringLiteral("slbeepok.Caption"), QStringLiteral("Pass")));
  setCaption(components_.find(QStringLiteral("slbeepng")),
             languageText(languageFile_, code, QStringLiteral("slbeepng.Caption"), QStringLiteral("Fail")));
  setCaption(components_.find(QStringLiteral("sButton1")), QStringLiteral("OK"));
  setWindowTitle(
      languageText(languageFile_, code, QStringLiteral("btnSetting.Caption"), QStringLiteral("TsLabel")));
}

void TfmSet::EnableSyncControls(bool enabled) {
  for (const char* name : kSyncControls)
    if (auto* widget = components_.find<QWidget>(QLatin1String(name))) widget->setEnabled(enabled);
}

void TfmSet::LoadSettings() {
  const QString path = settingsFilePath();
  if (path.isEmpty()) return;
  IniFile settings;
  if (!settings.load(path)) {
    if (problems_ == FileProblems::Report)
      prompts_.showMessage(fixedText(languageFile_, setting_.languageCode, kSettingsFileError));
    return;
  }
  for (const StoredEdit& stored : kStoredEdits)
    components_.find<QLineEdit>(QLatin1String(stored.edit))
        ->setText(
            settings.readString(kSettingSection, QLatin1String(stored.key), QLatin1String(stored.fallback)));
}

bool TfmSet::SaveSettings() const {
  const QString path = settingsFilePath();
  if (path.isEmpty()) return false;
  // One write for all three, so that a crash leaves either the old or the new settings.
  std::vector<IniEntry> entries;
  for (const StoredEdit& stored : kStoredEdits)
    entries.push_back(
        {QLatin1String(stored.key), components_.find<QLineEdit>(QLatin1String(stored.edit))->text()});
  IniFile settings(path);
  return settings.writeStrings(kSettingSection, entries);
}

void TfmSet::sButton1Click() {
  const auto averagingCount = parseInRange(edtAvgTimes_->text(), kAveragingCountRange);
  if (!averagingCount) return refuse(edtAvgTimes_, "M_SET_AVG_TIMES_RANGE");
  const auto frequency = parseInRange(edtFreqSet_->text(), kFrequencyRange);
  if (!frequency) return refuse(edtFreqSet_, "M_SET_FREQ_RANGE");
  const auto maximumTime = parseInRange(edtMaxTime_->text(), kMaximumTimeRange);
  if (!maximumTime) return refuse(edtMaxTime_, "M_SET_MAX_TIME_RANGE");

  setting_.averagingCount = *averagingCount;
  setting_.frequency = *frequency;
  setting_.syncTimeMode = rbSyncModeFast_->isChecked() ? 0 : 1;
  setting_.syncMode = sSlider2_->isChecked() ? 1 : 0;
  setting_.exposureMode = rbFastMode_->isChecked() ? 0 : 1;
  setting_.maximumTime = *maximumTime;
  done(QDialog::Accepted);
}

void TfmSet::reject() { done(QDialog::Accepted); }

void TfmSet::languageButtonClick(const QString& code) {
  setting_.languageCode = code;
  LoadLanguage(code);
}

void TfmSet::sSlider0SliderChange() { setting_.passSound = setting_.passSound == 0 ? 1 : 0; }

void TfmSet::sSlider1SliderChange() { setting_.failSound = setting_.failSound == 0 ? 1 : 0; }

void TfmSet::sSlider2Changing(bool willBeOn) { EnableSyncControls(willBeOn); }

void TfmSet::refuse(QLineEdit* edit, const char* messageKey) {
  prompts_.showMessage(lookupMessage(languageFile_, setting_.languageCode, QLatin1String(messageKey)));
  edit->setFocus();
  edit->selectAll();
}

}  // namespace orva
