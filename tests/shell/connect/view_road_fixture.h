#pragma once
// The main window of the road tests that measure on the view: the dark calibration's wait keeps
// real pace and no version list is read. The test plugs its meters and makes and shows `form_`; a
// continuous capture it left running is stopped before the window goes.
#include <chrono>
#include <memory>
#include <vector>

#include "connect_support.h"
#include "road_support.h"
#include "view/page/frm_view.h"

namespace orva::testing {

class ViewRoadTest : public ConnectTest {
 protected:
  void SetUp() override {
    ConnectTest::SetUp();
    // The dark calibration's wait keeps real pace (see the dark-calibration tests).
    setup_.clock = &realPaceClock_;
    versions_.missing = QStringLiteral("0");  // no version list read: no firmware notices
  }
  // The test files' own click helpers may stand beside the shared one in a unity build.
  void TearDown() override {
    if (view().continuousCaptureRunning == 1) QTest::mouseClick(view().sbtnConCapture, Qt::LeftButton);
    form_->hide();
  }

  TfrmView& view() const { return *form_->frmView(); }
  const std::vector<std::unique_ptr<TSPTankQItem>>& entries() const { return view().queue().Entries(); }

  platform::ManualClock realPaceClock_{std::chrono::milliseconds(10)};
  std::unique_ptr<TForm1> form_;
};

}  // namespace orva::testing
