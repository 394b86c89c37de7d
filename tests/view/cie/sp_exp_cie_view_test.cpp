// Zoom steps, grid, panning and the points of a diagram painter.
#include <QPainter>
#include <iterator>

#include "painter_fixture.h"

namespace orva::testing {
namespace {

// Checks a painter's view state, meaning its zoom step, offsets and bitmap size, and that grid,
// points and picture follow it. Zooming changes the bitmap size and shifts the offsets to hold the
// centre; panning and dragging move the offsets within the range that the bitmap leaves beyond the
// target. A positive pan moves the picture right or down and so lowers the offset. Tests that pan
// first zoom in, because at step 0 the picture fits the target and cannot move.
TEST_F(PainterTest, FitsThePictureToTheTarget) {
  for (const CieMode mode : {CieMode::Cie1931, CieMode::Cie1976}) {
    const auto cie = painter(mode, {480, 480});
    EXPECT_TRUE(cie->generatedPicture());
    EXPECT_EQ(cie->zoomIndex(), 0);
    EXPECT_EQ(cie->bitmapSize(), QSize(480, 480));
    EXPECT_EQ(cie->xOffset(), 0.0f);
    EXPECT_EQ(cie->yOffset(), 0.0f);
    // The scale is the number of source picture pixels per pixel on screen, so it falls as the
    // zoom rises.
    EXPECT_EQ(cie->scale(), static_cast<float>(cie->pictureSize().width()) / 480.0f);
    EXPECT_EQ(cie->locus().size(), 580u);
  }
}

TEST_F(PainterTest, ZoomsThroughItsStepsAndStopsAtTheEndsWithoutAChange) {
  const auto cie = painter(CieMode::Cie1931);
  // Already at the first step: the factor 1 comes back and nothing moves.
  EXPECT_EQ(cie->ZoomOut(), 1.0f);
  EXPECT_EQ(cie->zoomIndex(), 0);
  EXPECT_EQ(cie->xOffset(), 0.0f);
  for (int step = 1; step < TSpExpCIE::kZoomSteps; ++step) {
    EXPECT_EQ(cie->ZoomIn(), TSpExpCIE::kZoomFactors[static_cast<std::size_t>(step)]);
    EXPECT_EQ(cie->zoomIndex(), step);
    const auto picture = static_cast<float>(cie->pictureSize().width());
    // In exact arithmetic this is 500 times the factor. The expression goes through the scale with
    // the same float divisions instead, because the cast cuts off the fraction and a value just
    // under a whole number would lose a pixel.
    EXPECT_EQ(cie->bitmapSize().width(),
              static_cast<int>(picture / (picture / 500.0f / TSpExpCIE::kZoomFactors[static_cast<std::size_t>(step)])));
  }
  const float x = cie->xOffset(), y = cie->yOffset();
  int updates = 0;
  // Set only now, so the counter sees nothing of the steps above and must stay 0 for a zoom past
  // the last step.
  cie->SetUpdateRequest([&updates] { ++updates; });
  EXPECT_EQ(cie->ZoomIn(), 35.0f);
  EXPECT_EQ(cie->zoomIndex(), 18);
  EXPECT_EQ(cie->xOffset(), x);
  EXPECT_EQ(cie->yOffset(), y);
  EXPECT_EQ(updates, 0);
  // Starts one below the last step, 17, since the first call already leaves step 18.
  for (int step = TSpExpCIE::kZoomSteps - 2; step >= 0; --step)
    EXPECT_EQ(cie->ZoomOut(), TSpExpCIE::kZoomFactors[static_cast<std::size_t>(step)]);
  EXPECT_EQ(cie->zoomIndex(), 0);
}

TEST_F(PainterTest, ZoomingKeepsTheCentreOfTheViewOnItsChromaticity) {
  const auto cie = painter(CieMode::Cie1931);
  double first = 0, second = 0;
  // Reads the chromaticity under the middle of the 500 x 500 view before any zoom; each later step
  // has to keep it there.
  BitmapToChromaticity(cie->xOffset() + 250, cie->yOffset() + 250, cie->bitmapSize(), &first, &second);
  for (int i = 0; i < 6; ++i) {
    cie->ZoomIn();
    // Each step truncates its pan to whole pixels.
    const QPoint centre = cie->TargetPixel(static_cast<float>(first), static_cast<float>(second));
    // Truncation errors add up and are enlarged by later steps, so the allowance grows by 2 pixels
    // a step: 2 after the first, 12 after the sixth.
    EXPECT_NEAR(centre.x(), 250, 2 * (i + 1));
    EXPECT_NEAR(centre.y(), 250, 2 * (i + 1));
  }
}

TEST_F(PainterTest, GridHasTenTimesItsFactorDivisionsAtTheMappedPixels) {
  const auto cie = painter(CieMode::Cie1931);
  auto lines = cie->GridLines();
  QStringList vertical, horizontal;
  for (const CieGridLine& line : lines) (line.vertical ? vertical : horizontal) << line.label;
  const QStringList tenths = {"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9"};
  // Ten divisions give ten lines, starting at 0; there is no line labelled 1. The comparison also
  // fixes their rising order.
  EXPECT_EQ(vertical, tenths);
  EXPECT_EQ(horizontal, tenths);
  for (const CieGridLine& line : lines) {
    const double value = line.label.toDouble();
    // The label's value is used for both coordinates, and only the one across the line is
    // compared.
    const QPoint mapped = cie->TargetPixel(static_cast<float>(value), static_cast<float>(value));
    EXPECT_NEAR(line.vertical ? mapped.x() : mapped.y(), line.at, 1) << line.label.toStdString();
  }

  for (int i = 0; i < 4; ++i) cie->ZoomIn();
  ASSERT_EQ(cie->zoomIndex(), 4);
  // Step 4 doubles the picture, so 10 * 2 = 20 divisions, one every 0.05.
  EXPECT_EQ(cie->GridDivisions(), 20);
  lines = cie->GridLines();
  // At double size about half of each axis is in view, roughly ten lines each way; the bound
  // leaves some slack for those at the edges.
  ASSERT_GE(lines.size(), 16u);
  for (const CieGridLine& line : lines) {
    // Every label must be a multiple of 0.05: 0.35 * 20 = 7 is whole.
    const double twentieths = line.label.toDouble() * 20;
    EXPECT_NEAR(twentieths, std::round(twentieths), 1e-9) << line.label.toStdString();
    EXPECT_GE(line.at, 0);
    EXPECT_LE(line.at, 500);
  }
}

// On a small diagram the grid's labels would run together: each label stands a few pixels clear
// of the others on the image, those that would not are left out, and with room all are shown.
TEST_F(PainterTest, GridLabelsStandApartOnSmallAndLargeDiagrams) {
  const struct {
    int side;
    bool all;
  } cases[] = {{180, false}, {300, false}, {480, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    const auto cie = painter(CieMode::Cie1931, {c.side, c.side});
    QImage image(c.side, c.side, QImage::Format_RGB32);
    PaintedTexts texts;
    {
      QPainter on(&image);
      cie->Paint(on, &texts);
    }
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front().text, QStringLiteral("0"));
    if (c.all) {
      // Ten labels on each axis, so none was left out.
      EXPECT_EQ(texts.size(), 20u);
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
      EXPECT_TRUE(image.rect().contains(texts[i].extent)) << texts[i].text.toStdString();
      // Each pair is compared once. Both extents grow by 2 pixels on each side, so two labels pass
      // only if at least 4 pixels separate them across or down.
      for (std::size_t j = i + 1; j < texts.size(); ++j)
        EXPECT_FALSE(texts[i].extent.adjusted(-2, -2, 2, 2).intersects(texts[j].extent.adjusted(-2, -2, 2, 2)))
            << texts[i].text.toStdString() << " and " << texts[j].text.toStdString();
    }
  }
}

TEST_F(PainterTest, PanStopsAtTheEdgesOfThePicture) {
  const auto cie = painter(CieMode::Cie1931);
  for (int i = 0; i < 8; ++i) cie->ZoomIn();
  const QSize bitmap = cie->bitmapSize();
  // Far more than the picture allows, so both offsets stop at 0; the small pan that follows then
  // starts from a known place.
  cie->Pan(100000, 100000);
  EXPECT_EQ(cie->xOffset(), 0.0f);
  EXPECT_EQ(cie->yOffset(), 0.0f);
  cie->Pan(-30, -40);
  EXPECT_EQ(cie->xOffset(), 30.0f);
  EXPECT_EQ(cie->yOffset(), 40.0f);
  cie->Pan(-100000, -100000);
  // The largest offset is the part of the bitmap that does not fit the 500 pixel target.
  EXPECT_EQ(cie->xOffset(), static_cast<float>(bitmap.width() - 500));
  EXPECT_EQ(cie->yOffset(), static_cast<float>(bitmap.height() - 500));
}

TEST_F(PainterTest, PanOfANonSquarePictureStopsAtEachAxisOwnRange) {
  QImage wide(800, 600, QImage::Format_RGB32);
  wide.fill(Qt::darkGray);
  ASSERT_TRUE(wide.save(imagesFolder() + QStringLiteral("/cie1931.jpg")));
  const auto cie = painter(CieMode::Cie1931, {400, 400});
  ASSERT_FALSE(cie->generatedPicture());
  // The width decides the fit: 800 / 400 is 2 picture pixels per screen pixel, so the 600 pixel
  // height becomes 300.
  EXPECT_EQ(cie->bitmapSize(), QSize(400, 300));
  for (int i = 0; i < 8; ++i) cie->ZoomIn();
  EXPECT_EQ(cie->bitmapSize(), QSize(1600, 1200));
  cie->Pan(-100000, -100000);
  // At four times the size the ranges differ: 1600 - 400 = 1200 across, 1200 - 400 = 800 down.
  // Using one range for both axes would fail here.
  EXPECT_EQ(cie->xOffset(), 1200.0f);
  EXPECT_EQ(cie->yOffset(), 800.0f);
  cie->Pan(100000, 0);
  EXPECT_EQ(cie->xOffset(), 0.0f);
  // A pan along x alone must leave y at its own limit.
  EXPECT_EQ(cie->yOffset(), 800.0f);
}

// A pan keeps what the picture showed, moved, and makes only what comes into view: the picture
// after any pan is the one a painter of the same view makes afresh, in both modes, for small and
// large moves, from the part-pixel offsets a zoom leaves, at the picture's edges, and off the
// spectrum locus. The fresh painter makes the same moves with no picture in between.
TEST_F(PainterTest, APictureAfterAPanIsTheOneMadeAfreshForTheSameView) {
  for (const CieMode mode : {CieMode::Cie1931, CieMode::Cie1976}) {
    SCOPED_TRACE(static_cast<int>(mode));
    const auto panned = painter(mode, {300, 240});
    for (int i = 0; i < 10; ++i) panned->ZoomIn();
    // The view is 300 x 240, so -239 down and 299 across would leave a single row or column to
    // keep, and -400, -400 none at all. The huge move ends at a corner, and the last one starts
    // from there.
    const QPoint moves[] = {{7, 5}, {-7, -5}, {-120, 40}, {0, -239}, {299, 0}, {-400, -400}, {100000, 100000}, {-3, 1}};
    for (std::size_t made = 0; made < std::size(moves); ++made) {
      const QPoint move = moves[made];
      SCOPED_TRACE(::testing::Message() << move.x() << ", " << move.y());
      // Makes a picture before the pan, so that the painter has something to carry over; without
      // it both painters would draw from nothing.
      static_cast<void>(panned->Picture());
      panned->Pan(move.x(), move.y());
      const auto afresh = painter(mode, {300, 240});
      for (int i = 0; i < 10; ++i) afresh->ZoomIn();
      // All moves so far are repeated one by one. Their sum would not do, because a move that
      // stops at an edge loses the rest of its distance.
      for (std::size_t m = 0; m <= made; ++m) afresh->Pan(moves[m].x(), moves[m].y());
      // The offsets are compared first, so a difference in the pictures can only come from the
      // drawing.
      ASSERT_EQ(afresh->xOffset(), panned->xOffset());
      ASSERT_EQ(afresh->yOffset(), panned->yOffset());
      ASSERT_EQ(panned->Picture(), afresh->Picture());
    }
  }
}

TEST_F(PainterTest, DragPansByTheMouseMovement) {
  const auto cie = painter(CieMode::Cie1931);
  for (int i = 0; i < 8; ++i) cie->ZoomIn();
  const float x = cie->xOffset(), y = cie->yOffset();
  cie->DragTo(50, 50);  // no drag begun
  EXPECT_EQ(cie->xOffset(), x);
  cie->BeginDrag(100, 100);
  // 10 pixels right and 5 up from where the drag began: x falls by 10 and y rises by 5.
  cie->DragTo(110, 95);
  EXPECT_EQ(cie->xOffset(), x - 10);
  EXPECT_EQ(cie->yOffset(), y + 5);
  cie->EndDrag();
  // The drag is over, so even a far move changes nothing.
  cie->DragTo(200, 200);
  EXPECT_EQ(cie->xOffset(), x - 10);
}

TEST_F(PainterTest, PointsAreCrossesInTheirColourAndOperationsActOnTheFirstOfAName) {
  const auto cie = painter(CieMode::Cie1931);
  const TColor red = ColorFromRgb(255, 0, 0), green = ColorFromRgb(0, 255, 0);
  cie->AddPoint(QStringLiteral("A"), red, 0.23f, 0.27f);
  cie->AddPoint(QStringLiteral("A"), red, 0.63f, 0.27f);
  // Both points are named A; only the one added first may change.
  cie->SetPointColor(QStringLiteral("A"), green);
  EXPECT_EQ(cie->points()[0].colour, green);
  EXPECT_EQ(cie->points()[1].colour, red);

  QImage image = cie->Picture();
  const QPoint first = cie->TargetPixel(0.23f, 0.27f), second = cie->TargetPixel(0.63f, 0.27f);
  // An arm covers 9 pixels from the centre and has ended at 13.
  EXPECT_EQ(image.pixelColor(first + QPoint(9, 0)), QColor(0, 255, 0));
  EXPECT_EQ(image.pixelColor(first + QPoint(0, -9)), QColor(0, 255, 0));
  EXPECT_NE(image.pixelColor(first + QPoint(13, 0)), QColor(0, 255, 0));
  EXPECT_EQ(image.pixelColor(second + QPoint(-9, 0)), QColor(255, 0, 0));

  // The selected point is drawn wider: its arms are 3 pixels thick instead of 2.
  const auto armThickness = [&first](const QImage& picture) {
    int rows = 0;
    // Counts the rows in the point's colour in the column 5 pixels right of the centre, where only
    // the horizontal arm runs.
    for (int dy = -4; dy <= 4; ++dy) rows += picture.pixelColor(first + QPoint(5, dy)) == QColor(0, 255, 0);
    return rows;
  };
  EXPECT_EQ(armThickness(image), 2);
  cie->TogglePointSelection(QStringLiteral("A"));
  EXPECT_EQ(cie->selectedIndex(), 0);
  EXPECT_EQ(armThickness(cie->Picture()), 3);
  cie->TogglePointSelection(QStringLiteral("A"));
  EXPECT_EQ(cie->selectedIndex(), -1);

  cie->HidePoint(QStringLiteral("A"));
  image = cie->Picture();
  EXPECT_NE(image.pixelColor(first + QPoint(9, 0)), QColor(0, 255, 0));
  // Hiding takes the first A away and leaves the second one drawn.
  EXPECT_EQ(image.pixelColor(second + QPoint(-9, 0)), QColor(255, 0, 0));
  cie->ShowPoint(QStringLiteral("A"));

  cie->MovePoint(QStringLiteral("B"), 0.5f, 0.5f);  // no such point
  // Selected on purpose: removing the selected point must also clear the selection, or the index 0
  // would pass to the point that moves up.
  cie->TogglePointSelection(QStringLiteral("A"));
  EXPECT_EQ(cie->RemovePoint(QStringLiteral("A")), 0);
  EXPECT_EQ(cie->selectedIndex(), -1);
  ASSERT_EQ(cie->points().size(), 1u);
  EXPECT_EQ(cie->points()[0].first, 0.63f);
  // Names are compared with regard to case.
  EXPECT_EQ(cie->FindPointIndex(QStringLiteral("a")), -1);
  EXPECT_EQ(cie->FindPoint(QStringLiteral("A")), &cie->points()[0]);
}

TEST_F(PainterTest, RecordPointsTakeTheirModesCoordinates) {
  auto entry = NewQueueEntry<TSPTankQItem>();
  ASSERT_TRUE(entry);
  entry->name = QStringLiteral("0001");
  entry->color = ColorFromRgb(1, 2, 3);
  entry->result->yxy[1] = 0.31f;
  entry->result->yxy[2] = 0.32f;
  // Not what 0.31, 0.32 converts to, which is about 0.199, 0.463. The 1976 painter must therefore
  // take the stored pair and not derive one.
  entry->result->yuvPrime[1] = 0.19f;
  entry->result->yuvPrime[2] = 0.47f;
  const auto xy = painter(CieMode::Cie1931);
  const auto uv = painter(CieMode::Cie1976);
  xy->AddRecordPoint(*entry);
  uv->AddRecordPoint(*entry);
  EXPECT_EQ(xy->points()[0].first, 0.31f);
  EXPECT_EQ(uv->points()[0].second, 0.47f);
  entry->result->yxy[1] = 0.4f;
  entry->color = ColorFromRgb(9, 9, 9);
  // The point made earlier takes over both the new coordinate and the new colour of its record.
  xy->UpdateRecordPoint(*entry);
  EXPECT_EQ(xy->points()[0].first, 0.4f);
  EXPECT_EQ(xy->points()[0].colour, ColorFromRgb(9, 9, 9));
}

TEST_F(PainterTest, PaintsOntoAnyPainterAtItsOrigin) {
  const auto cie = painter(CieMode::Cie1931, {300, 300});
  cie->AddPoint(QStringLiteral("P"), ColorFromRgb(255, 0, 255), 0.4f, 0.4f);
  QImage page(700, 500, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    // Hides the fixture's method of the same name within this block, and finishes at its end,
    // before the page is read.
    QPainter painter(&page);
    painter.translate(200, 100);
    cie->Paint(painter);
  }
  EXPECT_EQ(page.pixelColor(10, 10), QColor(Qt::white));
  // Positions on the page are the painter's own plus the shift of 200, 100; 8 pixels to the right
  // is on the cross's arm.
  EXPECT_EQ(page.pixelColor(QPoint(200, 100) + cie->TargetPixel(0.4f, 0.4f) + QPoint(8, 0)), QColor(255, 0, 255));
}

}  // namespace
}  // namespace orva::testing
