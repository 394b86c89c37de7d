#pragma once
#include <QString>
#include <cstdint>
#include <memory>

#include "app/ui/handed_meter.h"
#include "app/ui/page_frame.h"

namespace orva {

// The TM-30 page as the main window drives it. The main window keeps it without a parent, so
// it is never shown; its tab is gone from the page control.
class TfrmTM30 : public PageFrame {
  Q_OBJECT

 public:
  TfrmTM30(QWidget* owner, TSpLang* language, const IniFile& languageFile, std::uint8_t* passSound,
           std::int32_t* averagingCount);

  void SetDevice(std::shared_ptr<DeviceContext> device, std::uint8_t illuminance);
  void ClearDevice();
  void LoadLanguage(const QString& code);

  const HandedMeter& meter() const { return meter_; }

 private:
  std::uint8_t* passSound_;
  std::int32_t* averagingCount_;
  HandedMeter meter_;
};

}  // namespace orva
