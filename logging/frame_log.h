#pragma once
#include <QString>
#include <cstdint>
#include <memory>

#include "app/ui/handed_meter.h"
#include "app/ui/page_frame.h"

namespace orva {

class TlogReportForm;

// The logging page as the main window drives it: it keeps what it is handed and carries the
// fields the main window reads. The logging run, its engine, dataset and trend chart belong to
// the page itself and are not here yet.
class TframeLog : public PageFrame {
  Q_OBJECT

 public:
  TframeLog(QWidget* owner, TlogReportForm* reportForm, TSpLang* language, const IniFile& languageFile,
            std::uint8_t* modelMask);

  void SetDevice(std::shared_ptr<DeviceContext> device, std::uint8_t illuminance, std::int32_t specialModel);
  // SetDevice with no meter, the illuminance flag the page has and no special model.
  void ClearDevice();
  // Ends a logging run.
  void StopCapture();
  void LoadLanguage(const QString& code);

  TlogReportForm* reportForm() const { return reportForm_; }
  const HandedMeter& meter() const { return meter_; }

  // Non-zero while a log runs: refuses the close, and leaving the LOG tab when 1.
  std::int32_t logRunning = 0;
  // Set when a periodic cycle found a meter gone; read and cleared by the main window.
  std::uint8_t connectionLost = 0;

 private:
  TlogReportForm* reportForm_;
  std::uint8_t* modelMask_;
  HandedMeter meter_;
};

}  // namespace orva
