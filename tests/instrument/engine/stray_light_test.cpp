/*
 * Checks the two stray-light corrections: a fixed-point matrix applied to whole frames, and an
 * estimate taken from the counts at twice each pixel's wavelength. Matrix tests turn float entries
 * into Q27 integers through an engine, apply them to counts in place and compare with hand-worked
 * values or a plain reference sum. Parser tests read the matrix from tab-separated text. Estimate
 * tests lay out a sensor's wavelengths and counts by hand, so that each expected value can be
 * traced to a pixel.
 */
#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "instrument/engine/stray_light_estimate.h"
#include "instrument/engine/stray_light_matrix.h"
#include "tests/instrument/engine/calibration_fixture.h"

using namespace orva;
using namespace orva::fixtures;

namespace {

// Runs the engine's own conversion, so the tests apply the matrix a measurement would use. The
// values are row by row and must number order x order. The result is returned by value because the
// engine ends with this call.
std::vector<std::int32_t> fixedMatrixOf(std::uint32_t order, std::vector<float> values) {
  auto engine = MakeEngine(4);
  engine->strayMatrix = std::move(values);
  engine->matrixOrder = order;
  MeasureEngineBuildFixedMatrix(*engine);
  return engine->fixedMatrix;
}

// The correction as first written: 32-bit terms by MulQ27, for sums that fit 32 bits; counts
// above 65535 held to it.
std::vector<std::uint16_t> referenceApply(const std::vector<std::uint16_t>& counts,
                                          const std::vector<std::int32_t>& q) {
  const std::size_t n = counts.size();
  std::vector<std::uint16_t> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    std::int64_t y = 0;
    // Shifting a 16-bit count left by 11 makes it count / 65536 in Q27, at most 65535 x 2048 =
    // 134215680, which fits 32 bits. The products are then Q27 too.
    for (std::size_t j = 0; j < n; ++j) y += MulQ27(q[i * n + j], static_cast<std::int32_t>(counts[j]) << 11);
    // The cast below keeps only 32 bits, so a larger sum would make the reference itself wrong.
    EXPECT_TRUE(y >= std::numeric_limits<std::int32_t>::min() &&
                y <= std::numeric_limits<std::int32_t>::max());
    const double value = Q27ToFloat(static_cast<std::int32_t>(y), 27) * 65535.0;
    // The cap comes before the cast, since converting a double beyond the range of 16 bits is
    // undefined.
    out[i] = value > 0 ? static_cast<std::uint16_t>(std::min(value, 65535.0)) : 0;
  }
  return out;
}

}  // namespace

TEST(FixedPointMatrix, IdentityGivesBackTheCountJustBelowIt) {
  const std::vector<std::int32_t> q = fixedMatrixOf(3, {1, 0, 0, 0, 1, 0, 0, 0, 1});
  EXPECT_EQ(q[0], 134217728);
  EXPECT_EQ(q[1], 0);
  std::vector<std::uint16_t> counts = {1000, 0, 65535};
  ASSERT_TRUE(MatrixApplyQ27(counts, q));
  // Counts go in as count / 65536 but come out times 65535, then lose their fraction: 1000 x 65535
  // / 65536 = 999.98 gives 999.
  EXPECT_EQ(counts, (std::vector<std::uint16_t>{999, 0, 65534}));
}

