#include "binning/frame_checker.h"

#include <QLabel>
#include <QVBoxLayout>
#include <utility>

namespace orva {

TframeChecker::TframeChecker(QWidget* owner, TSpLang* language, const IniFile& languageFile,
                             std::uint8_t* modelMask, std::uint8_t* passSound, std::uint8_t* failSound,
                             std::int32_t* averagingCount)
    : QWidget(owner),
      language_(language),
      languageFile_(languageFile),
      modelMask_(modelMask),
      passSound_(passSound),
      failSound_(failSound),
      averagingCount_(averagingCount) {
  nameComponent(this, QStringLiteral("frameChecker"), "TframeChecker");
  auto* layout = new QVBoxLayout(this);
  auto* note = new QLabel(QStringLiteral("The checker page is not built yet."), this);
  note->setAlignment(Qt::AlignCenter);
  layout->addWidget(note);
}

void TframeChecker::SetDevice(std::shared_ptr<DeviceContext> device, std::uint8_t illuminance,
                              std::int32_t specialModel) {
  device_ = std::move(device);
  illuminance_ = illuminance;
  specialModel_ = specialModel;
}

void TframeChecker::ClearDevice() { SetDevice(nullptr, illuminance_, 0); }

void TframeChecker::LoadLanguage(const QString& code) { languageCode_ = code; }

}  // namespace orva
