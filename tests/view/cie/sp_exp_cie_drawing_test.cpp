// What a diagram painter draws: the generated background under the points, the bins and
// ellipses of its bin set, a picture file in place of the generated background.
#include <QFile>

#include "data/bins/bin_file_io.h"
#include "painter_fixture.h"
#include "view/cie/cie_background.h"

namespace orva::testing {
namespace {

// Checks the pixels a painter produces for its background, Planckian locus, bins, ellipses and
// points, mostly in both chromaticity modes. The tests build a painter, often zoom in and pan the
// place of interest to the middle, then ask TargetPixel where a chromaticity lies and look for a
// colour there in Picture(). TargetPixel depends on the current zoom and offsets, so positions
// must be taken after the last zoom or pan. The example bin set is read from the resources folder
// two levels above the fixtures folder.
const QString kExampleSet =
    ExampleBinSetPath(QDir::cleanPath(QStringLiteral(ORVA_FIXTURES_DIR "/../../resources")));

// Brings the chromaticity to the middle of the view.
void centreOn(TSpExpCIE& cie, float first, float second) {
  // The pan is the distance still missing: in an 800 x 800 view a point at 620, 300 is moved by
  // -220, 100. A pan stops at the picture's edges, so this only centres when the view is zoomed in
  // far enough.
  const QPoint at = cie.TargetPixel(first, second);
  cie.Pan(cie.target().width() / 2 - at.x(), cie.target().height() / 2 - at.y());
}

TEST_F(PainterTest, APointOfAKnownLightLandsOnTheBackgroundColourOfItsChromaticity) {
  struct Light {
    const char* name;
    double x, y;
  };
  for (const CieMode mode : {CieMode::Cie1931, CieMode::Cie1976})
    for (const int zoomIndex : {0, 8})
      for (const Light light : {Light{"equal energy", 1.0 / 3, 1.0 / 3}, Light{"D50", 0.34567, 0.35850},
                                Light{"a green", 0.22, 0.63}}) {
        SCOPED_TRACE(::testing::Message() << light.name << " in mode " << static_cast<int>(mode) << " at zoom "
                                          << zoomIndex);
        const auto cie = painter(mode, {800, 800});
        for (int i = 0; i < zoomIndex; ++i) cie->ZoomIn();
        double first = light.x, second = light.y;
        // The mode's own coordinates replace x, y here; light.x and light.y stay as they were,
        // because the expected colour is worked out from x, y in both modes.
        if (mode == CieMode::Cie1976) XYToUV(first, second, &first, &second);
        if (zoomIndex > 0) centreOn(*cie, static_cast<float>(first), static_cast<float>(second));
        const QPoint at = cie->TargetPixel(static_cast<float>(first), static_cast<float>(second));
        ASSERT_TRUE(QRect(0, 0, 800, 800).contains(at));

        const QColor expected = QColor::fromRgb(DiagramBackgroundColour(light.x, light.y));
        // The pixel was rounded to a whole position and stands for a chromaticity slightly off the
        // light's, so each channel may differ by up to 4.
        EXPECT_LE(channelDistance(cie->Picture().pixelColor(at), expected), 4)
            << cie->Picture().pixelColor(at).name().toStdString() << " for " << expected.name().toStdString();
        // The light's colour: a neutral light is pale, the green is green.
        if (light.y == 0.63) {
          EXPECT_GT(expected.green(), 2 * expected.red());
        }

        // Added only after the background was read, since the cross covers that pixel. Black
        // stands out because the background inside the locus is coloured.
        cie->AddPoint(QStringLiteral("light"), ColorFromRgb(0, 0, 0), static_cast<float>(first),
                      static_cast<float>(second));
        EXPECT_EQ(cie->Picture().pixelColor(at), QColor(Qt::black)) << "the point's cross is centred there";
      }
}

TEST_F(PainterTest, OutsideTheSpectrumLocusTheBackgroundIsBlack) {
  for (const CieMode mode : {CieMode::Cie1931, CieMode::Cie1976}) {
    const auto cie = painter(mode);
    const QImage image = cie->Picture();
    // Bottom right of the frame: beyond the purple line and the red end.
    EXPECT_EQ(image.pixelColor(cie->TargetPixel(0.85f, 0.05f)), QColor(Qt::black));
    // The same numbers serve as x, y and as u', v': 0.93 is above the top of the locus in both,
    // about 0.83 in y and 0.59 in v'.
    EXPECT_EQ(image.pixelColor(cie->TargetPixel(0.05f, 0.93f)), QColor(Qt::black));
  }
}

TEST_F(PainterTest, ThePlanckianLocusIsRed) {
  for (const CieMode mode : {CieMode::Cie1931, CieMode::Cie1976}) {
    const auto cie = painter(mode);
    const QImage image = cie->Picture();
    for (const std::size_t i : {20u, 60u, 200u}) {
      const LocusPoint& p = cie->locus()[i];
      // The locus holds its points in the painter's own coordinates, so they need no conversion
      // for the mode.
      EXPECT_TRUE(colourNear(image, cie->TargetPixel(p.first, p.second), QColor(Qt::red))) << p.kelvin;
    }
  }
}

TEST_F(PainterTest, DrawsTheBinsOfItsSetInBothModes) {
  for (const CieMode mode : {CieMode::Cie1931, CieMode::Cie1976}) {
    const auto cie = painter(mode, {800, 800});
    cie->LoadBinFile(kExampleSet, false);
    // Fatal, because a bin is taken by index below.
    ASSERT_EQ(cie->binManager().bins().size(), 8u);
    EXPECT_TRUE(cie->quadrangleMode());
    for (int i = 0; i < 8; ++i) cie->ZoomIn();
    const TBinRecord& bin = cie->binManager().bins()[1];
    // The probe is the middle of the edge between corners 1 and 2, away from the corners where
    // other edges meet.
    double mx = (bin.x1 + bin.x2) / 2.0, my = (bin.y1 + bin.y2) / 2.0;
    if (mode == CieMode::Cie1976) {
      // Corners are converted, then joined by straight lines.
      double u1, v1, u2, v2;
      XYToUV(bin.x1, bin.y1, &u1, &v1);
      XYToUV(bin.x2, bin.y2, &u2, &v2);
      // The conversion divides by 3 - 2x + 12y, so it does not keep midpoints: converting the x, y
      // midpoint would give another point of the same edge. Averaging the converted corners gives
      // the true middle on screen.
      mx = (u1 + u2) / 2.0;
      my = (v1 + v2) / 2.0;
    }
    centreOn(*cie, static_cast<float>(mx), static_cast<float>(my));
    const QImage image = cie->Picture();
    EXPECT_TRUE(colourNear(image, cie->TargetPixel(static_cast<float>(mx), static_cast<float>(my)), kBinPen));

    cie->SetBinCount(0);
    cie->Redraw();
    // The same pixel without bins shows that the pen colour came from the bin's edge and not from
    // the background.
    EXPECT_FALSE(colourNear(cie->Picture(), cie->TargetPixel(static_cast<float>(mx), static_cast<float>(my)), kBinPen));
  }
}

TEST_F(PainterTest, DrawsEachEllipseAtEveryStepMultiple) {
  TEllipseRecord ellipse;
  SetRecordName(ellipse.name, "4000");
  ellipse.cx = 0.38f;
  ellipse.cy = 0.38f;
  ellipse.a = 0.01f;
  ellipse.b = 0.005f;
  ellipse.angle = 90.0f;
  for (const CieMode mode : {CieMode::Cie1931, CieMode::Cie1976}) {
    SCOPED_TRACE(static_cast<int>(mode));
    const auto cie = painter(mode, {800, 800});
    cie->SetEllipse(ellipse, 0);
    cie->ShowEllipses(true);
    EXPECT_TRUE(cie->ellipseMode());
    EXPECT_FALSE(cie->quadrangleMode());
    EXPECT_EQ(cie->ellipseSteps(), 3);
    for (int i = 0; i < 8; ++i) cie->ZoomIn();
    // Takes x and y by value, so the conversion can overwrite them, and asks the painter afresh at
    // each call, so positions stay right after the pan below.
    const auto onScreen = [&](double x, double y) {
      if (mode == CieMode::Cie1976) XYToUV(x, y, &x, &y);
      return cie->TargetPixel(static_cast<float>(x), static_cast<float>(y));
    };
    const QPoint centre = onScreen(0.38, 0.38);
    cie->Pan(400 - centre.x(), 400 - centre.y());
    QImage image = cie->Picture();
    // Rotated by 90 degrees: a lies along y, b along x.
    for (int k = 1; k <= 3; ++k) {
      // For k from 1 to 3 the ends of a lie at y = 0.39, 0.40 and 0.41, those of b at x = 0.375,
      // 0.370 and 0.365.
      EXPECT_TRUE(colourNear(image, onScreen(0.38, 0.38 + k * 0.01), kBinPen)) << "a x " << k;
      EXPECT_TRUE(colourNear(image, onScreen(0.38 - k * 0.005, 0.38), kBinPen)) << "b x " << k;
    }
    // With 3 steps nothing may be drawn at the fourth multiple, y = 0.42; the same point is
    // expected once the steps are raised to 4.
    EXPECT_FALSE(colourNear(image, onScreen(0.38, 0.38 + 4 * 0.01), kBinPen));
    // An unrotated third ellipse would reach x = 0.41; the rotated one ends at 0.38 + 3 * 0.005 =
    // 0.395.
    EXPECT_FALSE(colourNear(image, onScreen(0.38 + 0.03, 0.38), kBinPen)) << "not drawn unrotated";

    cie->SetEllipseSteps(4);
    cie->Redraw();
    EXPECT_TRUE(colourNear(cie->Picture(), onScreen(0.38, 0.38 + 4 * 0.01), kBinPen));
    cie->ShowEllipses(false);
    EXPECT_FALSE(colourNear(cie->Picture(), onScreen(0.38, 0.38 + 0.01), kBinPen));
  }
}

TEST_F(PainterTest, AnswersTheBinningPagesQuestionsFromItsSet) {
  const auto cie = painter(CieMode::Cie1931);
  cie->LoadBinFile(kExampleSet, true);
  EXPECT_EQ(cie->GetBinTitle(), "ANSI C78.377-2008");
  // Starts with old text to show that a lookup without a hit also empties the string.
  std::string names = "old";
  EXPECT_FALSE(cie->GetBinNames(names, 0.1f, 0.1f));
  EXPECT_EQ(names, "");
  const TBinRecord& bin = cie->binManager().bins()[2];
  // Corners 1 and 3 are opposite, so the middle between them is inside the quadrangle.
  EXPECT_TRUE(cie->GetBinNames(names, (bin.x1 + bin.x3) / 2, (bin.y1 + bin.y3) / 2));
  EXPECT_EQ(names, RecordName(bin.name));
  std::string step;
  const TEllipseRecord& ellipse = cie->binManager().ellipses()[0];
  EXPECT_TRUE(cie->GetEllipseStep(step, ellipse.cx, ellipse.cy));
  EXPECT_EQ(step, "0.0");
  cie->SetEllipseCount(0);
  // Without ellipses the call still answers true, but the text is "0" instead of the "0.0" found
  // at an ellipse's centre.
  EXPECT_TRUE(cie->GetEllipseStep(step, ellipse.cx, ellipse.cy));
  EXPECT_EQ(step, "0");
  TBinRecord only = bin;
  SetRecordName(only.name, "Only");
  cie->SetBinCount(0);
  cie->SetBin(only, 0);
  EXPECT_TRUE(cie->GetBinNames(names, (bin.x1 + bin.x3) / 2, (bin.y1 + bin.y3) / 2));
  EXPECT_EQ(names, "Only");
}

TEST_F(PainterTest, APictureFileTakesThePlaceOfTheGeneratedBackground) {
  QImage file(512, 512, QImage::Format_RGB32);
  file.fill(QColor(90, 90, 90));
  // Written before the painters are made, so that they find it in their images folder. Only the
  // 1976 diagram gets a file; the 1931 painter must go on generating its own.
  ASSERT_TRUE(file.save(imagesFolder() + QStringLiteral("/cie1976.jpg")));
  const auto uv = painter(CieMode::Cie1976);
  const auto xy = painter(CieMode::Cie1931);
  EXPECT_FALSE(uv->generatedPicture());
  EXPECT_TRUE(xy->generatedPicture());
  // The tenths carry grid lines, one of them at 0.2, so the probe steps 3 pixels aside to land on
  // plain background.
  const QPoint inside = uv->TargetPixel(0.2f, 0.45f) + QPoint(3, 3);
  // JPEG is lossy, so a small difference from the flat grey is allowed.
  EXPECT_LE(channelDistance(uv->Picture().pixelColor(inside), QColor(90, 90, 90)), 2);
  EXPECT_GT(channelDistance(xy->Picture().pixelColor(xy->TargetPixel(0.2f, 0.45f) + QPoint(3, 3)), QColor(90, 90, 90)), 20);
}

}  // namespace
}  // namespace orva::testing
