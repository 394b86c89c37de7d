#include "binning/single_meter_page.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QToolButton>
#include <utility>

#include "app/ini/ini_file.h"
#include "app/language/fixed_texts.h"
#include "app/language/language_files.h"
#include "app/language/sp_lang.h"
#include "app/settings/settings_file.h"
#include "app/tasks/measure_device.h"
#include "app/ui/typed_combo.h"
#include "data/items/column_name.h"
#include "data/items/numeric_text.h"
#include "instrument/device/device_context.h"
#include "instrument/device/device_manager.h"
#include "instrument/device/sensor_head.h"

namespace orva {
namespace {

// Item 13 of the millisecond list and item 7 of the microsecond list are the starting times.
constexpr int kMillisecondDefault = 13;
constexpr int kMicrosecondDefault = 7;

QStringList millisecondTimes(bool longTimes) {
  QStringList times;
  for (int ms : {6, 7, 8, 9}) times << QString::number(ms);
  for (int ms = 10; ms <= 90; ms += 10) times << QString::number(ms);
  for (int ms = 100; ms <= 900; ms += 100) times << QString::number(ms);
  times << QStringLiteral("1000");
  if (longTimes)
    for (int ms = 2000; ms <= 20000; ms += 1000) times << QString::number(ms);
  for (QString& time : times) time += QStringLiteral(" ms");
  return times;
}

QStringList microsecondTimes() {
  QStringList times;
  for (int decade = 100; decade <= 100000; decade *= 10)
    for (int step = decade == 100 ? 3 : 1; step <= 9; ++step) times << QString::number(step * decade);
  times << QStringLiteral("1000000");
  for (QString& time : times) time += QStringLiteral(" us");
  return times;
}

QString deviceText(const DeviceText& text) {
  const std::string_view view = DeviceTextView(text);
  return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

}  // namespace

SingleMeterPage::SingleMeterPage(QWidget* owner, const QString& name, const char* vclClass, TSpLang* language,
                                 const IniFile& languageFile, std::int32_t* averagingCount,
                                 UserPrompts* prompts, FileChooser* files)
    : PageFrame(owner, {}, name, vclClass, language, languageFile),
      averagingCount_(averagingCount),
      ownPrompts_(prompts ? nullptr : std::make_unique<QtUserPrompts>(this)),
      prompts_(prompts ? *prompts : *ownPrompts_),
      ownFiles_(files ? nullptr : std::make_unique<QtFileChooser>(this)),
      files_(files ? *files : *ownFiles_) {}

SingleMeterPage::~SingleMeterPage() = default;

void SingleMeterPage::addExposureControls(QWidget* parent, const char* autoName, const char* manualName,
                                          const char* boxName) {
  autoButton_ = components_.add(new QToolButton(parent), QLatin1String(autoName), "TsSpeedButton");
  autoButton_->setText(QStringLiteral("Auto\nMode"));
  autoButton_->setToolTip(QStringLiteral("Automatic Exposure Mode"));
  manualButton_ = components_.add(new QToolButton(parent), QLatin1String(manualName), "TsSpeedButton");
  manualButton_->setText(QStringLiteral("Manual\nMode"));
  manualButton_->setToolTip(QStringLiteral("Manual Exposure Mode"));
  for (QToolButton* button : {autoButton_, manualButton_}) {
    button->setCheckable(true);
    button->setAutoExclusive(true);
  }
  connect(autoButton_, &QToolButton::clicked, this, [this] { SetAutoMode(true); });
  connect(manualButton_, &QToolButton::clicked, this, [this] { SetAutoMode(false); });

  exposureBox_ = components_.add(new QComboBox(parent), QLatin1String(boxName), "TsComboBox");
  makeTypedEditable(exposureBox_);
  exposureBox_->lineEdit()->setMaxLength(100);
  exposureBox_->setToolTip(QStringLiteral("Exposure Time"));
  connect(exposureBox_, &QComboBox::activated, this, [this] { exposureCloseUp(); });
  connect(exposureBox_->lineEdit(), &QLineEdit::returnPressed, this, [this] { exposureEnter(); });
}

void SingleMeterPage::SetDevice(std::shared_ptr<DeviceContext> device, std::uint8_t illuminance,
                                std::int32_t specialModel) {
  meter_.set(std::move(device), illuminance, specialModel);
  deviceChanged();
}

void SingleMeterPage::ClearDevice() { SetDevice(nullptr, meter_.illuminance, 0); }

bool SingleMeterPage::microsecondMeter() const {
  return meter_.device && meter_.device->microsecondExposure != 0;
}

void SingleMeterPage::FillExposureList() {
  exposureBox_->clear();
  if (microsecondMeter()) {
    exposureBox_->addItems(microsecondTimes());
    exposureBox_->setCurrentIndex(kMicrosecondDefault);
  } else {
    exposureBox_->addItems(millisecondTimes(meter_.illuminance == 0));
    exposureBox_->setCurrentIndex(kMillisecondDefault);
  }
  SetAutoMode(true);
}

void SingleMeterPage::SetAutoMode(bool automatic) {
  autoButton_->setChecked(automatic);
  manualButton_->setChecked(!automatic);
  exposureBox_->setEnabled(!automatic);
  autoExposure_ = automatic ? 1 : 0;
}

std::int32_t SingleMeterPage::GetExposureCode() const {
  if (autoExposure_ != 0) return 13;
  const int index = exposureBox_->currentIndex();
  const QString text = exposureBox_->currentText();
  if (index < 0 || exposureBox_->itemText(index) != text)
    return StripUnitToInt(DigitsOnly(text) + QStringLiteral(" ms"));
  return StripUnitToInt(text);
}

void SingleMeterPage::exposureCloseUp() { exposureCode_ = GetExposureCode(); }

void SingleMeterPage::exposureEnter() {
  bool number = false;
  const int n = DigitsOnly(exposureBox_->currentText()).toInt(&number);
  if (microsecondMeter()) {
    if (!number || n > 1000000 || n < 300) {
      exposureBox_->setCurrentIndex(kMicrosecondDefault);
      exposureBox_->setEditText(QStringLiteral("1000 us"));
      tell("M_VIEW_WRONG_EXPORE_TIME");
      return;
    }
    exposureBox_->setEditText(QString::number(n) + QStringLiteral(" us"));
  } else {
    const int longest = meter_.illuminance == 1 ? 1000 : 20000;
    if (!number || n > longest || n < 6) {
      exposureBox_->setEditText(QStringLiteral("100 ms"));
      tell("M_VIEW_WRONG_EXPORE_TIME");
      return;
    }
    exposureBox_->setEditText(QString::number(n) + QStringLiteral(" ms"));
  }
  exposureCode_ = n;
}

std::optional<QStringList> SingleMeterPage::loadQuantityNames(const QString& section,
                                                              const QStringList& defaults,
                                                              std::uint8_t illuminance) {
  const QString path = settingsFilePath();
  if (path.isEmpty()) return std::nullopt;
  IniFile settings;
  if (!settings.load(path)) {
    tellSettingsUnreadable();
    return std::nullopt;
  }
  const QString wrong = illuminance == 1 ? QStringLiteral("Lv") : QStringLiteral("LUX");
  const QString right = illuminance == 1 ? QStringLiteral("LUX") : QStringLiteral("Lv");
  QStringList names;
  for (int n = 1; n <= defaults.size(); ++n) {
    const QString key = QStringLiteral("COLUMN%1").arg(n);
    QString name = settings.readString(section, key, defaults[n - 1]);
    if (name == wrong) {
      name = right;
      settings.writeString(section, key, name);
    }
    names << QString::fromStdString(NormalizeColumnName(name.toStdString()));
  }
  return names;
}

QString SingleMeterPage::deviceSerial() const {
  return meter_.device ? deviceText(meter_.device->serialNumber) : QString();
}

QString SingleMeterPage::deviceModel() const {
  return meter_.device ? deviceText(meter_.device->modelName.get()) : QString();
}

std::unique_ptr<ColourResult> SingleMeterPage::measure() {
  if (!meter_.device) return nullptr;
  exposureCode_ = GetExposureCode();
  if (!DevIsSensorConnected(meter_.device.get())) {
    prompts_.showMessage(Text(kSensorNotConnected));
    return nullptr;
  }
  std::unique_ptr<ColourResult> record = ColourResultCreate();
  if (!record) return nullptr;
  const int slot = DevMgrSlotOfDevice(*meter_.device);
  const std::int32_t averaging = averagingCount_ ? *averagingCount_ : 1;
  if (!MeasureDevice(slot, *record, autoExposure_ != 0, static_cast<std::uint32_t>(exposureCode_), averaging,
                     false)) {
    prompts_.showMessage(QStringLiteral("The measurement failed. Please check the meter and try again."));
    return nullptr;
  }
  return record;
}

void SingleMeterPage::reportOverExposure(const ColourResult& record) {
  if (!IsOverExposed(record)) return;
  prompts_.showMessage(Text(kOverExposure).arg(deviceSerial()));
}

QString SingleMeterPage::GetMsg(const char* key) const {
  if (language_) return language_->GetMsg(QLatin1String(key));
  return lookupMessage(languageFile_, languageCode_, QLatin1String(key));
}

void SingleMeterPage::tell(const char* key) const { prompts_.showMessage(GetMsg(key)); }

bool SingleMeterPage::mayReplace(const QString& path) const {
  return !QFileInfo::exists(path) ||
         files_.confirmOverwrite(GetMsg("M_WARNING"), GetMsg("M_BIN_SAVE_OVERWRITE") + path + QStringLiteral("?"));
}

void SingleMeterPage::tellSettingsUnreadable() const {
  if (settingsProblems_ == FileProblems::Report) tell("M_CAN_OPEN_INI_FILE");
}

}  // namespace orva
