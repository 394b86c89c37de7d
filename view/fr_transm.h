#pragma once
#include <QString>
#include <cstdint>
#include <memory>

#include "app/ui/handed_meter.h"
#include "app/ui/page_frame.h"

namespace orva {

// The transmittance page as the main window drives it. Made without an owner; the main window
// sets its parent. Measuring and the reference comparison belong to the page itself.
class TfrTransm : public PageFrame {
  Q_OBJECT

 public:
  TfrTransm(TSpLang* language, const IniFile& languageFile, std::uint8_t* passSound,
            std::int32_t* averagingCount);

  // Keeps the meter (none when null); the page's range comes from it.
  void SetDevice(std::shared_ptr<DeviceContext> device, std::uint8_t illuminance);
  // SetDevice with no meter and the illuminance flag the page has.
  void ClearDevice();
  void LoadLanguage(const QString& code);

  const HandedMeter& meter() const { return meter_; }

 private:
  std::uint8_t* passSound_;
  std::int32_t* averagingCount_;
  HandedMeter meter_;
};

}  // namespace orva
