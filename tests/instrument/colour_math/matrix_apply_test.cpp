// A square matrix of doubles times a float vector.
#include "instrument/colour/matrix_apply.h"

#include <gtest/gtest.h>

namespace {

using orva::MatrixApply;

// The matrix is read row by row, so out[2] = 7*1 + 8*(-1) + 10*2 = 19. Read by columns it would
// give 3 - 6 + 20 = 17, so this asymmetric matrix tells the two orders apart.
TEST(MatrixApply, RowTimesVector) {
  const double m[9] = {1, 2, 3, 4, 5, 6, 7, 8, 10};
  const float in[3] = {1, -1, 2};
  float out[3] = {};
  MatrixApply(m, in, out, 3);
  EXPECT_EQ(out[0], 5.0f);
  EXPECT_EQ(out[1], 11.0f);
  EXPECT_EQ(out[2], 19.0f);

  const double rotation[4] = {0, -1, 1, 0};
  const float point[2] = {3, 4};
  float turned[2] = {};
  MatrixApply(rotation, point, turned, 2);
  EXPECT_EQ(turned[0], -4.0f);
  EXPECT_EQ(turned[1], 3.0f);

  const double scale[1] = {2.5};
  const float four[1] = {4};
  float ten[1] = {};
  MatrixApply(scale, four, ten, 1);
  EXPECT_EQ(ten[0], 10.0f);
}

TEST(MatrixApply, InPlace) {
  const double swap[9] = {0, 0, 1, 0, 1, 0, 1, 0, 0};
  float v[3] = {1, 2, 3};
  // Input and output are the same array. The last row still needs the original v[0] = 1, so
  // storing the first row's result 3 straight into v would leave 3 in v[2] as well.
  MatrixApply(swap, v, v, 3);
  EXPECT_EQ(v[0], 3.0f);
  EXPECT_EQ(v[1], 2.0f);
  EXPECT_EQ(v[2], 1.0f);
}

TEST(MatrixApply, SumsInDoublePrecision) {
  // 2^24 + 1 - 2^24 loses the 1 when summed in float.
  const double m[9] = {1, 1, -1, 0, 1, 0, 0, 0, 1};
  const float in[3] = {16777216.0f, 1.0f, 16777216.0f};
  float out[3] = {};
  MatrixApply(m, in, out, 3);
  EXPECT_EQ(out[0], 1.0f);
}

TEST(MatrixApply, EmptyMatrixWritesNothing) {
  const double m[1] = {3};
  const float in[1] = {1};
  float out[1] = {7};
  MatrixApply(m, in, out, 0);
  // A negative size counts as empty too, and the 7 stays.
  MatrixApply(m, in, out, -2);
  EXPECT_EQ(out[0], 7.0f);
}

}  // namespace
