#pragma once
// The window as scripts/run.sh shows it: the shipped language file, the built product picture and
// the two simulated meters; and the keeping of its pictures where ORVA_SHOTS_DIR says.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <memory>

#include "instrument/device/device_manager.h"
#include "shell/instrument_device_manager.h"
#include "test_support.h"
#include "tests/app/support/sim_meters.h"

namespace orva::testing {

// Saves the picture as <name>.png in the folder ORVA_SHOTS_DIR names; nothing when it is not set.
inline void KeepShot(const QImage& shot, const QString& name) {
  const QString folder = qEnvironmentVariable("ORVA_SHOTS_DIR");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  EXPECT_TRUE(shot.save(QStringLiteral("%1/%2.png").arg(folder, name)));
}

class SimMetersWindowTest : public MainWindowTest {
 protected:
  // The form made, not yet shown, over the two meters plugged in.
  void SetUp() override {
    MainWindowTest::SetUp();
    writeLanguageFile(readFile(shippedLanguageFile()));
    QDir images(programFolder_.filePath(QStringLiteral("images")));
    ASSERT_TRUE(images.mkpath(QStringLiteral(".")));
    const QString builtImages =
        QFileInfo(QStringLiteral(ORVA_PROGRAM_PATH)).dir().filePath(QStringLiteral("images"));
    ASSERT_TRUE(QFile::copy(QDir(builtImages).filePath(QStringLiteral("ORVA.jpg")),
                            images.filePath(QStringLiteral("ORVA.jpg"))));
    for (int number = 1; number <= 2; ++number) bridge_->plug(SimBrandMeterConfig(number));
    setup_.deviceManager = &manager_;
    form_ = makeForm();
  }
  void TearDown() override {
    if (form_) form_->hide();
  }

  // Shows the form and lists the meters as the device timer does.
  void showWithMeters() {
    form_->show();
    // The skin set at the first show reaches every window through the event loop.
    QCoreApplication::processEvents();
    DevMgrPoll();
    form_->TimerDevRefreshTimer();
  }

  std::shared_ptr<SimBridge> bridge_ = std::make_shared<SimBridge>(clock_);
  InstrumentDeviceManager manager_{bridge_, clock_, InstrumentDeviceManager::Polling::Caller};
  std::unique_ptr<TForm1> form_;
};

}  // namespace orva::testing
