#pragma once
// A binning or checker page of its own for each test, on one simulated meter, its boxes and file
// dialogs answered by a script, its language the shipped English, its data folder a scratch one.
#include <QDir>
#include <QStringList>
#include <deque>
#include <memory>
#include <string>

#include "app/ini/ini_file.h"
#include "app/language/language_files.h"
#include "binning/file_chooser.h"
#include "instrument/device/device_manager.h"
#include "instrument/sim/sim_bridge.h"
#include "instrument/sim/sim_light_source.h"
#include "instrument/sim/sim_model_profiles.h"
#include "instrument/sim/sim_sensor_model.h"
#include "platform/clock.h"
#include "tests/app/support/app_test_support.h"

namespace orva::testing {

inline const QString kProgramFolder = QDir::cleanPath(QStringLiteral(ORVA_FIXTURES_DIR "/../../resources"));

// Answers open and save dialogs with the paths in order (cancelled when none is left) and
// overwrite questions with `overwrite`, noting each question.
class ScriptedFiles final : public FileChooser {
 public:
  QString openFileName(const QString&) override { return next(); }
  QString saveFileName(const QString&) override { return next(); }
  bool confirmOverwrite(const QString& title, const QString& text) override {
    questions.append(title + QLatin1Char('|') + text);
    return overwrite;
  }

  std::deque<QString> paths;
  bool overwrite = true;
  QStringList questions;

 private:
  QString next() {
    if (paths.empty()) return {};
    QString path = paths.front();
    paths.pop_front();
    return path;
  }
};

class SimulatedMeterPage : public ::testing::Test {
 protected:
  SimulatedMeterPage() : language_(shippedLanguageFile()) {}
  void SetUp() override { ASSERT_TRUE(DevMgrStart(bridge_, 0, 300, clock_)); }
  void TearDown() override { DevMgrStop(); }

  // A meter of the model lit by the light; its record as the main window would hand it.
  std::shared_ptr<DeviceContext> plug(const SimLightSource& light, const char* model = "PY310A") {
    SimMeterConfig config = SimModelMeterConfig(*SimFindModelProfile(model), 1);
    config.usbSerial = "USB-M1";
    config.serialNumber = "M1";
    meter_ = bridge_->plug(config);
    meter_->withOptics([&](SimOptics& optics) {
      optics.setSensor(SimModelSensorConfig(config));
      optics.setLight(light);
    });
    DevMgrPoll();
    return DevMgrFind("USB-M1");
  }
  void unplug() { bridge_->unplug("USB-M1"); }

  // The English text of a message key.
  QString text(const char* key) const {
    return lookupMessage(language_, QStringLiteral("ENG"), QLatin1String(key));
  }

  ScratchDataHome home_;
  ScriptedPrompts prompts_;
  ScriptedFiles files_;
  IniFile language_;
  platform::ManualClock clock_;
  std::shared_ptr<SimBridge> bridge_ = std::make_shared<SimBridge>(clock_);
  std::shared_ptr<SimMeter> meter_;
};

}  // namespace orva::testing
