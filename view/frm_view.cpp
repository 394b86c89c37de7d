/*
 * Presents a note instead of the measurement view while holding the values and meters it is
 * handed. SetDevices is the one place that changes the meters, and ClearDevices goes through it.
 * LoadLanguage applies the caption rules to the registered components.
 */
#include "view/frm_view.h"

#include <QTimer>
#include <QToolButton>

#include "app/language/caption_rules.h"

namespace orva {
namespace {

// The view's own components by class; its sub-frames caption their own.
const CaptionRules& viewCaptionRules() {
  static const CaptionRules rules = {
      {QStringLiteral("TsSpeedButton"),
       {},
       {},
       false,
       {nameCaption("TsSpeedButton", true), nameHint("TsSpeedButton")}},
  };
  return rules;
}

}  // namespace

TfrmView::TfrmView(QWidget* owner, TSpLang* language, const IniFile& languageFile, std::uint8_t* modelMask,
                   std::uint8_t* passSound, std::int32_t* averagingCount)
    : PageFrame(owner, {}, QStringLiteral("frmView"), "TfrmView", language, languageFile),
      modelMask_(modelMask),
      passSound_(passSound),
      averagingCount_(averagingCount) {
  // Hidden but real, so that the field is not null for code that reads it after construction.
  sbtnConCapture = components_.add(new QToolButton(this), QStringLiteral("sbtnConCapture"), "TsSpeedButton");
  sbtnConCapture->setCheckable(true);
  sbtnConCapture->hide();
  Timer1 = new QTimer(this);
  nameComponent(Timer1, QStringLiteral("Timer1"), "TTimer");
  showNote(QStringLiteral("The measurement view is not built yet."));
}

void TfrmView::SetDevices(const DeviceList* devices, std::uint8_t illuminance, std::int32_t specialModel) {
  // The copied shared pointers keep each meter alive for as long as the view lists it.
  devices_ = devices ? *devices : DeviceList{};
  illuminance_ = illuminance;
  specialModel_ = specialModel;
}

void TfrmView::ClearDevices() { SetDevices(nullptr, illuminance_, 0); }

void TfrmView::ResizeDiagrams() { update(); }

bool TfrmView::StopCapture() {
  // No engine runs behind the flag, so there is nothing to wait for and the stop succeeds at once.
  continuousCaptureRunning = 0;
  return true;
}

void TfrmView::SaveSplitterSizes() {}

void TfrmView::LoadLanguage(const QString& code) {
  applyCaptionRules(viewCaptionRules(), components_, languageFile_, code);
  languageCode_ = code;
}

}  // namespace orva
