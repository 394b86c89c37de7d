#include "view/frm_tm30.h"

#include <utility>

namespace orva {

// The owner only owns: a parent would make the page a child widget of the main window.
TfrmTM30::TfrmTM30(QWidget* /*owner*/, TSpLang* language, const IniFile& languageFile,
                   std::uint8_t* passSound, std::int32_t* averagingCount)
    : QWidget(nullptr),
      language_(language),
      languageFile_(languageFile),
      passSound_(passSound),
      averagingCount_(averagingCount) {
  nameComponent(this, QStringLiteral("frmTM30"), "TfrmTM30");
}

void TfrmTM30::SetDevice(std::shared_ptr<DeviceContext> device, std::uint8_t illuminance) {
  device_ = std::move(device);
  illuminance_ = illuminance;
}

void TfrmTM30::ClearDevice() { SetDevice(nullptr, illuminance_); }

void TfrmTM30::LoadLanguage(const QString& code) { languageCode_ = code; }

}  // namespace orva
