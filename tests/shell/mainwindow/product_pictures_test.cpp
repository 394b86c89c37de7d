// The device page's product pictures: drawn into the program folder by the build, one pair per
// model, and shown for the meter the user presses in the device tree.
#include "shell/product_pictures.h"

#include <QDir>
#include <QFile>
#include <cstdlib>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTreeWidget>

#include "instrument/device/device_manager.h"
#include "shell/instrument_device_manager.h"
#include "test_support.h"
#include "tests/app/support/sim_meters.h"

namespace orva::testing {
namespace {

// ORVA_PROGRAM_PATH names the built program's own file, so the pictures are looked for in "images"
// beside it, where the build puts them.
QString builtImages() { return QFileInfo(QStringLiteral(ORVA_PROGRAM_PATH)).dir().filePath(QStringLiteral("images")); }

// The length is passed along with the data because a string_view need not end in a zero byte.
QString text(std::string_view view) { return QString::fromLatin1(view.data(), static_cast<qsizetype>(view.size())); }

// A name must match whole and in its case: "TZ840" is only the start of "TZ840C" and "orva one"
// differs from "ORVA ONE" only by case, and both give an empty file name. A pair need not be two
// files of its own: QEX470 has its own plain picture but shares TZ840CC.jpg with TZ840C.
TEST(ProductPictures, EveryModelHasAPairAndOthersNone) {
  struct Case {
    const char* model;
    const char* plain;
    const char* connected;
  };
  const Case cases[] = {
      {"ORVA ONE", "ORVA.jpg", "ORVAC.jpg"},
      {"RU-947", "DRAVO.jpg", "DRAVOC.jpg"},
      {"TZ840C", "TZ840C.jpg", "TZ840CC.jpg"},
      {"QEX470", "QEX470.jpg", "TZ840CC.jpg"},
      {"TZ840A SUPREME", "TZ840A_SUPREME.jpg", "TZ840A_SUPREMEC.jpg"},
      {"KW-7294H", "KW-7294H.jpg", "KW-7294HC.jpg"},
      {"HV260A", "", ""},
      {"orva one", "", ""},
      {"TZ840", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(productPictureFile(c.model, false), c.plain) << c.model;
    EXPECT_EQ(productPictureFile(c.model, true), c.connected) << c.model;
  }
}

TEST(ProductPictures, TheBuildDrewEveryPictureAsAJpegThatQtReads) {
  // The loop runs over the program's own table, so a model added there is checked here with no
  // change to this test.
  for (const ProductPicture& picture : kProductPictures) {
    for (const std::string_view file : {picture.plain, picture.connected}) {
      SCOPED_TRACE(file);
      QImage image;
      // The assertion ends the test at the first file that does not load, since a null image has
      // no pixels to sample below.
      ASSERT_TRUE(image.load(QDir(builtImages()).filePath(text(file)), "JPG"));
      EXPECT_EQ(image.size(), QSize(960, 1080));
      // Drawn, not blank: much of the picture stands out from the light stage around the meter.
      const int stage = image.pixelColor(5, 5).lightness();
      // The corner pixel is the reference for the count below, so it has to be light itself; a
      // dark corner would turn the comparison round.
      EXPECT_GT(stage, 200);
      int drawn = 0;
      int sampled = 0;
      // Each eighth pixel both ways gives 120 columns by 135 rows, 16200 samples, so more than 810
      // of them must differ from the corner by over 40 steps of lightness.
      for (int y = 0; y < image.height(); y += 8) {
        for (int x = 0; x < image.width(); x += 8, ++sampled)
          if (std::abs(image.pixelColor(x, y).lightness() - stage) > 40) ++drawn;
      }
      EXPECT_GT(drawn, sampled / 20);
    }
  }
  // The connected picture shows its mark where the plain one has none.
  QImage plain(QDir(builtImages()).filePath(QStringLiteral("ORVA.jpg")));
  QImage connected(QDir(builtImages()).filePath(QStringLiteral("ORVAC.jpg")));
  // The point lies in the upper right of the 960 by 1080 picture. There the connected picture must
  // be clearly green, while the plain one has red and green nearly equal.
  const QPoint badge(810, 135);
  EXPECT_GT(connected.pixelColor(badge).green(), connected.pixelColor(badge).red() + 60);
  EXPECT_LT(std::abs(plain.pixelColor(badge).green() - plain.pixelColor(badge).red()), 30);
}

// Gives each test a program folder of its own and two simulated meters behind a real device
// manager. The forms are made in the tests, after setup_ has the manager.
class ShowImage : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The base SetUp has to run first, as it prepares programFolder_. Only the ORVA pair is copied
    // in, so the file of another model is missing there, which the last test relies on.
    QDir images(programFolder_.filePath(QStringLiteral("images")));
    ASSERT_TRUE(images.mkpath(QStringLiteral(".")));
    for (const char* file : {"ORVA.jpg", "ORVAC.jpg"})
      ASSERT_TRUE(QFile::copy(QDir(builtImages()).filePath(QLatin1String(file)), images.filePath(QLatin1String(file))));
    bridge_->plug(SimBrandMeterConfig(1));
    bridge_->plug(SimBrandMeterConfig(2));
    // setup_ keeps a plain pointer. The forms are locals of the test bodies, so they are gone
    // before manager_ is destroyed with the fixture.
    setup_.deviceManager = &manager_;
  }