TEST(FixedPointMatrix, EntriesBecomeQ27TruncatedAndHeldTo32Bits) {
  const std::vector<std::int32_t> q =
      fixedMatrixOf(3, {0.5f, -0.25f, 16.0f, -16.0f, -17.0f, 1e-9f, -1e-9f,
                        std::numeric_limits<float>::quiet_NaN(), 15.9999990463256836f});
  // An entry is multiplied by 2^27 = 134217728, so 0.5 becomes 67108864. Signed 32 bits then cover
  // -16 up to just under 16.
  EXPECT_EQ(q[0], 67108864);
  EXPECT_EQ(q[1], -33554432);
  EXPECT_EQ(q[2], std::numeric_limits<std::int32_t>::max());  // 16.0 does not fit
  EXPECT_EQ(q[3], std::numeric_limits<std::int32_t>::min());  // -16.0 just does
  EXPECT_EQ(q[4], std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(q[5], 0);
  // -1e-9 x 2^27 is about -0.13; truncation toward zero gives 0, where rounding down would give
  // -1.
  EXPECT_EQ(q[6], 0);
  EXPECT_EQ(q[7], 0);
  // The largest float below 16 is 16 - 2^-20, which becomes 2^31 - 128 and still fits.
  EXPECT_EQ(q[8], 2147483520);
}

TEST(FixedPointMatrix, MultiplyAndConvert) {
  EXPECT_EQ(MulQ27(134217728, 5), 5);
  // Half of 7 is 3.5, and the shift drops the fraction.
  EXPECT_EQ(MulQ27(67108864, 7), 3);
  EXPECT_EQ(MulQ27(-1, 1), -1);            // the shift rounds toward minus infinity
  EXPECT_EQ(MulQ27(1 << 30, 1 << 30), 0);  // 2^33 kept to its low 32 bits
  EXPECT_FLOAT_EQ(Q27ToFloat(134217728, 27), 1.0f);
  EXPECT_FLOAT_EQ(Q27ToFloat(-67108864, 27), -0.5f);
  EXPECT_FLOAT_EQ(Q27ToFloat(3, 1), 1.5f);
}

TEST(FixedPointMatrix, MatchesThe32BitSumOfMulQ27WhereItDoesNotOverflow) {
  std::mt19937 random(20240611);
  std::uniform_real_distribution<float> entry(-0.6f, 1.4f);
  std::uniform_int_distribution<int> count(0, 65535);
  for (const std::uint32_t n : {1u, 7u, 40u}) {
    std::vector<float> m(n * n);
    // Dividing by n keeps a row's absolute sum to about 1.4 + 0.9 = 2.3 at most, far inside the 16
    // that a 32-bit Q27 sum can hold, as referenceApply needs.
    for (float& v : m) v = entry(random) / static_cast<float>(n);
    for (std::uint32_t i = 0; i < n; ++i) m[i * n + i] += 0.9f;
    const std::vector<std::int32_t> q = fixedMatrixOf(n, m);
    for (int round = 0; round < 20; ++round) {
      std::vector<std::uint16_t> counts(n);
      for (auto& c : counts) c = static_cast<std::uint16_t>(count(random));
      // The reference must be worked out first, because MatrixApplyQ27 overwrites counts.
      const std::vector<std::uint16_t> expected = referenceApply(counts, q);
      ASSERT_TRUE(MatrixApplyQ27(counts, q));
      EXPECT_EQ(counts, expected) << "n " << n;
    }
  }
}

TEST(FixedPointMatrix, SumsBeyond32BitsAreHeldToTheCountRange) {
  constexpr std::uint32_t n = 64;
  std::vector<std::uint16_t> counts(n, 65535);
  // Each row sums to about 64 x 15.9 = 1018 times full scale. A 32-bit Q27 sum ends at 16 and
  // would wrap, so the sum has to be wider before it is held to the range.
  const std::vector<std::int32_t> large = fixedMatrixOf(n, std::vector<float>(n * n, 15.9f));
  ASSERT_TRUE(MatrixApplyQ27(counts, large));
  EXPECT_EQ(counts, std::vector<std::uint16_t>(n, 65535));
  const std::vector<std::int32_t> negative = fixedMatrixOf(n, std::vector<float>(n * n, -15.9f));
  ASSERT_TRUE(MatrixApplyQ27(counts, negative));
  EXPECT_EQ(counts, std::vector<std::uint16_t>(n, 0));
  // Within 32 bits but above 65535: held to the top count.
  std::vector<std::uint16_t> one = {40000};
  ASSERT_TRUE(MatrixApplyQ27(one, fixedMatrixOf(1, {2.0f})));
  EXPECT_EQ(one[0], 65535);
}

TEST(FixedPointMatrix, RefusesAMatrixOfTheWrongSize) {
  std::vector<std::uint16_t> counts = {10, 20, 30};
  // Three counts need 9 entries, so 8 are refused and the counts must stay as they were.
  const std::vector<std::int32_t> q(8, 134217728);
  EXPECT_FALSE(MatrixApplyQ27(counts, q));
  EXPECT_EQ(counts, (std::vector<std::uint16_t>{10, 20, 30}));
  std::vector<std::uint16_t> tooMany(1025, 1);
  // This matrix does match its 1025 counts, so the refusal is for the size itself. Had the zeros
  // been applied, the counts would have become 0.
  const std::vector<std::int32_t> big(1025 * 1025, 0);
  EXPECT_FALSE(MatrixApplyQ27(tooMany, big));
  EXPECT_EQ(tooMany[0], 1);
}

TEST(MatrixText, ColumnCountAndValues) {
  EXPECT_EQ(MatrixColumnCount("1\t2\t\r\n3\t4\t\r\n"), 2u);
  // Without a line end there is no complete first row to count, and an empty first row also gives
  // 0.
  EXPECT_EQ(MatrixColumnCount("1\t2\t3\t"), 0u);
  EXPECT_EQ(MatrixColumnCount("\r\n1\t"), 0u);

  struct Case {
    const char* text;
    int result;
    std::vector<float> values;
  };
  // The order is 2, so four values are needed. A failed parse returns -1 but leaves the values
  // read before the fault in the matrix.
  const Case cases[] = {
      {"1\t2\t\r\n3\t4\t\r\n", 0, {1, 2, 3, 4}},
      {"1\t2\r\n3\t4", 0, {1, 2, 3, 4}},                    // rows without a closing tab
      {"1\t2\t\r\n3\t4\t\r\n5\t6\t\r\n", 0, {1, 2, 3, 4}},  // values past n x n are not read
      {"1.5e-1\t-2\t\r\n+3\t 4\t\r\n", 0, {0.15f, -2, 3, 4}},
      {"1\t2\t\r\n3\t", -1, {1, 2, 3}},
      {"1\t\t\r\n3\t4\t\r\n", -1, {1}},  // an empty value
      {"1\tx\t\r\n3\t4\t\r\n", -1, {1}},
  };
  for (const Case& c : cases) {
    std::vector<float> matrix(4, -99.0f);
    EXPECT_EQ(MatrixParseValues(c.text, matrix, 2), c.result) << c.text;
    for (std::size_t k = 0; k < c.values.size(); ++k) EXPECT_FLOAT_EQ(matrix[k], c.values[k]) << c.text;
  }
  std::vector<float> small(3);
  EXPECT_EQ(MatrixParseValues("1\t2\t\r\n3\t4\t\r\n", small, 2), -1);  // never past the matrix it is given
}

namespace {

// 801 pixels from 200 to 1000 nm, 1 nm apart.
std::unique_ptr<MeasureEngine> straightSensor() {
  // Pixel i lies at 200 + i nm, so a wavelength's index is the wavelength less 200.
  auto engine = MakeEngine(0, 801);
  for (int i = 0; i < 801; ++i) engine->wavelengths[i] = 200.0f + static_cast<float>(i);
  return engine;
}

}  // namespace

TEST(MillisecondStrayLight, PixelBelowWavelength) {
  const auto engine = straightSensor();
  EXPECT_EQ(PixelBelowWavelength(*engine, 150.0f), -1);
  // A pixel exactly at the wavelength counts: 600 nm is pixel 400 itself, while 599.5 falls back
  // to 399.
  EXPECT_EQ(PixelBelowWavelength(*engine, 600.0f), 400);
  EXPECT_EQ(PixelBelowWavelength(*engine, 599.5f), 399);
  EXPECT_EQ(PixelBelowWavelength(*engine, 1000.0f), 0);  // no pixel above it
}

TEST(MillisecondStrayLight, ReadsTheCountAtTwiceTheWavelengthBelowTheLimit) {
  auto engine = straightSensor();
  // The half-nanometre shift puts most doubled wavelengths between two pixels. Pixel 100 is then
  // set to exactly 300 nm, so it doubles to 600 and reads pixel 399: 0.1 x 1234 = 123.4.
  for (int i = 0; i < 801; ++i) engine->wavelengths[i] += 0.5f;
  engine->wavelengths[100] = 300.0f;
  engine->wavelengths[310] = 510.0f;
  engine->wavelengths[800] = 1000.0f;
  engine->strayLightCoefficient = 0.1f;
  engine->strayLightLimit = 500.9f;  // taken as 500 nm
  for (int i = 0; i < 801; ++i) engine->rawFrame[i] = static_cast<std::uint16_t>(1000 + i);
  engine->rawFrame[399] = 1234;  // 599.5 nm, just below 600
  const auto frame = engine->rawFrame;
  std::array<float, kEnginePixels> stray{};
  MeasureEngineStrayLightEstimate(*engine, stray);
  EXPECT_FLOAT_EQ(stray[100], 123.4f);
  EXPECT_FLOAT_EQ(stray[0], 0.1f * engine->rawFrame[PixelBelowWavelength(*engine, 2 * 200.5f)]);
  EXPECT_FLOAT_EQ(stray[299], 0.1f * (1000 + 798));  // 499.5 nm reads 998.5 nm, just below 999
  EXPECT_EQ(stray[300], 0.0f);                       // 500.5 nm is not below the limit
  EXPECT_EQ(stray[310], 0.0f);
  EXPECT_EQ(engine->rawFrame, frame);  // the frame itself is left alone
}

TEST(MillisecondStrayLight, BeyondTheSensorTheTailShrinksByTheMeanRatioOverFiftyPairs) {
  auto engine = straightSensor();
  engine->strayLightCoefficient = 0.5f;
  engine->strayLightLimit = 503.0f;
  // Ten pairs of equal counts at the red end; the forty pairs below them have a lower value of
  // 20 counts or less and add nothing, yet the sum is still divided by 50: ratio 0.2.
  for (int j = 0; j <= 10; ++j) engine->rawFrame[800 - j] = 1000;
  for (int j = 11; j <= 50; ++j) engine->rawFrame[800 - j] = 15;
  engine->rawFrame[600] = 20;  // 800 nm, read by the pixel at 400 nm
  std::array<float, kEnginePixels> stray{};
  MeasureEngineStrayLightEstimate(*engine, stray);
  EXPECT_FLOAT_EQ(stray[200], 0.5f * 20);
  EXPECT_FLOAT_EQ(stray[299], 0.5f * engine->rawFrame[798]);
  // Pixel 300 is at 500 nm, whose double of 1000 has no pixel above it, so the tail begins here.
  // Each step multiplies by 0.2, from the last count of 1000 to 200, 40 and 8, and the coefficient
  // halves each.
  EXPECT_FLOAT_EQ(stray[300], 0.5f * 200);  // 1000 x 0.2
  EXPECT_FLOAT_EQ(stray[301], 0.5f * 40);
  EXPECT_FLOAT_EQ(stray[302], 0.5f * 8);
  // 503 nm equals the limit and is not below it.
  EXPECT_EQ(stray[303], 0.0f);
}

TEST(MillisecondStrayLight, ASensorWithFewerPixelsThanTailPairsStaysInsideTheFrame) {
  auto engine = MakeEngine(0, 10);
  for (int i = 0; i < 10; ++i) {
    engine->wavelengths[i] = 300.0f + 40.0f * static_cast<float>(i);
    engine->rawFrame[i] = 100;
  }
  engine->strayLightCoefficient = 1.0f;
  engine->strayLightLimit = 700.0f;
  std::array<float, kEnginePixels> stray{};
  MeasureEngineStrayLightEstimate(*engine, stray);
  // Nine pairs of ratio 1 over 50; the tail starts at pixel 1 (340 nm, doubled 680 > 660).
  EXPECT_FLOAT_EQ(stray[0], 100.0f);
  // The ratio is 9 / 50 = 0.18, so 100 becomes 18. The next step, 3.24, is expected as 3: the tail
  // is carried in whole counts.
  EXPECT_FLOAT_EQ(stray[1], 18.0f);
  EXPECT_FLOAT_EQ(stray[2], 3.0f);
}
