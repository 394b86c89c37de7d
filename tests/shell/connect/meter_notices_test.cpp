// What the main window tells the user once about the meters it lists: two meters of one serial
// number (each still measured as itself), two devices of one USB serial text, and calibration
// stored on a meter that the library refused.
#include "shell/meter_notices.h"

#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>
#include <limits>

#include "connect_support.h"
#include "data/queues/sp_tank_q.h"
#include "instrument/sim/sim_light_source.h"
#include "instrument/sim/sim_sensor_model.h"
#include "view/page/frm_view.h"

namespace orva::testing {
namespace {

class MeterNotices : public ConnectTest {
 protected:
  // The window told the user this alone, and tells nothing more on the next tick.
  void expectToldOnce(TForm1& form, const QString& notice) {
    EXPECT_EQ(boxes_.messages, QStringList{notice});
    boxes_.messages.clear();
    pollAndTick(form);
    EXPECT_TRUE(boxes_.messages.isEmpty());
  }
};

TEST_F(MeterNotices, TwoMetersOfOneSerialNumberAreToldOnceAndEachMeasuresItsOwnLight) {
  SimMeterConfig white = brandMeter(1);
  SimMeterConfig warm = brandMeter(2);
  warm.serialNumber = white.serialNumber;
  for (const auto& [config, light] :
       {std::pair{white, SimWhiteLed(5)}, std::pair{warm, SimPlanckianLamp(2700, 5)}})
    bridge_->plug(config)->withOptics([&](SimOptics& optics) {
      optics.setSensor(SimModelSensorConfig(config));
      optics.setLight(light);
    });
  auto form = makeListedForm();
  EXPECT_EQ(form->tvDeviceList->topLevelItemCount(), 2);
  expectToldOnce(*form, SharedSerialNumberNotice(white.serialNumber));

  connectAll(*form);
  form->show();
  form->pcMain->setCurrentWidget(form->fsVIEW);
  TfrmView& view = *form->frmView();
  view.sbtnCapture->click();
  const auto& entries = view.queue().Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_GT(entries[0]->result->cct, 4000u) << "the white LED";
  EXPECT_NEAR(entries[1]->result->cct, 2700, 50) << "the warm lamp, not the other meter's light";
}

TEST_F(MeterNotices, TwoDevicesOfOneUsbSerialTextAreToldOnce) {
  SimMeterConfig first = brandMeter(1);
  SimMeterConfig second = brandMeter(2);
  second.usbSerial = first.usbSerial;
  bridge_->plug(first);
  bridge_->plug(second);
  auto form = makeListedForm();
  EXPECT_EQ(form->tvDeviceList->topLevelItemCount(), 1);
  expectToldOnce(*form, SharedUsbSerialNotice(first.usbSerial));
}

TEST_F(MeterNotices, CalibrationTheMeterStoresThatCannotBeUsedIsToldOnceAndLeftOut) {
  SimMeterConfig erased = brandMeter(1);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  erased.stored.userGains = {nan, nan, nan, nan};
  bridge_->plug(erased);
  bridge_->plug(brandMeter(2));
  auto form = makeListedForm();
  ASSERT_EQ(boxes_.messages.size(), 1);
  EXPECT_TRUE(boxes_.messages.front().contains(QString::fromStdString(erased.serialNumber)));
  EXPECT_TRUE(boxes_.messages.front().contains(QStringLiteral("gains")));
  EXPECT_EQ(DevMgrFind(erased.usbSerial)->settings.get().spectrumGain, 1.0f);
  boxes_.messages.clear();
  bridge_->plug(brandMeter(3));
  pollAndTick(*form);
  EXPECT_TRUE(boxes_.messages.isEmpty()) << "told when first listed only";
}

}  // namespace
}  // namespace orva::testing
