// Pictures of both pages after a measurement of a simulated meter. With ORVA_SCREENSHOT_DIR set
// the pictures are kept there to be looked at.
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include "binning/frame_bin.h"
#include "binning/frame_checker.h"
#include "tests/binning/pages/page_fixture.h"
#include "view/cie/sp_exp_cie.h"

namespace orva::testing {
namespace {

void keep(const QImage& picture, const char* name) {
  const QByteArray folder = qgetenv("ORVA_SCREENSHOT_DIR");
  if (!folder.isEmpty()) picture.save(QString::fromUtf8(folder) + QLatin1Char('/') + QLatin1String(name));
}

// Whether any pixel of the rectangle of the picture is near the colour.
bool holdsColour(const QImage& picture, const QRect& area, QColor colour) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor pixel = picture.pixelColor(x, y);
      if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
              std::abs(pixel.blue() - colour.blue()) <
          60)
        return true;
    }
  return false;
}

class PageScreenshot : public SimulatedMeterPage {
 protected:
  std::uint8_t modelMask_ = 0;
  std::uint8_t sound_ = 0;
  std::int32_t averaging_ = 1;
};

TEST_F(PageScreenshot, TheCheckerShowsItsVerdictInLimeAfterAPassingCapture) {
  TframeChecker page(nullptr, nullptr, language_, &modelMask_, &sound_, &sound_, &averaging_, &prompts_,
                     &files_);
  page.resize(760, 520);
  page.sbtnChkLockClick();
  page.components().find<QLineEdit>(QStringLiteral("sMin2"))->setText(QStringLiteral("2900"));
  page.components().find<QLineEdit>(QStringLiteral("sMax2"))->setText(QStringLiteral("3100"));
  page.components().find<QLineEdit>(QStringLiteral("sMax1"))->setText(QStringLiteral("100000"));
  page.components().find<QLineEdit>(QStringLiteral("sMax3"))->setText(QStringLiteral("100"));
  page.components().find<QLineEdit>(QStringLiteral("sMax4"))->setText(QStringLiteral("10000"));
  page.sbtnChkLockClick();
  page.SetDevice(plug(SimPlanckianLamp(3000, 1.0)), 1, 0);
  page.sbtnChkCaptureClick();
  const QImage picture = page.grab().toImage();
  keep(picture, "checker_page.png");
  const QLabel* verdict = page.components().find<QLabel>(QStringLiteral("lbChkResult"));
  ASSERT_EQ(verdict->text(), "P A S S");
  const QRect area(verdict->mapTo(&page, QPoint(0, 0)), verdict->size());
  EXPECT_TRUE(holdsColour(picture, area, QColor(0, 255, 0)));
  EXPECT_FALSE(holdsColour(picture, area, QColor(255, 0, 0)));
}

TEST_F(PageScreenshot, TheBinPageShowsTheBinsTheClassAndTheMeasuredPoint) {
  TframeBin page(nullptr, nullptr, language_, &modelMask_, &sound_, &averaging_, &prompts_, &files_,
                 kProgramFolder);
  page.resize(980, 620);
  page.LoadLastBinFile();
  page.show();
  page.ResizeDiagrams();
  page.SetDevice(plug(SimPlanckianLamp(3000, 1.0)), 1, 0);
  page.sbtnBinCaptureClick();
  const QImage picture = page.grab().toImage();
  keep(picture, "bin_page.png");
  ASSERT_EQ(page.components().find<QLabel>(QStringLiteral("slblBinName"))->text(), "BIN: 3000K");
  const QWidget* image = page.components().find<QWidget>(QStringLiteral("imgCIE1931"));
  ASSERT_GT(image->width(), 100);
  const QRect area(image->mapTo(&page, QPoint(0, 0)), image->size());
  EXPECT_TRUE(holdsColour(picture, area, QColor(0x00, 0x54, 0xFF))) << "the bin outlines in their blue";
}

}  // namespace
}  // namespace orva::testing
