/*
 * Checks the steps that turn a corrected import table into the main spectrum: resampling onto the
 * 1 nm grid, edge fill, smoothing, ratio, remap and peak normalisation. Single-step tests load a
 * spectrum through setMain and pass main() to one step; the remap test also hands over the import
 * table, and the last test runs the whole output stage on an engine. Steps may move magnitude
 * between the values and the scale, so results after them are compared through physical().
 */
#include "instrument/engine/output_spectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "instrument/colour/colour_result_evaluate.h"
#include "instrument/colour/planck.h"
#include "instrument/engine/engine_measure.h"
#include "tests/instrument/engine/calibration_fixture.h"
#include "tests/instrument/engine/result_buffers.h"

using namespace orva;
using namespace orva::fixtures;

namespace {

// A physical main spectrum from `start`, 1 nm apart.
void setMain(ResultBuffers& result, int start, int count, float (*value)(float)) {
  // The end is inclusive, so 401 points from 380 nm end at 780 nm. A scale of 1 makes the stored
  // values the physical ones, also when a test reuses a buffer that an earlier step has scaled.
  result.count = count;
  result.start = static_cast<float>(start);
  result.end = static_cast<float>(start + count - 1);
  result.scale = 1;
  for (int i = 0; i < count; ++i) result.values[i] = value(result.start + static_cast<float>(i));
}

float ramp(float w) { return w - 300.0f; }

}  // namespace

TEST(OutputSpectrum, PeakNormalisationKeepsTheFirstLargestValue) {
  ResultBuffers result;
  // With no value above zero there is nothing to divide by: the scale stays 1 and the peak falls
  // on the first point.
  setMain(result, 380, 401, [](float) { return 0.0f; });
  MainSpectrumNormalisePeak(result.main());
  EXPECT_FLOAT_EQ(result.scale, 1.0f);
  EXPECT_FLOAT_EQ(result.peakWavelength, 380.0f);

  // 500 and 600 nm tie at 2.5 and the earlier one is reported. Values are divided by the peak,
  // which moves into the scale: point 0 becomes 1 / 2.5 = 0.4 and point 120 (500 nm) becomes 1.
  setMain(result, 380, 401, [](float w) { return w == 500.0f || w == 600.0f ? 2.5f : 1.0f; });
  MainSpectrumNormalisePeak(result.main());
  EXPECT_FLOAT_EQ(result.scale, 2.5f);
  EXPECT_FLOAT_EQ(result.peakValue, 2.5f);
  EXPECT_FLOAT_EQ(result.values[120], 1.0f);
  EXPECT_FLOAT_EQ(result.values[0], 0.4f);
  EXPECT_FLOAT_EQ(result.peakWavelength, 500.0f);
}

// A meter from 300 to 1400 nm has more points than a record holds: the record keeps 300 to
// 1300 nm, and the light reads its own temperature.
TEST(OutputSpectrum, AMeterWiderThanTheRecordKeepsItsFirstPointsAtTheirWavelengths) {
  const std::unique_ptr<ColourResult> record = ColourResultCreate();
  const auto table = std::make_unique<ImportTable>();
  table->count = 1101;
  for (int i = 0; i < table->count; ++i) {
    table->wavelengths[i] = 300.0f + static_cast<float>(i);
    // The factor 1e-11 only brings the numbers into a handy range; colour temperature depends on
    // the shape of the spectrum, not its level.
    table->values[i] = static_cast<float>(PlanckExitance(300.0 + i, 6264.0) * 1e-11);
  }
  MainSpectrumResampleImport(ImportTableOf(*table), ResultMainSpectrum(*record), 300.0f, 1400.0f);
  const SpectrumRecord& main = *record->mainSpectrum;
  EXPECT_EQ(main.count, kSpectrumCapacity);
  EXPECT_FLOAT_EQ(main.start, 300.0f);
  // The end follows the points kept, not the 1400 nm asked for; otherwise wavelengths worked out
  // from start and end would be stretched.
  EXPECT_FLOAT_EQ(main.end, 1300.0f);
  ColourResultEvaluateBasic(*record);
  EXPECT_NEAR(static_cast<double>(record->cct), 6264.0, 15.0);
}

TEST(OutputSpectrum, EdgeFillCopiesTheFourthPointInwardAtBothEnds) {
  struct Case {
    int start;
    int count;
    int low;   // first filled point, -1 for none
    int high;  // last filled point, -1 for none
  };
  // The fill is tied to 380 and 780 nm, not to the ends of the array: from 360 nm those are points
  // 20 and 420. A spectrum of 400 to 700 nm has neither, and one of 380 to 679 nm only the lower.
  const Case cases[] = {{380, 401, 0, 400}, {360, 441, 20, 420}, {400, 301, -1, -1}, {380, 300, 0, -1}};
  for (const Case& c : cases) {
    ResultBuffers result;
    setMain(result, c.start, c.count, ramp);
    const auto before = result.values;
    ColourResultFillEdges(result.main());
    for (int i = 0; i < c.count; ++i) {
      float expected = before[i];
      if (c.low >= 0 && i >= c.low && i < c.low + 3) expected = before[c.low + 3];
      if (c.high >= 0 && i <= c.high && i > c.high - 3) expected = before[c.high - 3];
      ASSERT_EQ(result.values[i], expected) << c.start << " point " << i;
    }
  }
}

