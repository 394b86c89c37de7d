// Meters coming and going while meters are connected: the connection ends on a real change of
// the open meters, waits for a sequence whose box is open, and survives meters pulled out in
// the middle of connecting.
#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>

#include "connect_support.h"
#include "logging/frame_log.h"
#include "view/page/frm_view.h"

namespace orva::testing {
namespace {

using HotPlug = ConnectTest;

// The set of open meters grows from one to two, and a single poll and tick must undo the
// connection everywhere: in the window, in the marks on the meters and in both pages that hold
// devices.
TEST_F(HotPlug, PluggingAnotherMeterWhileConnectedEndsTheConnectionAndListsBoth) {
  plugBrandMeters(1);
  auto form = makeListedForm();
  select(*form, 0);
  form->btnConnectClick();
  ASSERT_EQ(form->connectedState(), 1);

  bridge_->plug(brandMeter(2));
  pollAndTick(*form);
  EXPECT_EQ(form->tvDeviceList->topLevelItemCount(), 2);
  EXPECT_TRUE(form->connectedDevices().empty());
  EXPECT_EQ(form->connectedState(), 0);
  EXPECT_EQ(markedMeters(), 0);
  EXPECT_TRUE(form->frmView()->devices().empty());
  // The log page keeps a device pointer of its own, so it has to be cleared along with the view's
  // list.
  EXPECT_EQ(form->frameLog()->meter().device, nullptr);
  EXPECT_TRUE(form->btnConnect->isEnabled());
  EXPECT_TRUE(form->MultiCheck->isEnabled());
  EXPECT_FALSE(form->btnDark->isEnabled());
  EXPECT_FALSE(form->ImgProduct->pixmap().isNull()) << "a plain change leaves the picture";
  EXPECT_TRUE(boxes_.messages.isEmpty());
}

TEST_F(HotPlug, APageThatLostItsMeterHasItsFlagsClearedAndThePictureGoes) {
  plugBrandMeters(2);
  auto form = makeListedForm();
  connectAll(*form);
  // The flags are set by hand, as a page would have them after losing its meter during a
  // continuous capture. They make the difference to the test above, where the picture stays.
  form->frmView()->connectionLost = 1;
  form->frmView()->continuousCaptureRunning = 1;
  form->frmView()->sbtnConCapture->setChecked(true);
  form->frameLog()->connectionLost = 1;

  bridge_->unplug("SIMUSB0002");
  pollAndTick(*form);
  EXPECT_EQ(form->tvDeviceList->topLevelItemCount(), 1);
  // The remaining meter is listed by its plain serial, without the "(connected)" that a connected
  // one carries.
  EXPECT_EQ(form->tvDeviceList->topLevelItem(0)->text(0), QStringLiteral("ORVA0001"));
  EXPECT_TRUE(form->connectedDevices().empty());
  EXPECT_TRUE(form->ImgProduct->pixmap().isNull());
  EXPECT_EQ(form->frmView()->connectionLost, 0);
  EXPECT_EQ(form->frameLog()->connectionLost, 0);
  EXPECT_FALSE(form->frmView()->sbtnConCapture->isChecked());
  EXPECT_EQ(form->frmView()->continuousCaptureRunning, 0) << "the capture was stopped";
  EXPECT_TRUE(form->deviceTree()->rememberedSerial().empty());
}

TEST_F(HotPlug, AMeterThatFailsToOpenOnEveryPassDoesNotEndTheConnection) {
  plugBrandMeters(1);
  auto form = makeListedForm();
  select(*form, 0);
  form->btnConnectClick();

  const SimMeterConfig faulty = brandMeter(2);
  // The fault is in place before the meter is plugged, so even the first attempt to open it fails.
  bridge_->addFault(SimCallFault{BridgeOp::Open, SimCallFaultKind::Fail, faulty.usbSerial, 0, 1000});
  bridge_->plug(faulty);
  // A meter that cannot be opened never joins the open ones, so the set stays at one meter through
  // all five passes and the connection has no reason to end.
  for (int pass = 0; pass < 5; ++pass) pollAndTick(*form);
  EXPECT_EQ(form->connectedState(), 1);
  EXPECT_EQ(form->connectedDevices().size(), 1u);
  EXPECT_EQ(form->tvDeviceList->topLevelItem(0)->text(0), QStringLiteral("ORVA0001(connected)"));

  bridge_->clearFaults();
  pollAndTick(*form);
  EXPECT_EQ(form->tvDeviceList->topLevelItemCount(), 2);
  EXPECT_EQ(form->connectedState(), 0) << "now the set of open meters changed";
}

TEST_F(HotPlug, AChangeDuringABoxOfTheConnectSequenceWaitsUntilTheSequenceEnds) {
  SimMeterConfig old = brandMeter(1);
  old.identity.firmwareMajor = 1;
  bridge_->plug(old);
  bridge_->plug(brandMeter(2));
  auto form = makeListedForm();
  bool ticked = false;
  // Runs inside btnConnectClick(), while the notice is open. The ticked guard keeps the unplugging
  // to the first box.
  boxes_.onMessage = [&](const QString&) {
    if (ticked) return;
    ticked = true;
    bridge_->unplug("SIMUSB0002");
    pollAndTick(*form);
    EXPECT_EQ(form->tvDeviceList->topLevelItemCount(), 2) << "the change waits";
  };
  select(*form, 0);
  form->btnConnectClick();
  ASSERT_TRUE(ticked) << "the old firmware's notice was shown";
  EXPECT_EQ(form->connectedState(), 1);

  // The tick alone is enough, since the poll inside the box has already taken in the unplugging.
  // What was held back then is applied now, and the list drops from 2 to 1.
  form->TimerDevRefreshTimer();
  EXPECT_EQ(form->tvDeviceList->topLevelItemCount(), 1);
  EXPECT_EQ(form->connectedState(), 0);
}

TEST_F(HotPlug, MetersPulledOutInTheMiddleOfConnectingLeaveNoDanglingWork) {
  for (int i = 1; i <= 3; ++i) {
    SimMeterConfig meter = brandMeter(i);
    meter.identity.firmwareMajor = 1;
    bridge_->plug(meter);
  }
  // A latest version above that of all three meters makes each of them due a notice, so the count
  // below shows which ones the sequence still reached.
  versions_.latest[QStringLiteral("ORVA ONE")] = QStringLiteral("9.9.9.9");
  auto form = makeListedForm();
  form->setting().syncMode = 1;
  int notices = 0;
  boxes_.onMessage = [&](const QString&) {
    // At the first notice two meters go, and the library closes them at once.
    if (++notices != 1) return;
    bridge_->unplug("SIMUSB0002");
    bridge_->unplug("SIMUSB0003");
    // Only the library is polled, without the window's tick, so the running sequence itself has to
    // cope with two meters that are already closed.
    DevMgrPoll();
  };
  connectAll(*form);
  // A notice for either of the pulled meters would raise the count above 2.
  EXPECT_EQ(notices, 2) << "the first meter's notice and the cover-the-sensor message; the others are gone";
  EXPECT_EQ(DevMgrSnapshot().size(), 1u);
  EXPECT_EQ(form->connectedState(), 1);

  // The sequence ended connected to the one meter left. This first tick after it sees that the
  // open meters went from three to one and ends the connection.
  form->TimerDevRefreshTimer();
  EXPECT_EQ(form->connectedState(), 0);
  EXPECT_EQ(form->tvDeviceList->topLevelItemCount(), 1);
  EXPECT_EQ(markedMeters(), 0);
}

}  // namespace
}  // namespace orva::testing
