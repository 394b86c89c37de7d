// The diagram sub-page: two painters on their images, radio buttons, zoom buttons and the mouse.
// With ORVA_SHOTS_DIR set the pictures of both diagrams are kept there.
#include <QMouseEvent>
#include <QRadioButton>
#include <QToolButton>

#include "painter_fixture.h"
#include "view/cie/cie_diagram_image.h"
#include "view/cie/frm_cie.h"

namespace orva::testing {
namespace {

// Drives a TfrmCIE frame the way a user does and checks what its two painters, images and panels
// then report. The frame is sized, shown and initialised in the constructor, in that order, so
// each test starts from a fresh, visible frame. Widgets are found by object name; button clicks
// and hand-made mouse events go in through them. The outcome is read back from the painters' zoom
// step, offsets and target size, or from the pixels of a grabbed image.
class FrameTest : public PainterTest {
 protected:
  // The temporary folder is a base class member, so it exists before the frame is built on its
  // path and is deleted only after the frame is gone.
  FrameTest() : frame_(nullptr, folder_.path()) {
    frame_.resize(540, 560);
    frame_.show();
    frame_.Init();
  }
  template <class T = QWidget>
  T* widget(const char* name) const {
    // A missing name is reported as a failure but the null pointer is still returned, because a
    // fatal assertion cannot be used in a function that returns a value.
    T* found = frame_.components().find<T>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  void mouse(QWidget* target, QEvent::Type type, QPoint at) {
    // On a release the button is the one that changed and no longer counts as held, hence the
    // empty set of held buttons. sendEvent delivers at once, so the handler has finished when this
    // returns.
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }

  TfrmCIE frame_;
};

TEST(FitImageToPanel, MakesTheLargestEvenSquareThatLeaves19Pixels) {
  struct Case {
    int width, height;
    QRect image;
  };
  // 500 x 400: the shorter side less 19 is 381, made even 380, and centring gives left (500 - 380)
  // / 2 = 60 and top 10. At 10 x 10 the result would be negative, so the side is 0 and the image
  // sits at the middle, 5, 5.
  for (const Case c : {Case{500, 400, {60, 10, 380, 380}}, Case{400, 400, {10, 10, 380, 380}},
                       Case{300, 520, {10, 120, 280, 280}}, Case{10, 10, {5, 5, 0, 0}}}) {
    CieDiagramImage image;
    TfrmCIE::FitImageToPanel(c.width, c.height, &image);
    EXPECT_EQ(image.geometry(), c.image) << c.width << " x " << c.height;
  }
}

TEST_F(FrameTest, ShowsOneDiagramAtATimeAndZoomsOnlyTheShownOne) {
  QWidget* panel1931 = widget("tpCIE1931");
  QWidget* panel1976 = widget("tpCIE1976");
  ASSERT_NE(frame_.cie1931(), nullptr);
  EXPECT_EQ(frame_.cie1931()->mode(), CieMode::Cie1931);
  EXPECT_EQ(frame_.cie1976()->mode(), CieMode::Cie1976);
  EXPECT_TRUE(widget<QRadioButton>("srbCIE1931")->isChecked());
  EXPECT_TRUE(panel1931->isVisible());
  EXPECT_FALSE(panel1976->isVisible());
  const QSize image = widget("imgCIE1931")->size();
  EXPECT_EQ(image.width(), image.height());
  EXPECT_EQ(frame_.cie1931()->target(), image);

  widget<QToolButton>("sbtnZoomIn")->click();
  EXPECT_EQ(frame_.cie1931()->zoomIndex(), 1);
  EXPECT_EQ(frame_.cie1976()->zoomIndex(), 0);

  widget<QRadioButton>("srbCIE1976")->click();
  EXPECT_FALSE(panel1931->isVisible());
  EXPECT_TRUE(panel1976->isVisible());
  // This panel was hidden until the click above and no events are processed here, so the fit is
  // asked for directly before the sizes are compared.
  frame_.ResizeDiagrams();
  EXPECT_EQ(frame_.cie1976()->target(), widget("imgCIE1976")->size());
  widget<QToolButton>("sbtnZoomIn")->click();
  widget<QToolButton>("sbtnZoomIn")->click();
  EXPECT_EQ(frame_.cie1976()->zoomIndex(), 2);
  EXPECT_EQ(frame_.cie1931()->zoomIndex(), 1);
  widget<QToolButton>("sbtnZoomOut")->click();
  EXPECT_EQ(frame_.cie1976()->zoomIndex(), 1);
  // Fit goes back to step 0 for the shown diagram only; the hidden one keeps its step 1.
  widget<QToolButton>("sbtnZoomFit")->click();
  EXPECT_EQ(frame_.cie1976()->zoomIndex(), 0);
  EXPECT_EQ(frame_.cie1931()->zoomIndex(), 1);
}

TEST_F(FrameTest, TheCie1931PanelIsNeverSmallerThan250) {
  frame_.resize(120, 120);
  // Lets pending layout work finish before the panel is measured.
  QApplication::processEvents();
  EXPECT_GE(widget("tpCIE1931")->width(), TfrmCIE::kMinimumPanelSide);
  EXPECT_GE(widget("tpCIE1931")->height(), TfrmCIE::kMinimumPanelSide);
}

TEST_F(FrameTest, ResizingAPanelRefitsItsImageAndPainter) {
  frame_.resize(700, 740);
  QApplication::processEvents();
  QWidget* panel = widget("tpCIE1931");
  // Dividing by 2 and multiplying again rounds down to an even side: a shorter side of 600 gives
  // 581, then 580.
  const int side = (std::min(panel->width(), panel->height()) - 19) / 2 * 2;
  EXPECT_EQ(widget("imgCIE1931")->size(), QSize(side, side));
  EXPECT_EQ(frame_.cie1931()->target(), QSize(side, side));
  EXPECT_EQ(frame_.cie1931()->bitmapSize().width(), side);
}

TEST_F(FrameTest, TheMouseDragsTheDiagramUnderIt) {
  QWidget* image = widget("imgCIE1931");
  // At the fitting zoom there is nothing to pan and the offsets stay at 0, so the diagram is
  // enlarged first.
  for (int i = 0; i < 6; ++i) frame_.sbtnZoomInClick();
  const float x = frame_.cie1931()->xOffset(), y = frame_.cie1931()->yOffset();
  mouse(image, QEvent::MouseButtonPress, {100, 100});
  mouse(image, QEvent::MouseMove, {80, 130});
  mouse(image, QEvent::MouseButtonRelease, {80, 130});
  // The picture follows the mouse, so the offsets move against it: 20 pixels left adds 20 to x, 30
  // pixels down takes 30 from y.
  EXPECT_EQ(frame_.cie1931()->xOffset(), x + 20);
  EXPECT_EQ(frame_.cie1931()->yOffset(), y - 30);
  // After the release a move must no longer pan.
  mouse(image, QEvent::MouseMove, {0, 0});
  EXPECT_EQ(frame_.cie1931()->xOffset(), x + 20);
}

TEST_F(FrameTest, BothDiagramsShowARecordsPoint) {
  auto entry = NewQueueEntry<TSPTankQItem>();
  ASSERT_TRUE(entry);
  entry->name = QStringLiteral("0000");
  entry->color = ColorFromRgb(255, 0, 255);
  // Both pairs describe one chromaticity: with 3 - 2x + 12y = 6.9936, 4x / 6.9936 is 0.2560 and 9y
  // / 6.9936 is 0.5243. Each painter has to pick the pair of its own mode.
  entry->result->yxy[1] = 0.4476f;
  entry->result->yxy[2] = 0.4074f;
  entry->result->yuvPrime[1] = 0.2560f;
  entry->result->yuvPrime[2] = 0.5243f;
  frame_.AddRecord(*entry);
  const QString folder = qEnvironmentVariable("ORVA_SHOTS_DIR");
  if (!folder.isEmpty()) QDir().mkpath(folder);
  struct Shown {
    const char* radio;
    const char* image;
    TSpExpCIE* painter;
    float first, second;
    const char* file;
  };
  for (const Shown shown : {Shown{"srbCIE1931", "imgCIE1931", frame_.cie1931(), 0.4476f, 0.4074f, "cie1931.png"},
                            Shown{"srbCIE1976", "imgCIE1976", frame_.cie1976(), 0.2560f, 0.5243f, "cie1976.png"}}) {
    widget<QRadioButton>(shown.radio)->click();
    frame_.ResizeDiagrams();
    QWidget* image = widget(shown.image);
    const QImage shot = image->grab().toImage();
    // The grab is in device pixels while TargetPixel counts widget pixels, so the position is
    // scaled by the device pixel ratio.
    const QPoint at = shown.painter->TargetPixel(shown.first, shown.second) * shot.devicePixelRatio();
    EXPECT_TRUE(colourNear(shot, at + QPoint(8, 0), QColor(255, 0, 255), 1)) << shown.file;
    // The spectrum's green corner is green on either diagram.
    const double first = shown.painter->mode() == CieMode::Cie1931 ? 0.15 : 0.06;
    // x, y of 0.15, 0.75 converts to about 0.051, 0.577, so the 1976 probe lies in the same green
    // region.
    const double second = shown.painter->mode() == CieMode::Cie1931 ? 0.75 : 0.56;
    const QColor green = shot.pixelColor(shown.painter->TargetPixel(static_cast<float>(first), static_cast<float>(second)));
    EXPECT_GT(green.green(), 200) << shown.file;
    EXPECT_LT(green.red(), 100) << shown.file;
    if (!folder.isEmpty()) {
      EXPECT_TRUE(frame_.grab().save(folder + QLatin1Char('/') + QLatin1String(shown.file)));
    }
  }
}

}  // namespace
}  // namespace orva::testing
