// A meter whose stored matrix was erased to zeros makes no light of its lamp: on the measurement
// view its capture fails and is said once, naming it, while the meter beside it is measured and
// filed.
#include <QApplication>
#include <QTest>

#include "connect_support.h"
#include "instrument/sim/sim_light_source.h"
#include "road_support.h"
#include "view/page/frm_view.h"

namespace orva::testing {
namespace {

class CorrectionNotice : public ConnectTest {
 protected:
  void SetUp() override {
    ConnectTest::SetUp();
    versions_.missing = QStringLiteral("0");  // no version list read: no firmware notices
  }
};

TEST_F(CorrectionNotice, AMatrixThatMakesNoLightFailsItsMeterOnceAndTheOtherMeterIsFiled) {
  SimMeterConfig erased = brandMeter(1);
  erased.stored.activeMatrixSlot = 4;
  erased.stored.matrixSlots[4] = {"ERASED", {0, 0, 0, 0, 0, 0, 0, 0, 0}};
  const SimMeterConfig usable = brandMeter(2);
  for (const SimMeterConfig& config : {erased, usable})
    bridge_->plug(config)->withOptics([&](SimOptics& optics) {
      optics.setSensor(SimModelSensorConfig(config));
      optics.setLight(SimPlanckianLamp(2856, 5));
    });
  auto form = makeListedForm();
  form->show();
  QApplication::processEvents();
  ASSERT_TRUE(boxes_.messages.isEmpty()) << "a zero matrix is stored as any other";

  ASSERT_NO_FATAL_FAILURE(connectListedAndShow(*form, 2u, form->fsVIEW));
  boxes_.messages.clear();

  TfrmView& view = *form->frmView();
  QTest::mouseClick(view.sbtnCapture, Qt::LeftButton);
  EXPECT_EQ(boxes_.messages, QStringList{QStringLiteral("The measurement failed, nothing was kept for: ") +
                                         QString::fromStdString(erased.serialNumber)});
  const auto& entries = view.queue().Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries.front()->serial.text(), QString::fromStdString(usable.serialNumber));
  EXPECT_NEAR(entries.front()->result->cct, 2856, 60);
  EXPECT_GT(entries.front()->result->illuminance, 0.0f);
  form->hide();
}

}  // namespace
}  // namespace orva::testing
