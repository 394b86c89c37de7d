#include "view/fr_transm.h"

#include <QLabel>
#include <QVBoxLayout>
#include <utility>

namespace orva {

TfrTransm::TfrTransm(TSpLang* language, const IniFile& languageFile, std::uint8_t* passSound,
                     std::int32_t* averagingCount)
    : QWidget(nullptr),
      language_(language),
      languageFile_(languageFile),
      passSound_(passSound),
      averagingCount_(averagingCount) {
  nameComponent(this, QStringLiteral("frTransm"), "TfrTransm");
  auto* layout = new QVBoxLayout(this);
  auto* note = new QLabel(QStringLiteral("The transmittance page is not built yet."), this);
  note->setAlignment(Qt::AlignCenter);
  layout->addWidget(note);
}

void TfrTransm::SetDevice(std::shared_ptr<DeviceContext> device, std::uint8_t illuminance) {
  device_ = std::move(device);
  illuminance_ = illuminance;
}

void TfrTransm::ClearDevice() { SetDevice(nullptr, illuminance_); }

void TfrTransm::LoadLanguage(const QString& code) { languageCode_ = code; }

}  // namespace orva
