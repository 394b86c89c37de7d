// The numbers of the TM-30 page's vector graphic and charts: the fitted picture, the mapping of
// normalised points, arrowheads, grid lines, the drag limits and the bar colours.
#include <gtest/gtest.h>

#include "tests/app/support/app_test_support.h"
#include "view/tm30/frm_tm30.h"
#include "view/tm30/tm30_colours.h"
#include "view/tm30/tm30_vector_view.h"

namespace orva::testing {
namespace {

TEST(Tm30FitImage, TheLargestEvenSquareNineteenPixelsSmallerThanTheShorterSideCentred) {
  struct Case {
    int w, h;
    QRect expected;
  };
  const Case cases[] = {
      {509, 369, QRect(79, 9, 350, 350)},
      {400, 400, QRect(10, 10, 380, 380)},  // 381 rounds down to even
      {100, 300, QRect(10, 110, 80, 80)},   // 81 → 80
      {10, 10, QRect(5, 5, 0, 0)},          // smaller than the margin: nothing to show
  };
  for (const Case& c : cases)
    EXPECT_EQ(TfrmTM30::FittedImageRect(c.w, c.h), c.expected) << c.w << " x " << c.h;
}

TEST(Tm30VectorMapping, SpreadsMinusToPlusOneAndAHalfOverTheFittedPicture) {
  Tm30VectorView view;
  view.SetSizes(QSize(700, 700), QSize(350, 350));
  ASSERT_TRUE(view.Reset());
  EXPECT_FLOAT_EQ(view.scale(), 2.0f);
  EXPECT_EQ(view.Map(0.0f, 0.0f), QPoint(175, 175));
  EXPECT_EQ(view.Map(-1.5f, 1.5f), QPoint(0, 0));
  EXPECT_EQ(view.Map(1.5f, -1.5f), QPoint(350, 350));
  // 350 × 0.25 / 3 = 29.17 and 350 × 2 / 3 = 233.3, truncated.
  EXPECT_EQ(view.Map(-1.25f, -0.5f), QPoint(29, 233));
  // Points beyond the frame are mirrored back by the absolute value.
  EXPECT_EQ(view.Map(-2.0f, 0.0f), QPoint(58, 175));
}

TEST(Tm30VectorMapping, GridLinesAreSixthsAndTheSeventhLiesBeyond) {
  EXPECT_EQ(Tm30VectorView::GridLine(1, 350.0f), 58);
  EXPECT_EQ(Tm30VectorView::GridLine(3, 350.0f), 175);
  EXPECT_EQ(Tm30VectorView::GridLine(6, 350.0f), 350);
  EXPECT_EQ(Tm30VectorView::GridLine(7, 350.0f), 408);
}

TEST(Tm30ArrowHead, WingsOfNinePixelsThirtyDegreesEitherSideOfTheWayBack) {
  struct Case {
    QPoint p, q, first, second;
  };
  const Case cases[] = {
      // Straight down: θ = 90, wings at 300° and 240°.
      {{100, 100}, {100, 150}, {104, 142}, {95, 142}},
      // Straight up: θ = -90, wings at 120° and 60°.
      {{100, 150}, {100, 100}, {95, 107}, {104, 107}},
      // To the left: θ = 180, wings at 390° and 330°.
      {{150, 100}, {100, 100}, {107, 104}, {107, 95}},
      // Down to the right at 45°: wings at 255° and 195°.
      {{0, 0}, {100, 100}, {97, 91}, {91, 97}},
  };
  for (const Case& c : cases) {
    const auto wings = Tm30VectorView::ArrowWings(c.p, c.q);
    EXPECT_EQ(wings[0], c.first) << c.q.x() << "," << c.q.y();
    EXPECT_EQ(wings[1], c.second) << c.q.x() << "," << c.q.y();
  }
}

TEST(Tm30VectorPan, KeepsEachOffsetWithinZeroAndItsLargest) {
  // A picture twice as tall as wide: fitted to the 350-pixel width it is 700 high, so only the
  // vertical offset has room (0 to 350). Reset centres it at (350 - 700) / 2.
  Tm30VectorView view;
  view.SetSizes(QSize(350, 700), QSize(350, 350));
  ASSERT_TRUE(view.Reset());
  EXPECT_FLOAT_EQ(view.offsetY(), -175.0f);
  struct Step {
    int dx, dy;
    float x, y;
  };
  const Step steps[] = {
      {0, -100, 0, -75},                  // dragged up: more of the bottom shows
      {0, -500, 0, 350},                  // beyond the largest: held at it
      {0, 20, 0, 330},   {0, 400, 0, 0},  // beyond the top: held at 0
      {5, 0, 0, 0},      {-5, 0, 0, 0},   // no room across
  };
  for (const Step& s : steps) {
    view.Pan(s.dx, s.dy);
    EXPECT_FLOAT_EQ(view.offsetX(), s.x) << s.dx << "," << s.dy;
    EXPECT_FLOAT_EQ(view.offsetY(), s.y) << s.dx << "," << s.dy;
  }
  EXPECT_EQ(view.Origin(), QPoint(0, 0));
}

TEST(Tm30VectorView, NothingIsFittedOnAnEmptyDisplayOrPicture) {
  Tm30VectorView view;
  view.SetSizes(QSize(350, 350), QSize(0, 0));
  EXPECT_FALSE(view.Reset());
  view.SetSizes(QSize(0, 0), QSize(350, 350));
  EXPECT_FALSE(view.Fit());
}

TEST(Tm30Colours, ChannelsAboveTwoHundredFiftyFiveAreCut) {
  EXPECT_EQ(Tm30Colour(kTm30SampleColours[9]), QColor(255, 131, 99));   // sample 10: 273, 131, 99
  EXPECT_EQ(Tm30Colour(kTm30SampleColours[20]), QColor(255, 183, 88));  // sample 21: 286, 183, 88
  EXPECT_EQ(Tm30Colour(kTm30SampleColours[98]), QColor(192, 79, 107));
  EXPECT_EQ(Tm30Colour(kTm30HueBinColours[0]), QColor(155, 82, 92));
  EXPECT_EQ(Tm30Colour(kTm30HueBinColours[15]), QColor(196, 128, 155));
}

}  // namespace
}  // namespace orva::testing
