// A meter with a built-in shutter, connected in synchronous mode beside the brand's meter, under a
// lamp that fills its sensor: the view's capture, clicked on the main window, warns of it as every
// other road does, although the engine's last frame of the measurement may be a dark one or a
// burst's. Every shuttered model.
#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QToolButton>

#include "connect_support.h"
#include "instrument/sim/sim_light_source.h"
#include "shell/dark_form.h"
#include "tests/fixtures/sim_model_names.h"
#include "view/page/frm_view.h"
#include "view_road_fixture.h"

namespace orva::testing {
namespace {

// Beyond full scale at any time the exposure box offers.
constexpr double kFillingLampPeak = 5e7;

std::vector<SimModelProfile> ShutteredModels() {
  std::vector<SimModelProfile> models;
  for (const SimModelProfile& model : SimModelProfiles())
    if (model.builtInShutter) models.push_back(model);
  return models;
}

class OverExposureRoad : public ViewRoadTest, public ::testing::WithParamInterface<SimModelProfile> {};

TEST_P(OverExposureRoad, TheViewsCaptureInSynchronousModeWarnsOfALampFillingTheSensor) {
  // The device list shows the brand's meters: the model's meter follows one, under its own lamp.
  plugProgramMeters(1);
  bridge_->meters().front()->withOptics([](SimOptics& optics) { optics.setLight(SimWhiteLed(5)); });
  const SimMeterConfig config = SimModelMeterConfig(GetParam(), 2);
  SimSensorConfig sensor = SimModelSensorConfig(config);
  sensor.builtInShutter = true;
  bridge_->plug(config)->withOptics([&](SimOptics& optics) {
    optics.setSensor(sensor);
    optics.setLight(SimWhiteLed(kFillingLampPeak));
  });
  form_ = makeListedForm();
  form_->resize(1280, 720);
  form_->show();
  QApplication::processEvents();
  form_->setting().syncMode = 1;
  tick(*form_->MultiCheck);
  QTest::mouseClick(form_->btnConnect, Qt::LeftButton);
  ASSERT_EQ(form_->connectedDevices().size(), 2u) << boxes_.messages.join(u'|').toStdString();
  for (const auto& device : form_->connectedDevices()) ASSERT_EQ(device->settings.get().synchronousMode, 1);
  ASSERT_EQ(form_->darkForm()->slbCaption->text(), QStringLiteral("Dark calibration finished."));
  QTest::mouseClick(form_->darkForm()->sbtnCommit, Qt::LeftButton);
  ASSERT_NO_FATAL_FAILURE(showPage(*form_, form_->fsVIEW));
  QTest::mouseClick(view().sbtnManual, Qt::LeftButton);
  boxes_.messages.clear();

  QTest::mouseClick(view().sbtnCapture, Qt::LeftButton);
  ASSERT_EQ(entries().size(), 2u) << boxes_.messages.join(u'|').toStdString();
  EXPECT_EQ(boxes_.messages,
            QStringList{QString::fromStdString(config.serialNumber) + QStringLiteral(" is over exposure.")});
}

INSTANTIATE_TEST_SUITE_P(ShutteredModels, OverExposureRoad, ::testing::ValuesIn(ShutteredModels()),
                         orva::test::SimModelCaseName);

}  // namespace
}  // namespace orva::testing
