#include "view/frm_tm30.h"

#include <utility>

namespace orva {

// The owner only owns: a parent would make the page a child widget of the main window.
TfrmTM30::TfrmTM30(QWidget* /*owner*/, TSpLang* language, const IniFile& languageFile,
                   std::uint8_t* passSound, std::int32_t* averagingCount)
    : PageFrame(nullptr, {}, QStringLiteral("frmTM30"), "TfrmTM30", language, languageFile),
      passSound_(passSound),
      averagingCount_(averagingCount) {}

void TfrmTM30::SetDevice(std::shared_ptr<DeviceContext> device, std::uint8_t illuminance) {
  meter_.set(std::move(device), illuminance, 0);
}

void TfrmTM30::ClearDevice() { meter_.clear(); }

void TfrmTM30::LoadLanguage(const QString& code) { languageCode_ = code; }

}  // namespace orva
