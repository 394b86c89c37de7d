// An import table onto a record's main spectrum.
#include <gtest/gtest.h>

#include <memory>

#include "instrument/colour/colour_result.h"
#include "instrument/colour/import_table.h"
#include "instrument/colour/spectrum_resample_linear.h"

namespace orva {
namespace {

// Points at whole nanometres from first to last with the value f(nm).
template <class F>
std::unique_ptr<ImportTable> Import(int first, int last, F f) {
  // Both ends are included, so 400 to 780 gives 381 points. The range must fit the table's fixed
  // arrays, as nothing here limits it.
  auto table = std::make_unique<ImportTable>();
  table->count = last - first + 1;
  for (int i = 0; i < table->count; ++i) {
    table->wavelengths[i] = static_cast<float>(first + i);
    table->values[i] = f(first + i);
  }
  return table;
}

TEST(ResampleLinearRecord, ImportFrom400On380To780IsZeroBelow400) {
  auto record = ColourResultCreate();
  // With each value equal to its wavelength, the largest value and the place of the peak are both
  // 780.
  const auto table = Import(400, 780, [](int nm) { return static_cast<float>(nm); });
  EXPECT_EQ(SpecResampleLinear(*record, *table, 380.0f, 780.0f, 1.0f), 1);
  const SpectrumRecord& main = *record->mainSpectrum;
  EXPECT_EQ(main.count, 401);
  EXPECT_EQ(main.start, 380.0f);
  EXPECT_EQ(main.end, 780.0f);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(main.values[i], 0.0f) << i;
  // Values are stored divided by the peak, 400 / 780 or about 0.51 here, and multiplying by the
  // scale restores the imported value.
  EXPECT_FLOAT_EQ(main.values[20] * main.scale, 400.0f);
  EXPECT_EQ(main.scale, 780.0f);
  EXPECT_EQ(record->peakValue, 780.0f);
  EXPECT_EQ(record->peakWavelength, 780.0f);
}

TEST(ResampleLinearRecord, CountIsThePointsFilledAndSpanAndStepAreZero) {
  const struct {
    float start, end;
    // Both ends count: 380.5 to 390.5 nm in steps of 1 gives 11 points, and an empty span gives
    // one.
    int count;
  } cases[] = {{380, 780, 401}, {400, 700, 301}, {500, 500, 1}, {380.5f, 390.5f, 11}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    auto record = ColourResultCreate();
    const auto table = Import(300, 900, [](int) { return 2.0f; });
    // Starting from 7 shows that the call itself writes the zeros.
    record->mainSpectrum->span = 7.0f;
    record->mainSpectrum->step = 7.0f;
    SpecResampleLinear(*record, *table, c.start, c.end, 1.0f);
    const SpectrumRecord& main = *record->mainSpectrum;
    EXPECT_EQ(main.count, c.count);
    EXPECT_EQ(main.span, 0.0f);
    EXPECT_EQ(main.step, 0.0f);
    for (int i = 0; i < c.count; ++i) ASSERT_EQ(main.values[i], 1.0f) << i;
  }
}

TEST(ResampleLinearRecord, MoreThanTheBufferHoldsIsCutAtItsLastPoint) {
  auto record = ColourResultCreate();
  // 1201 points are asked for, but the buffer holds 1001, so the last one lies at 300 + 1000 =
  // 1300 nm.
  const auto table = Import(300, 1500, [](int) { return 1.0f; });
  SpecResampleLinear(*record, *table, 300.0f, 1500.0f, 1.0f);
  EXPECT_EQ(record->mainSpectrum->count, kSpectrumCapacity);
  EXPECT_EQ(record->mainSpectrum->end, 1300.0f);
}

TEST(ResampleLinearRecord, ADamagedImportCountReadsNoFurtherThanTheTable) {
  auto record = ColourResultCreate();
  const auto table = Import(380, 780, [](int) { return 1.0f; });
  table->count = kImportCapacity + 100;
  EXPECT_EQ(SpecResampleLinear(*record, *table, 380.0f, 780.0f, 1.0f), 1);
  // A negative count acts as an empty table. The call before left 1 in the first value, so the 0
  // shows it was overwritten, and the scale is 1 although there is no peak to divide by.
  table->count = -3;
  SpecResampleLinear(*record, *table, 380.0f, 780.0f, 1.0f);
  EXPECT_EQ(record->mainSpectrum->values[0], 0.0f);
  EXPECT_EQ(record->mainSpectrum->scale, 1.0f);
}

}  // namespace
}  // namespace orva
