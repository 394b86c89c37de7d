#pragma once
#include <QString>
#include <cstdint>
#include <memory>

#include "app/ui/handed_meter.h"
#include "app/ui/page_frame.h"

namespace orva {

// The pass/fail checker page as the main window drives it: it keeps the shared values and the
// meter it is handed. Its quantities, limits and verdicts belong to the page itself.
class TframeChecker : public PageFrame {
  Q_OBJECT

 public:
  TframeChecker(QWidget* owner, TSpLang* language, const IniFile& languageFile, std::uint8_t* modelMask,
                std::uint8_t* passSound, std::uint8_t* failSound, std::int32_t* averagingCount);

  void SetDevice(std::shared_ptr<DeviceContext> device, std::uint8_t illuminance, std::int32_t specialModel);
  // SetDevice with no meter, the illuminance flag the page has and no special model.
  void ClearDevice();
  void LoadLanguage(const QString& code);

  const HandedMeter& meter() const { return meter_; }

 private:
  std::uint8_t* modelMask_;
  std::uint8_t* passSound_;
  std::uint8_t* failSound_;
  std::int32_t* averagingCount_;
  HandedMeter meter_;
};

}  // namespace orva
