// The view's averaged capture of the brand's meter under lamps of several colour temperatures,
// on the main window with clicks and keys: with an exposure that leaves the sensor room it reads
// each lamp's own temperature; the exposure box's 1000 µs fills the sensor under the bright lamp
// and skews the single capture and the averaged capture alike.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QToolButton>

#include "connect_support.h"
#include "instrument/sim/sim_light_source.h"
#include "lamp_cct.h"
#include "shell/dark_form.h"
#include "typed_box.h"
#include "view/page/frm_view.h"
#include "view_road_fixture.h"

namespace orva::testing {
namespace {

constexpr double kLampPeak = 50;
constexpr double kCctTolerance = 0.03;

class AveragedCaptureRoad : public ViewRoadTest {
 protected:
  void SetUp() override {
    ViewRoadTest::SetUp();
    plugProgramMeters(1);
    form_ = makeListedForm();
    form_->resize(1280, 720);
    form_->show();
    QApplication::processEvents();
  }
  void light(const SimLightSource& lamp) {
    for (const auto& meter : bridge_->meters())
      meter->withOptics([&](SimOptics& optics) { optics.setLight(lamp); });
  }

  void connectCalibrateAndShowTheAveragedCapture() {
    tick(*form_->MultiCheck);
    click(form_->btnConnect);
    ASSERT_EQ(form_->connectedDevices().size(), 1u);
    click(form_->btnDark);
    ASSERT_EQ(form_->darkForm()->slbCaption->text(), QStringLiteral("Dark calibration finished."));
    click(form_->darkForm()->sbtnCommit);
    ASSERT_NO_FATAL_FAILURE(showPage(*form_, form_->fsVIEW));
    click(view().sbtnManual);
    typeIntoBox(*view().cbExpTime, QStringLiteral("sum up"));
    ASSERT_TRUE(view().sSpeedButton2->isVisible());
    boxes_.messages.clear();
  }
};

TEST_F(AveragedCaptureRoad, ReadsEachLampsTemperatureAtAnExposureThatLeavesTheSensorRoom) {
  connectCalibrateAndShowTheAveragedCapture();
  typeIntoBox(*view().cbExpTime, QStringLiteral("300"));
  ASSERT_EQ(view().cbExpTime->currentText(), QStringLiteral("300 us"));
  typeIntoBox(*view().sComboBox1, QStringLiteral("3"));
  for (const double kelvin : {2856.0, 4000.0, 6500.0}) {
    const SimLightSource lamp = SimPlanckianLamp(kelvin, kLampPeak);
    light(lamp);
    const std::size_t before = entries().size();
    click(view().sSpeedButton2);
    ASSERT_EQ(entries().size(), before + 1) << kelvin << " K";
    const double expected = lampCct(lamp);
    EXPECT_NEAR(entries().back()->result->cct, expected, expected * kCctTolerance) << kelvin << " K lamp";
  }
  EXPECT_TRUE(boxes_.messages.isEmpty()) << boxes_.messages.join(u'|').toStdString();
}

// The box's time after the hidden word; the single capture warns of it, the averaged capture
// does not, and both read the same light alike.
TEST_F(AveragedCaptureRoad, AThousandMicrosecondsFillTheSensorUnderTheBrightLampOnEitherCapture) {
  connectCalibrateAndShowTheAveragedCapture();
  ASSERT_EQ(view().cbExpTime->currentText(), QStringLiteral("1000 us"));
  light(SimPlanckianLamp(4000, kLampPeak));
  click(view().sbtnCapture);
  EXPECT_EQ(boxes_.messages, QStringList{QStringLiteral("ORVA0001 is over exposure.")});
  boxes_.messages.clear();
  const double single = entries().back()->result->cct;
  click(view().sSpeedButton2);
  EXPECT_NEAR(entries().back()->result->cct, single, single * 0.01);
  EXPECT_TRUE(boxes_.messages.isEmpty()) << boxes_.messages.join(u'|').toStdString();
}

}  // namespace
}  // namespace orva::testing
