#pragma once
// What the binning page and the checker page share: the one meter the main window hands them,
// the exposure list with its automatic and manual modes and the check of a typed time, the
// quantity names of a settings section with their illuminance or luminance wording, messages by
// key, and one capture with the sensor check and the over-exposure report.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/ui/handed_meter.h"
#include "app/ui/page_frame.h"
#include "app/ui/user_prompts.h"
#include "binning/file_chooser.h"
#include "instrument/colour/colour_result.h"

class QComboBox;
class QToolButton;

namespace orva {

struct DeviceContext;

class SingleMeterPage : public PageFrame {
  Q_OBJECT

 public:
  ~SingleMeterPage() override;

  void SetDevice(std::shared_ptr<DeviceContext> device, std::uint8_t illuminance, std::int32_t specialModel);
  // SetDevice with no meter, the illuminance flag the page has and no special model.
  void ClearDevice();

  void FillExposureList();
  void SetAutoMode(bool automatic);
  // 13 in automatic mode, else the chosen or typed time without its unit.
  std::int32_t GetExposureCode() const;

  const HandedMeter& meter() const { return meter_; }
  std::uint8_t autoExposure() const { return autoExposure_; }
  std::int32_t exposureCode() const { return exposureCode_; }
  UserPrompts& prompts() const { return prompts_; }
  FileChooser& files() const { return files_; }

 protected:
  // Without prompts or a file chooser the page answers its boxes and file dialogs with Qt's.
  SingleMeterPage(QWidget* owner, const QString& name, const char* vclClass, TSpLang* language,
                  const IniFile& languageFile, std::int32_t* averagingCount, UserPrompts* prompts,
                  FileChooser* files);

  // The exposure controls, named for the page; connected to the shared handlers.
  void addExposureControls(QWidget* parent, const char* autoName, const char* manualName,
                           const char* boxName);
  QToolButton* autoButton() const { return autoButton_; }
  QToolButton* manualButton() const { return manualButton_; }
  QComboBox* exposureBox() const { return exposureBox_; }

  // The page loads its quantity names again for the meter's wording.
  virtual void deviceChanged() = 0;

  // The names of keys COLUMN1 to COLUMNn of the settings section, the defaults where a key is
  // missing, "Lv" and "LUX" turned to the wording of the illuminance flag and written back, each
  // normalised. None, with M_CAN_OPEN_INI_FILE shown, when the settings file cannot be read; none
  // without a message when there is no application-data folder.
  std::optional<QStringList> loadQuantityNames(const QString& section, const QStringList& defaults,
                                               std::uint8_t illuminance);

  // One measurement of the handed meter into a new record; none, with its message, when the
  // sensor head is missing or the measurement failed, so that no verdict or class is ever given
  // for a result that was not measured.
  std::unique_ptr<ColourResult> measure();
  // The over-exposure box for the handed meter when the record is over-exposed.
  void reportOverExposure(const ColourResult& record);

  QString GetMsg(const char* key) const;
  void tell(const char* key) const;
  // True when no file is at the path or the user lets it be replaced.
  bool mayReplace(const QString& path) const;
  // A settings file that can't be read while the page is built is the main window's to report: it
  // read the same file first and said so once. Pages call this at the end of their constructor.
  void settingsProblemsFromNowOn() { settingsProblems_ = FileProblems::Report; }
  void tellSettingsUnreadable() const;
  QString deviceSerial() const;
  QString deviceModel() const;
  bool microsecondMeter() const;

  void exposureCloseUp();
  void exposureEnter();

  HandedMeter meter_;
  std::int32_t* averagingCount_;
  std::uint8_t autoExposure_ = 1;
  std::int32_t exposureCode_ = 13;

 private:
  std::unique_ptr<UserPrompts> ownPrompts_;
  UserPrompts& prompts_;
  FileProblems settingsProblems_ = FileProblems::LeaveToOwner;
  std::unique_ptr<FileChooser> ownFiles_;
  FileChooser& files_;
  QToolButton* autoButton_ = nullptr;
  QToolButton* manualButton_ = nullptr;
  QComboBox* exposureBox_ = nullptr;
};

}  // namespace orva