  // The label's image may have another pixel format than the file's, so callers convert the file's
  // image to this one's format before they compare.
  static QImage shown(const TForm1& form) { return form.ImgProduct->pixmap().toImage(); }

  // Declared before manager_, whose initialiser uses it; members are initialised in the order of
  // declaration.
  std::shared_ptr<SimBridge> bridge_ = std::make_shared<SimBridge>(clock_);
  InstrumentDeviceManager manager_{bridge_, clock_, InstrumentDeviceManager::Polling::Caller};
};

TEST_F(ShowImage, APressOnAMeterShowsItsPictureByItsConnectedMark) {
  auto form = makeForm();
  // The poll and the refresh handler are called by hand, in this order, so the tree has its two
  // rows without waiting for a timer.
  DevMgrPoll();
  form->TimerDevRefreshTimer();
  ASSERT_EQ(form->tvDeviceList->topLevelItemCount(), 2);
  EXPECT_TRUE(form->ImgProduct->pixmap().isNull());

  form->tvDeviceListMouseDown(Qt::LeftButton);
  EXPECT_TRUE(form->ImgProduct->pixmap().isNull()) << "nothing selected";

  // Selecting a row shows no picture by itself: the label is still empty after this and the right
  // press, and is filled by the left press.
  form->tvDeviceList->setCurrentItem(form->tvDeviceList->topLevelItem(1));
  form->tvDeviceListMouseDown(Qt::RightButton);
  EXPECT_TRUE(form->ImgProduct->pixmap().isNull()) << "only the left button shows the picture";
  form->tvDeviceListMouseDown(Qt::LeftButton);
  const QImage plain(programFolder_.filePath(QStringLiteral("images/ORVA.jpg")));
  EXPECT_EQ(shown(*form), plain.convertToFormat(shown(*form).format()));

  const std::shared_ptr<DeviceContext> meter = form->detectedDevices().at(1);
  // The mark alone picks the file of the pair. ShowImage is called directly here, so no new press
  // or poll comes between the change and the check.
  meter->connectedMark = 1;
  form->ShowImage(*meter);
  const QImage connected(programFolder_.filePath(QStringLiteral("images/ORVAC.jpg")));
  EXPECT_EQ(shown(*form), connected.convertToFormat(shown(*form).format()));
  meter->connectedMark = 0;
}

TEST_F(ShowImage, AModelWithoutAPictureOrAMissingFileLeavesThePictureAsItIs) {
  auto form = makeForm();
  DevMgrPoll();
  form->TimerDevRefreshTimer();
  const std::shared_ptr<DeviceContext> meter = form->detectedDevices().at(0);
  form->ShowImage(*meter);
  const QImage before = shown(*form);
  ASSERT_FALSE(before.isNull());

  // Two ways to the same result: HV260A has no picture name at all, while TZ840B has one whose
  // file cannot be found. In both cases the picture shown before must stay and not be cleared.
  meter->modelName.update([](DeviceText& model) { SetDeviceText(model, "HV260A"); });
  form->ShowImage(*meter);
  EXPECT_EQ(shown(*form), before);
  meter->modelName.update([](DeviceText& model) { SetDeviceText(model, "TZ840B"); });
  form->ShowImage(*meter);
  EXPECT_EQ(shown(*form), before) << "TZ840B.jpg is not in this program folder";
  meter->modelName.update([](DeviceText& model) { SetDeviceText(model, "ORVA ONE"); });
}

}  // namespace
}  // namespace orva::testing
