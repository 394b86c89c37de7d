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
#include "instrument/colour/cct.h"
#include "instrument/colour/tristimulus.h"
#include "instrument/sim/sim_light_source.h"
#include "shell/dark_form.h"
#include "typed_box.h"
#include "view/page/frm_view.h"

namespace orva::testing {
namespace {

constexpr double kLampPeak = 50;
constexpr double kCctTolerance = 0.03;

// The lamp's colour temperature from its own spectrum.
double lampCct(const SimLightSource& lamp) {
  SpectrumRecord light;
  light.start = 380;
  light.end = 780;
  light.count = 401;
  light.scale = 1;
  for (int i = 0; i < light.count; ++i) light.values[i] = static_cast<float>(lamp.at(light.start + i));
  SpectrumFillSpanStep(light);
  return SpecCct(CctKindPlanck, kObserverCie1931, &light, XyzModeStandard);
}

class AveragedCaptureRoad : public ConnectTest {
 protected:
  void SetUp() override {
    ConnectTest::SetUp();
    // The dark calibration's wait keeps real pace (see the dark-calibration tests).
    setup_.clock = &realPaceClock_;
    versions_.missing = QStringLiteral("0");  // no version list read: no firmware notices
    plugProgramMeters(1);
    form_ = makeListedForm();
    form_->resize(1280, 720);
    form_->show();
    QApplication::processEvents();
  }
  void TearDown() override { form_->hide(); }

  TfrmView& view() const { return *form_->frmView(); }
  const std::vector<std::unique_ptr<TSPTankQItem>>& entries() const { return view().queue().Entries(); }
  static void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
  void light(const SimLightSource& lamp) {
    for (const auto& meter : bridge_->meters())
      meter->withOptics([&](SimOptics& optics) { optics.setLight(lamp); });
  }

  void connectCalibrateAndShowTheAveragedCapture() {
    QTest::mouseClick(form_->MultiCheck, Qt::LeftButton, {}, QPoint(8, form_->MultiCheck->height() / 2));
    click(form_->btnConnect);
    ASSERT_EQ(form_->connectedDevices().size(), 1u);
    click(form_->btnDark);
    ASSERT_EQ(form_->darkForm()->slbCaption->text(), QStringLiteral("Dark calibration finished."));
    click(form_->darkForm()->sbtnCommit);
    QTabBar* tabs = form_->pcMain->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {},
                      tabs->tabRect(form_->pcMain->indexOf(form_->fsVIEW)).center());
    ASSERT_EQ(form_->pcMain->currentWidget(), form_->fsVIEW);
    click(view().sbtnManual);
    typeIntoBox(*view().cbExpTime, QStringLiteral("sum up"));
    ASSERT_TRUE(view().sSpeedButton2->isVisible());
    boxes_.messages.clear();
  }

  platform::ManualClock realPaceClock_{std::chrono::milliseconds(10)};
  std::unique_ptr<TForm1> form_;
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