TEST(OutputSpectrum, SmoothingAveragesThreeUnsmoothedPointsAndKeepsTheEnds) {
  ResultBuffers result;
  setMain(result, 380, 5, [](float w) { return w == 382.0f ? 9.0f : 3.0f; });
  result.scale = 2.0f;  // values are read as value x scale
  ColourResultSmooth(result.main(), 3);
  // The physical input is 6, 6, 18, 6, 6. Point 2 gives (6 + 18 + 6) / 3 = 10; with the already
  // smoothed point 1 it would be (10 + 18 + 6) / 3 = 11.3. The new peak, 10, becomes the scale.
  const float physical[] = {6, 10, 10, 10, 6};
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(result.physical(i), physical[i]) << i;
  EXPECT_FLOAT_EQ(result.scale, 10.0f);
}

TEST(OutputSpectrum, RatioMultipliesPointByPointOnTheGrid) {
  ResultBuffers result;
  setMain(result, 380, 401, ramp);
  MainSpectrumNormalisePeak(result.main());
  ColourResultApplyRatio(result.main(), RatioSpectrumFlat());
  for (int i = 0; i < 401; ++i) ASSERT_FLOAT_EQ(result.physical(i), ramp(380.0f + static_cast<float>(i)));

  // The factor is value x scale, 1.5 x 2 = 3, over 390 to 489 nm, which are points 10 to 109 of
  // the main grid.
  RatioSpectrum ratio;
  ratio.count = 100;
  ratio.start = 390.0f;
  ratio.scale = 2.0f;
  ratio.values.fill(1.5f);
  setMain(result, 380, 401, ramp);
  ColourResultApplyRatio(result.main(), ratio);
  EXPECT_FLOAT_EQ(result.physical(9), ramp(389));  // before the ratio starts: x 1
  EXPECT_FLOAT_EQ(result.physical(10), 3 * ramp(390));
  EXPECT_FLOAT_EQ(result.physical(109), 3 * ramp(489));
  EXPECT_FLOAT_EQ(result.physical(110), ramp(490));  // past its 100 points

  // A start that is not a number places the ratio nowhere, so the spectrum has to come through
  // unchanged.
  ratio.start = std::nanf("");
  setMain(result, 380, 401, ramp);
  ColourResultApplyRatio(result.main(), ratio);
  EXPECT_FLOAT_EQ(result.physical(50), ramp(430));
}

TEST(OutputSpectrum, RemapMovesTheSpectrumByTheTablesShift) {
  ResultBuffers result;
  setMain(result, 380, 401, ramp);
  MainSpectrumNormalisePeak(result.main());
  // A shift of +1 nm moves the value at 380 nm to 381 nm, so point 200 (580 nm) now holds what was
  // at 579 nm. The import table carries the shifted points on the way back to the grid.
  ShiftTable remap;
  remap.count = 2;
  remap.points[0] = {380, 1.0f};
  remap.points[1] = {780, 1.0f};
  ColourResultApplyRemap(result.import(), result.main(), remap);
  EXPECT_EQ(result.count, 401);
  EXPECT_EQ(result.importCount, 401);
  EXPECT_EQ(result.physical(0), 0.0f);  // nothing imported below 381 nm
  EXPECT_FLOAT_EQ(result.physical(1), ramp(380));
  EXPECT_FLOAT_EQ(result.physical(200), ramp(579));

  // Outside the table's points nothing moves.
  remap.points[0] = {500, 2.0f};
  remap.points[1] = {600, 2.0f};
  setMain(result, 380, 401, ramp);
  ColourResultApplyRemap(result.import(), result.main(), remap);
  EXPECT_FLOAT_EQ(result.physical(50), ramp(430));
  EXPECT_FLOAT_EQ(result.physical(170), ramp(548));
  EXPECT_FLOAT_EQ(result.physical(350), ramp(730));
}

TEST(OutputSpectrum, TheMicrosecondClassesAlsoFillTheEdgesAndSmooth) {
  for (const int engineClass : {0, 4}) {
    auto engine = MakeEngine(engineClass);
    engine->ratioSpectrum = RatioSpectrumFlat();
    ResultBuffers result;
    result.importCount = 401;
    for (int i = 0; i < 401; ++i) {
      result.importWavelengths[i] = 380.0f + static_cast<float>(i);
      result.importValues[i] = i % 2 == 0 ? 2.0f : 4.0f;
    }
    // A spike on the first point tells the classes apart: class 0 keeps it as the peak, while
    // class 4 overwrites it with point 3 before smoothing.
    result.importValues[0] = 50.0f;
    MeasureEngineOutputSpectrum(*engine, result.import(), result.main());
    EXPECT_EQ(result.count, 401);
    EXPECT_FLOAT_EQ(result.start, 380.0f);
    EXPECT_FLOAT_EQ(result.end, 780.0f);
    if (engineClass == 0) {
      EXPECT_FLOAT_EQ(result.physical(0), 50.0f);
      EXPECT_FLOAT_EQ(result.physical(200), 2.0f);
      EXPECT_FLOAT_EQ(result.peakWavelength, 380.0f);
    } else {
      EXPECT_FLOAT_EQ(result.physical(0), 4.0f);  // point 3 copied, then the end kept
      // An even point holds 2 between two 4s, (4 + 2 + 4) / 3; an odd one holds 4 between two 2s,
      // (2 + 4 + 2) / 3.
      EXPECT_NEAR(result.physical(200), 10.0f / 3, 1e-5f);
      EXPECT_NEAR(result.physical(201), 8.0f / 3, 1e-5f);
    }
  }
}
