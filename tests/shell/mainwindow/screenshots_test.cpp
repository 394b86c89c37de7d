// Grabs every tab, the settings dialog and the splash as the user sees them, in the shipped
// English, with the two simulated meters that scripts/run.sh gives the program. With
// ORVA_SHOTS_DIR set the pictures are kept there.
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTabWidget>
#include <QTreeWidget>

#include "app/settings/fm_set.h"
#include "shell/instrument_device_manager.h"
#include "shell/splash.h"
#include "test_support.h"
#include "tests/app/support/sim_meters.h"

namespace orva::testing {
namespace {

using Screenshots = MainWindowTest;

TEST_F(Screenshots, EveryTabTheSettingsDialogAndTheSplashPaint) {
  writeLanguageFile(readFile(shippedLanguageFile()));
  auto bridge = std::make_shared<SimBridge>(clock_);
  for (int number = 1; number <= 2; ++number) bridge->plug(SimBrandMeterConfig(number));
  InstrumentDeviceManager meters(bridge, clock_, InstrumentDeviceManager::Polling::Caller);
  setup_.deviceManager = &meters;
  auto form = makeForm();
  form->show();
  DevMgrPoll();
  form->TimerDevRefreshTimer();
  ASSERT_EQ(form->tvDeviceList->topLevelItemCount(), 2);
  const QString folder = qEnvironmentVariable("ORVA_SHOTS_DIR");
  if (!folder.isEmpty()) QDir().mkpath(folder);
  for (int i = 0; i < form->pcMain->count(); ++i) {
    form->pcMain->setCurrentIndex(i);
    QWidget* page = form->pcMain->currentWidget();
    SCOPED_TRACE(page->objectName().toStdString());
    EXPECT_TRUE(page->isVisible());
    EXPECT_GT(page->width(), 700);
    const QImage shot = form->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    EXPECT_EQ(shot.size(), form->size() * shot.devicePixelRatio());
    if (!folder.isEmpty()) {
      EXPECT_TRUE(shot.save(QStringLiteral("%1/%2-%3.png").arg(folder).arg(i).arg(form->pcMain->tabText(i))));
    }
  }
  TfmSet* dialog = form->settingsDialog();
  dialog->show();
  const QImage settings = dialog->grab().toImage();
  EXPECT_EQ(settings.size(), dialog->size() * settings.devicePixelRatio());
  if (!folder.isEmpty()) {
    EXPECT_TRUE(settings.save(folder + QStringLiteral("/settings.png")));
  }
  dialog->hide();
  const QImage splash = form->splash()->grab().toImage();
  EXPECT_EQ(splash.size(), QSize(600, 360) * splash.devicePixelRatio());
  if (!folder.isEmpty()) {
    EXPECT_TRUE(splash.save(folder + QStringLiteral("/splash.png")));
  }
  form->hide();
}

}  // namespace
}  // namespace orva::testing
