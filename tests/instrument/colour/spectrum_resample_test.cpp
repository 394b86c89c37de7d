/*
 * Checks converting a spectrum to a new step over the same range. New points are read from the
 * source by the interpolation that suits its spacing, so a 5 nm source is joined linearly and a 10
 * nm source by the cubic. The source is not left untouched: its span and step are filled in on the
 * way.
 */
#include "instrument/colour/spectrum_resample.h"

#include <gtest/gtest.h>

#include "instrument/colour/table_spectrum.h"
#include "orva_tables/cie133_tcs_5nm.h"
#include "test_lights.h"

namespace orva {
namespace {

TEST(SpectrumResampleStep, FiveNanometreTableToOneNanometre) {
  const auto& table = tables::cie133_tcs_5nm;
  for (int column = 0; column < 14; ++column) {
    SCOPED_TRACE(table.columnNames[column]);
    SpectrumRecord source;
    SpectrumFromTable(source, table, column);
    ASSERT_EQ(source.count, 95);
    // 95 points at 5 nm cover 470 nm, which makes 471 points at 1 nm. Published row r lands on
    // point 5r, and point 2, at 362 nm, lies two fifths of the way to the next row.
    SpectrumRecord resampled;
    SpectrumResampleStep(resampled, source, 1.0f);
    EXPECT_EQ(resampled.count, 471);
    EXPECT_EQ(resampled.start, 360.0f);
    EXPECT_EQ(resampled.end, 830.0f);
    EXPECT_EQ(resampled.step, 1.0f);
    EXPECT_EQ(resampled.span, 470.0f);
    for (int r = 0; r < 95; ++r)
      EXPECT_FLOAT_EQ(resampled.values[5 * r], static_cast<float>(table.at(r, column)));
    // Linear between the published points.
    EXPECT_FLOAT_EQ(resampled.values[2], 0.6f * source.values[0] + 0.4f * source.values[1]);
  }
}

// Point 122 is 380 + 122 = 502 nm and holds 0.502, not 0.502 / 2.5: values are carried over
// undivided and the scale travels beside them.
TEST(SpectrumResampleStep, ReadsAtScaleOneAndKeepsTheScale) {
  SpectrumRecord source = test::Spectrum(380, 780, 5, [](float nm) { return nm / 1000.0f; });
  source.scale = 2.5f;
  source.span = 0;
  source.step = 0;
  SpectrumRecord resampled;
  SpectrumResampleStep(resampled, source, 1.0f);
  EXPECT_EQ(source.scale, 2.5f);
  EXPECT_EQ(source.span, 400.0f);
  EXPECT_EQ(source.step, 5.0f);
  EXPECT_EQ(resampled.scale, 2.5f);
  EXPECT_EQ(resampled.count, 401);
  EXPECT_FLOAT_EQ(resampled.values[122], 0.502f);
}

TEST(SpectrumResampleStep, TenNanometreTableGoesThroughTheCubic) {
  const auto quadratic = [](float nm) { return 1.0f + (nm - 500.0f) * (nm - 500.0f) / 10000.0f; };
  SpectrumRecord source = test::Spectrum(310, 780, 10, quadratic);
  SpectrumRecord resampled;
  SpectrumResampleStep(resampled, source, 1.0f);
  EXPECT_EQ(resampled.count, 471);
  EXPECT_NEAR(resampled.values[505 - 310], quadratic(505.0f), 1e-5);  // linear would give 1.005
  EXPECT_NEAR(resampled.values[613 - 310], quadratic(613.0f), 1e-5);
}

TEST(SpectrumResampleStep, StepThatIsNotPositiveGivesNoPoints) {
  SpectrumRecord source = test::Flat(380, 780, 1, 1.0f);
  for (float step : {0.0f, -1.0f}) {
    SpectrumRecord resampled;
    // A stale count shows that 0 is really written.
    resampled.count = 7;
    SpectrumResampleStep(resampled, source, step);
    EXPECT_EQ(resampled.count, 0) << step;
  }
}

// The 1200 nm range would need 1201 points at 1 nm. The count stops at the capacity, and end and
// span are rewritten to match: 300 + 1000 = 1300 nm. Keeping the end at 1500 would place the
// points at wrong wavelengths.
TEST(SpectrumResampleStep, RangesBeyondTheCapacityAreCutAtItsEnd) {
  SpectrumRecord source = test::Spectrum(300, 1300, 10, [](float nm) { return nm; });
  source.end = 1500.0f;  // a range of 1200 nm
  SpectrumRecord resampled;
  SpectrumResampleStep(resampled, source, 1.0f);
  EXPECT_EQ(resampled.count, kSpectrumCapacity);
  EXPECT_EQ(resampled.end, 1300.0f);
  EXPECT_EQ(resampled.span, 1000.0f);
}

}  // namespace
}  // namespace orva
