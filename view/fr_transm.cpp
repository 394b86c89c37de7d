/*
 * Shows a note in place of the transmittance page and keeps what it is handed: a meter, a language
 * code and two shared pointers. The pointers are stored but not read here, and showing the page
 * starts no measurement.
 */
#include "view/fr_transm.h"

#include <utility>

namespace orva {

TfrTransm::TfrTransm(TSpLang* language, const IniFile& languageFile, std::uint8_t* passSound,
                     std::int32_t* averagingCount)
    : PageFrame(nullptr, {}, QStringLiteral("frTransm"), "TfrTransm", language, languageFile),
      passSound_(passSound),
      averagingCount_(averagingCount) {
  showNote(QStringLiteral("The transmittance page is not built yet."));
}

void TfrTransm::SetDevice(std::shared_ptr<DeviceContext> device, std::uint8_t illuminance) {
  meter_.set(std::move(device), illuminance, 0);
}

void TfrTransm::ClearDevice() { meter_.clear(); }

void TfrTransm::LoadLanguage(const QString& code) { languageCode_ = code; }

}  // namespace orva
