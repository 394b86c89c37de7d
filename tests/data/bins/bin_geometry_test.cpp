/*
 * Checks that the area of a corner list carries its orientation as a sign, and that the point test
 * on a convex polygon gives the same answer for both orientations.
 */
#include "data/bins/bin_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orva {
namespace {

constexpr BinQuad kUnitSquare = {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
constexpr BinQuad kUnitSquareClockwise = {{{0, 1}, {1, 1}, {1, 0}, {0, 0}}};

TEST(SignedPolygonArea, IsPositiveCounterClockwiseAndNegativeClockwise) {
  EXPECT_DOUBLE_EQ(SignedPolygonArea(kUnitSquare), 1.0);
  EXPECT_DOUBLE_EQ(SignedPolygonArea(kUnitSquareClockwise), -1.0);
  const BinPoint triangle[] = {{0, 0}, {2, 0}, {0, 1}};
  EXPECT_DOUBLE_EQ(SignedPolygonArea(triangle), 1.0);
  // A crossed outline's two loops cancel.
  const BinQuad crossed = {{{0, 0}, {1, 1}, {1, 0}, {0, 1}}};
  // The cross products of this outline are 0, -1, 1 and 0, so they add up to 0.
  EXPECT_DOUBLE_EQ(SignedPolygonArea(crossed), 0.0);
  EXPECT_DOUBLE_EQ(SignedPolygonArea({}), 0.0);
}

struct InsideCase {
  const char* what;
  BinPoint point;
  bool inside;
};

TEST(PointInConvexPolygon, CountsTheBorderAsInsideInEitherOrientation) {
  // The point (1.5, 0) lies on the line of the bottom edge, so that edge alone cannot reject it;
  // the right edge has to.
  const InsideCase cases[] = {
      {"centre", {0.5f, 0.5f}, true},
      {"on an edge", {0.5f, 0.0f}, true},
      {"on a corner", {1.0f, 1.0f}, true},
      {"left of the square", {-0.1f, 0.5f}, false},
      {"on an edge's line beyond the corner", {1.5f, 0.0f}, false},
      {"far away", {10.0f, -3.0f}, false},
      {"no number", {std::numeric_limits<float>::quiet_NaN(), 0.5f}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(PointInConvexPolygon(c.point, kUnitSquare), c.inside);
    EXPECT_EQ(PointInConvexPolygon(c.point, kUnitSquareClockwise), c.inside);
  }
}

}  // namespace
}  // namespace orva
