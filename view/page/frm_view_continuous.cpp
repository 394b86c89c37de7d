// The measurement view's continuous capture: its engine and the capture object, made on the
// first click, and the page's handlers that hand over to them.
// The engine first: it names members "slots", which Qt's headers define away.
#include "app/periodic/chk_tank_q.h"
#include "view/page/frm_view.h"

#include <QAbstractButton>

#include "view/page/view_continuous.h"
#include "view/page/view_continuous_host.h"

namespace orva {

ViewContinuousCapture& TfrmView::continuousCapture() {
  if (!continuous_) {
    continuousHost_ = std::make_unique<ViewContinuousHost>(*this);
    engine_ = ChkTankQCreate(clock_, &viewActive_);
    continuous_ = std::make_unique<ViewContinuousCapture>(*continuousHost_, queue_, *engine_,
                                                          continuousCaptureRunning, connectionLost);
  }
  return *continuous_;
}

TChkTankQ& TfrmView::scheduler() {
  continuousCapture();
  return *engine_;
}

void TfrmView::sbtnConCaptureClick() { continuousCapture().ButtonClicked(sbtnConCapture->isChecked()); }

bool TfrmView::StopCapture() {
  if (!continuous_) {
    continuousCaptureRunning = 0;
    return true;
  }
  return continuous_->StopCapture();
}

void TfrmView::Timer1Timer() {
  if (continuous_) continuous_->Timer1Timer();
}

void TfrmView::updateWorkerExposure() {
  if (continuous_) continuous_->SetWorkerExposure(autoExposure_ != 0, exposureCode_);
}

}  // namespace orva
