#include "logging/frame_log.h"

#include <QLabel>
#include <QVBoxLayout>
#include <utility>

namespace orva {

TframeLog::TframeLog(QWidget* owner, TlogReportForm* reportForm, TSpLang* language,
                     const IniFile& languageFile, std::uint8_t* modelMask)
    : QWidget(owner),
      reportForm_(reportForm),
      language_(language),
      languageFile_(languageFile),
      modelMask_(modelMask) {
  nameComponent(this, QStringLiteral("frameLog"), "TframeLog");
  auto* layout = new QVBoxLayout(this);
  auto* note = new QLabel(QStringLiteral("The logging page is not built yet."), this);
  note->setAlignment(Qt::AlignCenter);
  layout->addWidget(note);
}

void TframeLog::SetDevice(std::shared_ptr<DeviceContext> device, std::uint8_t illuminance,
                          std::int32_t specialModel) {
  device_ = std::move(device);
  illuminance_ = illuminance;
  specialModel_ = specialModel;
}

void TframeLog::ClearDevice() { SetDevice(nullptr, illuminance_, 0); }

void TframeLog::StopCapture() { logRunning = 0; }

void TframeLog::LoadLanguage(const QString& code) { languageCode_ = code; }

}  // namespace orva
