/*
 * Checks how SpecResampleLinear puts an imported table of wavelengths and values onto an evenly
 * stepped range and returns the number of points written. Three tests build their import with grid
 * and the last passes none. Outputs prefilled with -1 show which elements the call wrote, as no
 * import here holds a negative value.
 */
#include "instrument/colour/spectrum_resample_linear.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orva;

namespace {

struct Import {
  std::vector<float> wavelengths;
  std::vector<float> values;
};

Import grid(float from, float to, float step, float (*value)(float)) {
  Import import;
  for (float w = from; w <= to; w += step) {
    import.wavelengths.push_back(w);
    import.values.push_back(value(w));
  }
  return import;
}

}  // namespace

TEST(SpecResampleLinear, AOneNanometreImportResamplesOneToOne) {
  const Import import = grid(380, 780, 1, [](float w) { return w * 0.5f; });
  ASSERT_EQ(import.wavelengths.size(), 401u);
  std::vector<float> out(1001, -1.0f);
  EXPECT_EQ(SpecResampleLinear(import.wavelengths, import.values, 380, 780, 1, out), 401);
  for (int i = 0; i < 401; ++i) EXPECT_EQ(out[i], import.values[i]) << i;
  EXPECT_EQ(out[401], -1.0f);
}

TEST(SpecResampleLinear, InterpolatesBetweenPointsAndIsZeroOutsideThem) {
  const Import import = grid(400, 700, 2, [](float w) { return w; });
  std::vector<float> out(1001);
  EXPECT_EQ(SpecResampleLinear(import.wavelengths, import.values, 380, 780, 1, out), 401);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(out[i], 0.0f) << 380 + i;
  EXPECT_FLOAT_EQ(out[20], 400.0f);
  // Index 21 is 401 nm, midway between import points 400 and 402, so neither neighbour's own value
  // would pass.
  EXPECT_FLOAT_EQ(out[21], 401.0f);
  EXPECT_FLOAT_EQ(out[320], 700.0f);
  EXPECT_EQ(out[321], 0.0f);
  EXPECT_EQ(out[400], 0.0f);
}

TEST(SpecResampleLinear, CountFollowsTheRangeAndIsHeldToTheOutput) {
  const Import import = grid(300, 1200, 1, [](float) { return 1.0f; });
  struct Case {
    float start;
    float end;
    float step;
    int count;
  };
  // The count is (end - start) / step + 1: 400 / 0.5 + 1 gives 801. From 300 to 1500 it would be
  // 1201.
  const Case cases[] = {
      {380, 780, 1, 401}, {380, 780, 0.5f, 801}, {380, 780, 5, 81},
      {380, 380, 1, 1},   {300, 1500, 1, 1001},  // more than the spectrum holds
      {380, 780, 0, 0},   {380, 780, -1, 0},     {780, 380, 1, 0},
  };
  for (const Case& c : cases) {
    std::vector<float> out(1001, -1.0f);
    EXPECT_EQ(SpecResampleLinear(import.wavelengths, import.values, c.start, c.end, c.step, out), c.count)
        << c.start << " " << c.end << " " << c.step;
    // The 1001-point case runs to 1300 nm, past the import's 1200, so zeros are valid here as well
    // as ones.
    for (int i = 0; i < c.count; ++i) ASSERT_GE(out[i], 0.0f);
  }
}

TEST(SpecResampleLinear, AnEmptyImportGivesZeros) {
  std::vector<float> out(10, -1.0f);
  EXPECT_EQ(SpecResampleLinear({}, {}, 380, 389, 1, out), 10);
  for (const float v : out) EXPECT_EQ(v, 0.0f);
}
