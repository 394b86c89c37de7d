#include "view/frm_view.h"

#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/language/caption_rules.h"

namespace orva {
namespace {

// The view's own components by class; its sub-frames caption their own.
const CaptionRules& viewCaptionRules() {
  static const CaptionRules rules = {
      {QStringLiteral("TsSpeedButton"), {}, {}, false,
       {nameCaption("TsSpeedButton", true), nameHint("TsSpeedButton")}},
  };
  return rules;
}

}  // namespace

TfrmView::TfrmView(QWidget* owner, TSpLang* language, const IniFile& languageFile, std::uint8_t* modelMask,
                   std::uint8_t* passSound, std::int32_t* averagingCount)
    : QWidget(owner),
      language_(language),
      languageFile_(languageFile),
      modelMask_(modelMask),
      passSound_(passSound),
      averagingCount_(averagingCount) {
  nameComponent(this, QStringLiteral("frmView"), "TfrmView");
  sbtnConCapture = components_.add(new QToolButton(this), QStringLiteral("sbtnConCapture"), "TsSpeedButton");
  sbtnConCapture->setCheckable(true);
  sbtnConCapture->hide();
  Timer1 = new QTimer(this);
  nameComponent(Timer1, QStringLiteral("Timer1"), "TTimer");

  auto* layout = new QVBoxLayout(this);
  auto* note = new QLabel(QStringLiteral("The measurement view is not built yet."), this);
  note->setAlignment(Qt::AlignCenter);
  layout->addWidget(note);
}

void TfrmView::SetDevices(const DeviceList* devices, std::uint8_t illuminance, std::int32_t specialModel) {
  devices_ = devices ? *devices : DeviceList{};
  illuminance_ = illuminance;
  specialModel_ = specialModel;
}

void TfrmView::ClearDevices() { SetDevices(nullptr, illuminance_, 0); }

void TfrmView::ResizeDiagrams() { update(); }

bool TfrmView::StopCapture() {
  continuousCaptureRunning = 0;
  return true;
}

void TfrmView::SaveSplitterSizes() {}

void TfrmView::LoadLanguage(const QString& code) {
  applyCaptionRules(viewCaptionRules(), components_, languageFile_, code);
  languageCode_ = code;
}

}  // namespace orva
