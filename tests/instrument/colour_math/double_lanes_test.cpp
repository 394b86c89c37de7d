// The logarithm, exponential and arctangent on four and on eight lanes against the standard
// functions: within
// two units in the last place over the ranges the colour appearance model reaches and beyond,
// and the standard results for zeros, negatives, infinities, NaN and the extremes of the range.
// Sine and cosine within a few units of the last place of 1 over the angles of the colour
// difference formulas and well beyond.
#include "instrument/colour/double_lanes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

namespace orva {
namespace {

// Maps doubles to integers in the same order, so that neighbouring doubles become neighbouring
// integers even across zero. Negative doubles have the sign bit set and their patterns grow with
// magnitude, so they are mirrored: -0.0 becomes 0, just like +0.0, and the smallest negative
// subnormal becomes -1.
std::int64_t Ordered(double value) {
  std::int64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits < 0 ? std::numeric_limits<std::int64_t>::min() - bits : bits;
}

// How many doubles lie between the two.
std::int64_t UnitsApart(double a, double b) { return std::llabs(Ordered(a) - Ordered(b)); }

// Reads as many consecutive doubles as the type has lanes; the caller must make sure that many are
// there.
template <class Lanes>
Lanes LanesOf(const double* values) {
  Lanes lanes;
  for (int i = 0; i < lanes::kLaneCount<Lanes>; ++i) lanes[i] = values[i];
  return lanes;
}

// Every argument, a row of lanes at a time, through the lane function and the standard one.
template <class Lanes, class Standard>
void ExpectClose(const std::vector<double>& arguments, Lanes (*lanes)(Lanes), Standard standard, std::int64_t units) {
  constexpr int kLanes = lanes::kLaneCount<Lanes>;
  for (std::size_t i = 0; i + kLanes <= arguments.size(); i += kLanes) {
    const Lanes result = lanes(LanesOf<Lanes>(&arguments[i]));
    for (int lane = 0; lane < kLanes; ++lane) {
      const double x = arguments[i + static_cast<std::size_t>(lane)];
      const double expected = standard(x);
      // NaN needs its own branch: its sign and payload bits may differ between implementations, so
      // a distance in units would mean nothing.
      if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(result[lane])) << x;
      } else {
        EXPECT_LE(UnitsApart(result[lane], expected), units) << x << ": " << result[lane] << " for " << expected;
      }
    }
  }
}

std::vector<double> Spread(double from, double to, int count, bool logarithmic) {
  std::vector<double> values;
  for (int i = 0; i < count; ++i) {
    // Dividing by count - 1 lets t run from 0 to exactly 1, so count must be at least 2.
    const double t = static_cast<double>(i) / (count - 1);
    values.push_back(logarithmic ? from * std::pow(to / from, t) : from + (to - from) * t);
  }
  return values;
}

// The fixture holds no state; it only carries the lane type, so that each test body below runs
// once for four lanes and once for eight.
template <class Lanes>
class DoubleLanesTest : public testing::Test {};
using Widths = testing::Types<DoubleLanes, WideDoubleLanes>;
TYPED_TEST_SUITE(DoubleLanesTest, Widths);

TYPED_TEST(DoubleLanesTest, LogarithmAsTheStandardOne) {
  // Fixes one instance as a function pointer, from which ExpectClose deduces the lane type. The
  // right side must be qualified because the local name hides the template.
  constexpr auto LogLanes = orva::LogLanes<TypeParam>;
  ExpectClose(Spread(1e-300, 1e300, 40000, true), LogLanes, [](double x) { return std::log(x); }, 1);
  // Around 1 the logarithm passes through zero, where a small absolute error is a large number of
  // units.
  ExpectClose(Spread(0.5, 2.0, 40000, false), LogLanes, [](double x) { return std::log(x); }, 1);
  const double denormalMin = std::numeric_limits<double>::denorm_min();
  const double infinity = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  ExpectClose({0.0, -0.0, -1.0, denormalMin, 1e-310, infinity, -infinity, nan, 1.0,
               std::numeric_limits<double>::max(), std::numeric_limits<double>::min(), 2.0},
              LogLanes, [](double x) { return std::log(x); }, 1);
}

TYPED_TEST(DoubleLanesTest, ExponentialAsTheStandardOne) {
  constexpr auto ExpLanes = orva::ExpLanes<TypeParam>;
  // The results run from about 1e-304 to 1e304, all still normal doubles; the list further down
  // goes past both ends.
  ExpectClose(Spread(-700.0, 700.0, 40000, false), ExpLanes, [](double x) { return std::exp(x); }, 1);
  ExpectClose(Spread(-1.0, 1.0, 40000, false), ExpLanes, [](double x) { return std::exp(x); }, 1);
  // In the list below, exp(-708.5) is just under the smallest normal double and exp(-745.2) rounds
  // to 0, while 709.7 still gives a finite result and 709.8 overflows to infinity.
  const double infinity = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The subnormal results, overflow and underflow, the specials.
  ExpectClose({-708.5, -720.0, -744.0, -745.2, 709.7, 709.8, 1000.0, -1000.0, 0.0, -0.0, infinity, -infinity,
               nan, 1e-300, -1e-300, 0.5},
              ExpLanes, [](double x) { return std::exp(x); }, 1);
}

