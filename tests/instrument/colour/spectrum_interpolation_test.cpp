/*
 * Checks reading a spectrum at any wavelength. The method follows the grid spacing: direct index
 * at 1 nm, linear interpolation at 5 nm and a four-point cubic at 10 nm. Outside the range the
 * nearest end is still delivered, and only the return value of 0 tells the caller so. Further
 * tests cover negative values, damaged records and the variant that divides by the scale.
 */
#include "instrument/colour/spectrum_interpolation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "test_lights.h"

namespace orva {
namespace {

using test::Spectrum;

// Value = the wavelength, so every point says where it is.
SpectrumRecord Ramp(float start, float end, float step) {
  return Spectrum(start, end, step, [](float nm) { return nm; });
}

// Both defaults are results the function does not give, since negative values read as 0 and the
// return is 0 or 1. An output left unwritten therefore shows up.
struct Read {
  float value = -1.0f;
  std::int32_t inside = -1;
};

Read At(const SpectrumRecord& s, float nm) {
  Read r;
  r.inside = SpecValueAt(s, r.value, nm);
  return r;
}

// The offset is cut to a whole index: 500.7 - 380 = 120.7 reads point 120. The last index used is
// 399, so 780 nm counts as inside but returns the 779 nm point.
TEST(SpecValueAt, OneNanometreGridIsReadByDirectIndex) {
  const SpectrumRecord s = Ramp(380, 780, 1);
  struct Case {
    float nm;
    float expected;  // the wavelength of the point returned
    std::int32_t inside;
  };
  const Case cases[] = {
      {500.0f, 500.0f, 1},                                            // point 120
      {500.7f, 500.0f, 1},                                            // no interpolation
      {370.0f, 380.0f, 0},                                            // clamped to point 0
      {380.0f, 380.0f, 1}, {779.0f, 779.0f, 1}, {780.0f, 779.0f, 1},  // the end wavelength reads point 399
      {790.0f, 779.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nm);
    const Read r = At(s, c.nm);
    EXPECT_EQ(r.value, c.expected);
    EXPECT_EQ(r.inside, c.inside);
  }
}

// The square is curved, so linear interpolation can be told from the true value: halfway between
// 550 and 555 it gives 305262.5, while 552.5 squared is 305256.25. Unlike the 1 nm grid, 780 nm
// reads its own point.
TEST(SpecValueAt, FiveNanometreGridIsLinear) {
  const SpectrumRecord s = Spectrum(380, 780, 5, [](float nm) { return nm * nm; });
  EXPECT_FLOAT_EQ(At(s, 552.5f).value, 0.5f * (550.0f * 550.0f + 555.0f * 555.0f));
  EXPECT_FLOAT_EQ(At(s, 551.0f).value, 0.8f * 550.0f * 550.0f + 0.2f * 555.0f * 555.0f);
  EXPECT_FLOAT_EQ(At(s, 550.0f).value, 550.0f * 550.0f);
  EXPECT_FLOAT_EQ(At(s, 780.0f).value, 780.0f * 780.0f);
  EXPECT_EQ(At(s, 780.0f).inside, 1);
  EXPECT_FLOAT_EQ(At(s, 800.0f).value, 780.0f * 780.0f);
  EXPECT_EQ(At(s, 800.0f).inside, 0);
}

TEST(SpecValueAt, TenNanometreGridFollowsTheCubicThroughFourNodes) {
  // A cubic is reproduced exactly by the four-point polynomial away from the edges.
  const auto cubic = [](float nm) {
    const double t = (nm - 550.0) / 200.0;
    return static_cast<float>(3.0 + t - 0.5 * t * t + 0.25 * t * t * t);
  };
  const SpectrumRecord s = Spectrum(310, 780, 10, cubic);
  // Each of these has four real nodes around it; 764 nm, for example, uses 750 to 780.
  for (float nm : {320.0f, 450.0f, 553.0f, 555.0f, 617.5f, 760.0f, 764.0f}) {
    SCOPED_TRACE(nm);
    const Read r = At(s, nm);
    EXPECT_NEAR(r.value, cubic(nm), 2e-6);
    EXPECT_EQ(r.inside, 1);
  }
  for (int i = 0; i < s.count; ++i) EXPECT_FLOAT_EQ(At(s, 310.0f + 10.0f * i).value, s.values[i]) << i;
}

// At 314 nm the cubic also wants a node at 300 nm, which does not exist and has weight -0.064.
// Reading it as 0 would give 0.798 instead of 0.75; repeating the 310 nm point keeps a flat
// spectrum flat.
TEST(SpecValueLagrange, EdgesRepeatTheNearestPoint) {
  const SpectrumRecord flat = test::Flat(310, 780, 10, 0.75f);
  for (float nm : {300.0f, 310.0f, 314.0f, 775.0f, 780.0f, 790.0f})
    EXPECT_FLOAT_EQ(At(flat, nm).value, 0.75f) << nm;
  const SpectrumRecord ramp = Ramp(310, 780, 10);
  EXPECT_FLOAT_EQ(At(ramp, 780.0f).value, 780.0f);
  EXPECT_FLOAT_EQ(At(ramp, 310.0f).value, 310.0f);
}

TEST(SpecValueAt, NegativeValuesReadAsZero) {
  const auto negative = [](float nm) { return 500.0f - nm; };
  for (float step : {1.0f, 5.0f, 10.0f}) {
    SCOPED_TRACE(step);
    const SpectrumRecord s = Spectrum(380, 780, step, negative);
    EXPECT_EQ(At(s, 600.0f).value, 0.0f);
    EXPECT_EQ(At(s, 779.0f).value, 0.0f);
    EXPECT_GT(At(s, 400.0f).value, 0.0f);
  }
}

// No points read as 0, and a single point answers for any wavelength. An oversized count must not
// lead past the buffer.
TEST(SpecValueAt, RecordsWithoutPointsOrWithDamagedCountsStayInsideTheBuffer) {
  for (float step : {1.0f, 5.0f, 10.0f}) {
    SpectrumRecord s = Ramp(380, 780, step);
    s.count = 0;
    EXPECT_EQ(At(s, 500.0f).value, 0.0f);
    s.count = kSpectrumCapacity + 100;
    EXPECT_GE(At(s, 780.0f).value, 0.0f);
    s.count = 1;
    EXPECT_FLOAT_EQ(At(s, 500.0f).value, 380.0f);
  }
}

// NaN fails every range comparison, so it needs its own way to the first point, reported as
// outside. In the damaged record 1e19 lies within the range, yet its offset fits no 32-bit or
// 64-bit index. That result is not checked; the read only has to stay in the buffer.
TEST(SpecValueAt, WildWavelengthsAndRangesStayInsideTheBuffer) {
  for (float step : {1.0f, 5.0f, 10.0f}) {
    SCOPED_TRACE(step);
    SpectrumRecord s = Ramp(380, 780, step);
    const Read nan = At(s, NAN);
    EXPECT_EQ(nan.value, 380.0f);
    EXPECT_EQ(nan.inside, 0);
    s.end = 1e20f;  // a damaged record: the range no longer matches the points
    SpecValueAt(s, s.values[0], 1e19f);
  }
}

// 400 / 4 is 100, and 300 nm is clamped to 380 nm, giving 95. A scale of 0 yields 0 instead of a
// division by zero.
TEST(SpecValueRelative, DividesByTheScale) {
  SpectrumRecord s = Ramp(380, 780, 1);
  s.scale = 4.0f;
  float value = 0;
  EXPECT_EQ(SpecValueRelative(s, value, 400.0f), 1);
  EXPECT_EQ(value, 100.0f);
  EXPECT_EQ(SpecValueRelative(s, value, 300.0f), 0);
  EXPECT_EQ(value, 95.0f);
  s.scale = 0.0f;
  SpecValueRelative(s, value, 400.0f);
  EXPECT_EQ(value, 0.0f);
}

}  // namespace
}  // namespace orva
