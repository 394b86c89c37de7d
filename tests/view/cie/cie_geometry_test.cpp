// The locus, the mapping and the u'v' conversion the diagrams are drawn by, against published
// chromaticities.
#include <gtest/gtest.h>

#include <cmath>

#include "view/cie/cie_locus.h"
#include "view/cie/cie_mapping.h"

namespace orva {
namespace {

TEST(PlanckianLocus, Has580PointsFrom1000To29950KelvinOnThePublishedCurve) {
  const auto locus = BuildLocus(CieMode::Cie1931);
  // (29950 - 1000) / 50 = 579 steps, and so 580 points with both ends.
  ASSERT_EQ(locus.size(), 580u);
  EXPECT_EQ(locus.front().kelvin, 1000.0f);
  EXPECT_EQ(locus.back().kelvin, 29950.0f);
  // Exact comparison is sound here, as multiples of 50 in this range have no rounding error in a
  // float.
  for (std::size_t i = 1; i < locus.size(); ++i) EXPECT_EQ(locus[i].kelvin - locus[i - 1].kelvin, 50.0f);
  // Planckian chromaticities as CIE 15 tabulates them.
  struct Published {
    float kelvin;
    float x, y;
  };
  for (const Published p : {Published{1000, 0.6528f, 0.3444f}, Published{2000, 0.5267f, 0.4133f},
                            Published{3000, 0.4369f, 0.4041f}, Published{6500, 0.3135f, 0.3237f},
                            Published{10000, 0.2807f, 0.2884f}}) {
    SCOPED_TRACE(p.kelvin);
    // The even spacing turns a temperature into an index: (6500 - 1000) / 50 = 110.
    const auto& point = locus[static_cast<std::size_t>((p.kelvin - 1000) / 50)];
    EXPECT_EQ(point.kelvin, p.kelvin);
    EXPECT_NEAR(point.first, p.x, 0.0006);
    EXPECT_NEAR(point.second, p.y, 0.0006);
  }
}

TEST(PlanckianLocus, In1976IsTheSameCurveConverted) {
  const auto xy = BuildLocus(CieMode::Cie1931);
  const auto uv = BuildLocus(CieMode::Cie1976);
  ASSERT_EQ(uv.size(), xy.size());
  // Samples every 37th point, 16 of the 580, from one end of the curve nearly to the other.
  for (std::size_t i = 0; i < xy.size(); i += 37) {
    double u = 0, v = 0;
    XYToUV(xy[i].first, xy[i].second, &u, &v);
    EXPECT_NEAR(uv[i].first, u, 1e-6);
    EXPECT_NEAR(uv[i].second, v, 1e-6);
  }
}

// With the divisor -2x + 12y + 3, u' is 4x and v' is 9y over it. Equal energy gives 19/3, hence
// 4/19 and 9/19. The wider tolerance of D65 and A allows for reference values given to four
// decimals.
TEST(XYToUV, GivesThePublishedCoordinatesOfKnownLights) {
  struct Case {
    const char* light;
    double x, y, u, v, tolerance;
  };
  for (const Case c : {Case{"equal energy", 1.0 / 3, 1.0 / 3, 4.0 / 19, 9.0 / 19, 1e-15},
                       Case{"D65", 0.31271, 0.32902, 0.1978, 0.4683, 5e-5},
                       Case{"A", 0.44757, 0.40745, 0.2560, 0.5243, 5e-5},
                       Case{"origin", 0.0, 0.0, 0.0, 0.0, 0.0}}) {
    SCOPED_TRACE(c.light);
    double u = -1, v = -1;
    XYToUV(c.x, c.y, &u, &v);
    EXPECT_NEAR(u, c.u, c.tolerance);
    EXPECT_NEAR(v, c.v, c.tolerance);
    double x = -1, y = -1;
    // Converts back the computed u and v, not the rounded ones of the table, so the way back can
    // be held to 1e-12.
    UVToXY(u, v, &x, &y);
    EXPECT_NEAR(x, c.x, 1e-12);
    EXPECT_NEAR(y, c.y, 1e-12);
  }
  // A divisor of zero must give 0, 0. The start values of -1 show that both outputs are really
  // written.
  double u = -1, v = -1;
  XYToUV(1.5, 0.0, &u, &v);  // -2x + 12y + 3 = 0
  EXPECT_EQ(u, 0.0);
  EXPECT_EQ(v, 0.0);
}

// For a 512 bitmap m is 32 and k is 20, so zero lies at 32 across and 512 - 20 = 492 down. A half
// lies at 32 + 480 / 2 = 272 and 492 / 2 = 246. Values outside the frame are not clamped, and NaN
// gives a fixed far-off pixel.
TEST(MapToBitmap, PutsZeroMAcrossAndKUpAndOneAtTheFarEdges) {
  struct Case {
    const char* what;
    QSize bitmap;
    double first, second;
    QPoint pixel;
  };
  for (const Case c : {
           Case{"origin of a 512 bitmap", {512, 512}, 0.0, 0.0, {32, 492}},
           Case{"1, 1 of a 512 bitmap", {512, 512}, 1.0, 1.0, {512, 0}},
           Case{"a half, truncated", {512, 512}, 0.5, 0.5, {272, 246}},
           Case{"m and k from the shorter side", {600, 400}, 0.5, 0.5, {312, 192}},
           // m = 31.25, k = 19.53125: 177.83 across, 322.39 down.
           Case{"truncation toward zero, not rounding", {500, 500}, 0.3127, 0.329, {177, 322}},
           Case{"left of the frame", {512, 512}, -1.0, 0.0, {-448, 492}},
           Case{"no number, far away", {512, 512}, std::nan(""), 0.0, {-10000000, 492}},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MapToBitmap(c.first, c.second, c.bitmap), c.pixel);
  }
}

TEST(BitmapToChromaticity, LandsInThePixelItCameFrom) {
  // The odd size gives m and k fractions, so a result on the edge of a pixel could be truncated
  // into its neighbour. Column 0 and row 516 lie outside the axes and cover negative coordinates.
  const QSize bitmap(733, 517);
  for (int px : {0, 45, 400, 732})
    for (int py : {0, 99, 516}) {
      double first = 0, second = 0;
      BitmapToChromaticity(px, py, bitmap, &first, &second);
      EXPECT_EQ(MapToBitmap(first, second, bitmap), QPoint(px, py));
    }
}

}  // namespace
}  // namespace orva