TYPED_TEST(DoubleLanesTest, ArctangentAsTheStandardOneInEveryQuadrantAndOnTheAxes) {
  constexpr int kLanes = lanes::kLaneCount<TypeParam>;
  std::vector<double> ys;
  std::vector<double> xs;
  // The sweep stays just inside ±π and does not aim at the axes, which the special pairs cover.
  // The arctangent depends only on the ratio of y to x, so all three radii must give the same
  // quality of result.
  for (double angle = -3.14159; angle < 3.1416; angle += 0.0007) {
    for (double radius : {1e-12, 0.37, 250.0}) {
      ys.push_back(radius * std::sin(angle));
      xs.push_back(radius * std::cos(angle));
    }
  }
  const double infinity = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Pairs are y, then x. Signed zeros pick the side of the cut: (0, -0) gives π and (-0, -5) gives
  // -π. Two infinities count as a diagonal, so (infinity, -infinity) gives 3π/4. For 1e-300 and
  // 1e300 the quotient itself underflows or overflows, yet the angle is well defined.
  const double specials[][2] = {{0.0, 0.0},   {-0.0, 0.0},      {0.0, -0.0},      {-0.0, -0.0}, {0.0, 5.0},
                                {-0.0, -5.0}, {3.0, 0.0},       {-3.0, -0.0},     {1.0, 1.0},   {-1.0, -1.0},
                                {nan, 1.0},   {1.0, nan},       {1e-300, 1e300},  {1e300, 1e-300},
                                {2.0, -1e-310}, {-1e-310, -2.0}, {infinity, infinity}, {-infinity, infinity},
                                {infinity, -infinity}, {infinity, 1.0}, {1.0, -infinity}, {-1.0, infinity}};
  for (const auto& pair : specials) {
    ys.push_back(pair[0]);
    xs.push_back(pair[1]);
  }
  // Filling the last row with an ordinary pair keeps the special pairs at the end in the test and
  // stops LanesOf from reading past the vectors.
  while (ys.size() % kLanes != 0) {
    ys.push_back(1.0);
    xs.push_back(2.0);
  }
  for (std::size_t i = 0; i < ys.size(); i += kLanes) {
    const TypeParam result = Atan2Lanes(LanesOf<TypeParam>(&ys[i]), LanesOf<TypeParam>(&xs[i]));
    for (int lane = 0; lane < kLanes; ++lane) {
      const double y = ys[i + static_cast<std::size_t>(lane)];
      const double x = xs[i + static_cast<std::size_t>(lane)];
      const double expected = std::atan2(y, x);
      if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(result[lane])) << y << ", " << x;
      } else {
        // UnitsApart puts +0 and -0 at distance 0, so the sign of a zero angle has to be compared
        // separately.
        EXPECT_EQ(std::signbit(result[lane]), std::signbit(expected)) << y << ", " << x;
        EXPECT_LE(UnitsApart(result[lane], expected), 2) << y << ", " << x << ": " << result[lane];
      }
    }
  }
}

TYPED_TEST(DoubleLanesTest, SineAndCosineAsTheStandardOnes) {
  constexpr int kLanes = lanes::kLaneCount<TypeParam>;
  std::vector<double> angles = Spread(-100.0, 100.0, 80000, false);
  // The multiples of π/4, where the reduction changes octant, and either side of them.
  for (int k = -120; k <= 120; ++k) {
    // 120 · π/4 is about 94.2, where neighbouring doubles lie some 1.4e-14 apart, so an offset of
    // 1e-12 still moves the angle.
    const double at = k * std::numbers::pi / 4;
    for (double offset : {-1e-12, 0.0, 1e-12}) angles.push_back(at + offset);
  }
  // For such angles the sine is practically the angle itself and the cosine 1.
  for (double tiny : {0.0, 1e-300, -1e-300, 1e-8, -1e-8}) angles.push_back(tiny);
  while (angles.size() % kLanes != 0) angles.push_back(0.5);
  for (std::size_t i = 0; i < angles.size(); i += kLanes) {
    const TypeParam x = LanesOf<TypeParam>(&angles[i]);
    const TypeParam sine = SinLanes(x);
    const TypeParam cosine = CosLanes(x);
    for (int lane = 0; lane < kLanes; ++lane) {
      const double angle = angles[i + static_cast<std::size_t>(lane)];
      // The bound is absolute, unlike the unit counts above: near a multiple of π the sine is
      // almost 0, and its units shrink with it. 4e-16 is a little under two steps of a double just
      // above 1.
      EXPECT_NEAR(sine[lane], std::sin(angle), 4e-16) << angle;
      EXPECT_NEAR(cosine[lane], std::cos(angle), 4e-16) << angle;
    }
  }
}

}  // namespace
}  // namespace orva
