#include "binning/frame_checker.h"

#include <utility>

namespace orva {

TframeChecker::TframeChecker(QWidget* owner, TSpLang* language, const IniFile& languageFile,
                             std::uint8_t* modelMask, std::uint8_t* passSound, std::uint8_t* failSound,
                             std::int32_t* averagingCount)
    : PageFrame(owner, {}, QStringLiteral("frameChecker"), "TframeChecker", language, languageFile),
      modelMask_(modelMask),
      passSound_(passSound),
      failSound_(failSound),
      averagingCount_(averagingCount) {
  showNote(QStringLiteral("The checker page is not built yet."));
}

void TframeChecker::SetDevice(std::shared_ptr<DeviceContext> device, std::uint8_t illuminance,
                              std::int32_t specialModel) {
  meter_.set(std::move(device), illuminance, specialModel);
}

void TframeChecker::ClearDevice() { meter_.clear(); }

void TframeChecker::LoadLanguage(const QString& code) { languageCode_ = code; }

}  // namespace orva
