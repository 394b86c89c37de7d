// The window as the user sees it, with the two simulated meters that scripts/run.sh gives the
// program: the sidebar of tabs with none cut off, the device page with a meter's picture, the
// settings dialog and the about page in the one look. With ORVA_SHOTS_DIR set the pictures are
// kept there.
#include <QApplication>
#include <QPlainTextEdit>
#include <QFrame>
#include <QPushButton>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

#include "app/settings/fm_set.h"
#include "shell/skin.h"
#include "shell/splash.h"
#include "sim_meters_window.h"

namespace orva::testing {
namespace {

class Screenshots : public SimMetersWindowTest {
 protected:
  void SetUp() override {
    SimMetersWindowTest::SetUp();
    if (HasFatalFailure()) return;
    showWithMeters();
    ASSERT_EQ(form_->tvDeviceList->topLevelItemCount(), 2);
  }

  static void keep(const QImage& shot, const QString& name) { KeepShot(shot, name); }

  // The colour at a point of the widget's picture, in the widget's own coordinates.
  static QColor at(const QImage& shot, QPoint point) {
    return shot.pixelColor(point * shot.devicePixelRatio());
  }
};

TEST_F(Screenshots, NoTabIsCutOffAndTheSidebarRunsDownTheWindow) {
  for (const int height : {736, 1000}) {
    SCOPED_TRACE(height);
    form_->resize(1024, height);
    QCoreApplication::processEvents();
    const QTabBar* tabs = form_->pcMain->tabBar();
    int visible = 0;
    for (int i = 0; i < tabs->count(); ++i) {
      if (!tabs->isTabVisible(i)) continue;
      ++visible;
      const QRect box = tabs->tabRect(i);
      EXPECT_TRUE(tabs->rect().contains(box)) << i;
      EXPECT_LE(tabs->mapTo(form_.get(), box.bottomLeft()).y(), form_->sPanel1->isVisible() ? form_->sPanel1->y() : height);
    }
    EXPECT_EQ(visible, height == 736 ? 6 : 7);
    EXPECT_EQ(form_->sPanel1->isVisible(), height == 736);

    const QImage shot = form_->grab().toImage();
    keep(shot, QStringLiteral("device-%1").arg(height));
    const QRect first(tabs->mapTo(form_.get(), tabs->tabRect(0).topLeft()), tabs->tabRect(0).size());
    EXPECT_EQ(at(shot, QPoint(first.left() + 1, first.center().y())).rgb() & 0xffffff, skin::kAccent)
        << "the selected tab's bar";
    EXPECT_EQ(at(shot, QPoint(first.right() - 3, first.top() + 3)).rgb() & 0xffffff, skin::kSidebarSelected);
    if (height == 1000) {
      EXPECT_EQ(at(shot, QPoint(10, height - 10)).rgb() & 0xffffff, skin::kSidebar) << "below the last tab";
    }
    // The caption is written in the tab: light text pixels in the lower part of the box.
    int captionPixels = 0;
    for (int y = first.top() + first.height() * 2 / 3; y < first.bottom(); ++y)
      for (int x = first.left() + 8; x < first.right() - 8; ++x)
        if (at(shot, QPoint(x, y)).lightness() > 200) ++captionPixels;
    EXPECT_GT(captionPixels, 20);
  }
}

TEST_F(Screenshots, TheDevicePageShowsThePressedMetersPictureInThePictureArea) {
  form_->resize(1024, 742);
  QCoreApplication::processEvents();
  form_->tvDeviceList->setCurrentItem(form_->tvDeviceList->topLevelItem(0));
  form_->tvDeviceListMouseDown(Qt::LeftButton);
  const QImage shot = form_->ImgProduct->grab().toImage();
  keep(form_->grab().toImage(), QStringLiteral("device-picture"));
  const QSize area = form_->ImgProduct->size();
  ASSERT_GT(area.width(), 400);
  ASSERT_GT(area.height(), 600);
  // The picture fills the area's height: the meter's dark body at the middle, the model name
  // near the bottom, and the stage, not the window's grey, near the top and bottom.
  EXPECT_LT(at(shot, QPoint(area.width() / 2, area.height() * 2 / 5)).lightness(), 90);
  EXPECT_GT(at(shot, QPoint(area.width() / 2, 4)).lightness(), 200);
  int darkRows = 0;
  for (int y = 0; y < area.height(); y += 4)
    if (at(shot, QPoint(area.width() / 2, y)).lightness() < 90) ++darkRows;
  EXPECT_GT(darkRows * 4, area.height() / 3) << "the meter stands much of the area's height";
}

TEST_F(Screenshots, TheSettingsDialogAndTheAboutPageShareTheLook) {
  TfmSet* dialog = form_->settingsDialog();
  dialog->show();
  const QImage settings = dialog->grab().toImage();
  keep(settings, QStringLiteral("settings"));
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(skin::kWindow));
  EXPECT_EQ(form_->palette().color(QPalette::Window), QColor(skin::kWindow));
  EXPECT_EQ(dialog->palette().color(QPalette::Window), QColor(skin::kWindow));
  EXPECT_EQ(at(settings, QPoint(2, dialog->height() / 2)).rgb() & 0xffffff, skin::kWindow);
  EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("sbtnENG"))->text(), QStringLiteral("English"));
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Settings"));
  dialog->hide();

  form_->resize(1024, 1000);
  form_->pcMain->setCurrentWidget(form_->tsABOUT);
  QCoreApplication::processEvents();
  const QImage about = form_->grab().toImage();
  keep(about, QStringLiteral("about"));
  const QPoint panel = form_->tpAbout->mapTo(form_.get(), QPoint(6, 6));
  EXPECT_EQ(at(about, panel).rgb() & 0xffffff, skin::kSidebar);
  // The built-in picture is drawn: the mark's light dot and its title in light letters.
  const QImage picture = form_->Image2->pixmap().toImage();
  ASSERT_FALSE(picture.isNull());
  int lit = 0;
  for (int y = 0; y < picture.height(); y += 2)
    for (int x = 0; x < picture.width(); x += 2)
      if (picture.pixelColor(x, y).alpha() > 200 && picture.pixelColor(x, y).lightness() > 200) ++lit;
  EXPECT_GT(lit, 200);
  EXPECT_TRUE(form_->sMemoSysInfo->toPlainText().startsWith(QStringLiteral("Resolution:  ")));
}

TEST_F(Screenshots, TheSplashShowsTheVersionOnItsPicture) {
  const QImage splash = form_->splash()->grab().toImage();
  keep(splash, QStringLiteral("splash"));
  EXPECT_LT(at(splash, QPoint(4, 4)).lightness(), 80) << "the dark picture";
  EXPECT_EQ(form_->splash()->slbVer->text(), QStringLiteral("ORVA ONE 1.0.0.9"));
}

}  // namespace
}  // namespace orva::testing
