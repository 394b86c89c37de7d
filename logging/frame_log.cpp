#include "logging/frame_log.h"

#include <utility>

namespace orva {

TframeLog::TframeLog(QWidget* owner, TlogReportForm* reportForm, TSpLang* language,
                     const IniFile& languageFile, std::uint8_t* modelMask)
    : PageFrame(owner, {}, QStringLiteral("frameLog"), "TframeLog", language, languageFile),
      reportForm_(reportForm),
      modelMask_(modelMask) {
  showNote(QStringLiteral("The logging page is not built yet."));
}

void TframeLog::SetDevice(std::shared_ptr<DeviceContext> device, std::uint8_t illuminance,
                          std::int32_t specialModel) {
  meter_.set(std::move(device), illuminance, specialModel);
}

void TframeLog::ClearDevice() { meter_.clear(); }

void TframeLog::StopCapture() { logRunning = 0; }

void TframeLog::LoadLanguage(const QString& code) { languageCode_ = code; }

}  // namespace orva
