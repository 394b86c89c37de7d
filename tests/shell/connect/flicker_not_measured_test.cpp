// The brand's meter on a protocol without flicker commands, measured on the measurement view: the
// capture is filed and its quick view shows the flicker as not measured.
#include <QApplication>
#include <QLabel>
#include <QTest>

#include "connect_support.h"
#include "instrument/sim/sim_light_source.h"
#include "road_support.h"
#include "view/page/frm_view.h"
#include "view/quick/frm_basic.h"
#include "view/quick/frm_quick_view.h"

namespace orva::testing {
namespace {

class FlickerNotMeasured : public ConnectTest {};

TEST_F(FlickerNotMeasured, AMeterWithoutFlickerCommandsIsFiledWithItsFlickerShownAsNotApplicable) {
  writeSettings("[BASIC_INFO]\r\nCOLUMN1=Pct Flicker\r\nCOLUMN2=Flicker Idx\r\nCOLUMN3=CCT\r\n");
  versions_.missing = QStringLiteral("0");  // no version list read: no firmware notices
  SimMeterConfig config = brandMeter(1);
  config.protocolVersion = 260;
  bridge_->plug(config)->withOptics([&](SimOptics& optics) {
    optics.setSensor(SimModelSensorConfig(config));
    SimLightSource light = SimPlanckianLamp(2856, 5);
    light.waveform = SimWaveform{SimWaveform::Shape::Sine, 100, 0.4};
    optics.setLight(light);
  });
  auto form = makeListedForm();
  form->show();
  QApplication::processEvents();
  ASSERT_NO_FATAL_FAILURE(connectListedAndShow(*form, 1u, form->fsVIEW));
  boxes_.messages.clear();

  TfrmView& view = *form->frmView();
  QTest::mouseClick(view.sbtnCapture, Qt::LeftButton);
  EXPECT_TRUE(boxes_.messages.isEmpty()) << boxes_.messages.join(u'|').toStdString();
  ASSERT_EQ(view.queue().Entries().size(), 1u);
  const TfrmBasic& quick = *view.frmQuickView1->basic();
  EXPECT_EQ(quick.valueLabel(0)->text(), QStringLiteral("N/A"));
  EXPECT_EQ(quick.valueLabel(1)->text(), QStringLiteral("N/A"));
  const QString cct = quick.valueLabel(2)->text();
  EXPECT_TRUE(cct.startsWith(QStringLiteral("28"))) << "the lamp reads back: " << cct.toStdString();
  form->hide();
}

}  // namespace
}  // namespace orva::testing
