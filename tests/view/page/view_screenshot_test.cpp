// The view as the user sees it after one capture. With ORVA_SHOTS_DIR set the picture is kept
// there as view-after-capture.png.
#include <QDir>
#include <QImage>

#include "data/queues/t_color_qcolor.h"
#include "tests/view/page/view_page_fixture.h"

namespace orva::testing {
namespace {

using ViewPicture = ViewPageTest;

TEST_F(ViewPicture, AfterACaptureTheRowsColourCellShowsTheEntrysColour) {
  hand({meters_.plug("PIC1", "JB311", SimWhiteLed(5), [](SimSensorConfig& sensor) { sensor.noise = 0; })});
  page_.sbtnCapture->click();
  ASSERT_EQ(rows(), 1);
  QApplication::processEvents();
  const QImage picture = page_.grab().toImage();
  const QRect colourCell = grid()->visualRect(grid()->model()->index(0, kSpExpColorField));
  const QPoint at = grid()->viewport()->mapTo(&page_, colourCell.center()) * picture.devicePixelRatio();
  EXPECT_EQ(picture.pixelColor(at), QColorOf(page_.queue().Find(u"0000")->color));
  const QString folder = qEnvironmentVariable("ORVA_SHOTS_DIR");
  if (!folder.isEmpty()) {
    QDir().mkpath(folder);
    EXPECT_TRUE(picture.save(folder + QStringLiteral("/view-after-capture.png")));
  }
}

}  // namespace
}  // namespace orva::testing
