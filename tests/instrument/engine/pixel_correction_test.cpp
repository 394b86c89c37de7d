/*
 * Checks the chain that turns raw sensor counts into calibrated values, first its parts (dark
 * lookup, linearity, band gain, wavelength shift, temperature gain) and then whole frames through
 * the millisecond and microsecond variants. The frame tests start from smallEngine with neutral
 * tables and change only what they examine, so an expected value can be worked out by hand as
 * count / integration time. Correction overwrites engine->rawFrame and writes wavelengths and
 * values to the import table, so a frame must be refilled before a second run.
 */
#include "instrument/engine/pixel_correction.h"

#include <gtest/gtest.h>

#include <random>

#include "instrument/engine/band_gain.h"
#include "instrument/engine/shift_table_cursor.h"
#include "instrument/engine/stray_light_matrix.h"
#include "instrument/engine/temperature_gain.h"
#include "tests/instrument/engine/calibration_fixture.h"
#include "tests/instrument/engine/result_buffers.h"

using namespace orva;
using namespace orva::fixtures;

namespace {

// The count only grows, to entry + 1, so entries should be set without gaps. One value fills the
// whole frame, which makes the expected dark the same for any pixel.
void setDarkEntry(DarkTable& table, int entry, std::uint32_t time, std::uint16_t count) {
  table.count = std::max<std::uint32_t>(table.count, static_cast<std::uint32_t>(entry + 1));
  table.integrationTimes[entry] = time;
  table.frameCounts[entry] = 1;
  table.frames[entry].fill(count);
}

// An engine of n pixels from `from` nm, `step` nm apart, neutral tables and one dark entry.
std::unique_ptr<MeasureEngine> smallEngine(int engineClass, int n, float from, float step,
                                           std::uint16_t dark) {
  // The integration time equals that of dark entry 0, so the dark is taken exactly. A test that
  // wants interpolation adds entry 1 and changes the time.
  auto engine = MakeEngine(engineClass, n);
  for (int i = 0; i < n; ++i) engine->wavelengths[i] = from + step * static_cast<float>(i);
  engine->linearity.fill(1.0f);
  engine->calibrationFactors.fill(1.0f);
  engine->integrationTime = 10;
  setDarkEntry(engine->darkTableB, 0, 10, dark);
  return engine;
}

}  // namespace

TEST(DarkTable, InterpolatesBetweenEntriesAndHoldsBeyondThem) {
  DarkTable table;
  setDarkEntry(table, 0, 6, 90);
  setDarkEntry(table, 1, 20, 100);
  setDarkEntry(table, 2, 50, 160);
  struct Case {
    std::uint32_t time;
    std::uint16_t dark;
  };
  // At 30, between 20 and 50: 100 + 10/30 x 60 = 120. At 13, between 6 and 20: 90 + 7/14 x 10 =
  // 95. Times of 4 and 2000 lie outside the entries and take the nearest one's dark.
  const Case cases[] = {{30, 120}, {20, 100}, {4, 90}, {35, 130}, {13, 95}, {50, 160}, {2000, 160}};
  for (const Case& c : cases) EXPECT_EQ(DarkTableValueAt(7, c.time, table), c.dark) << c.time;
  // A pixel outside 0 to 1023 and a table without entries both read as 0.
  EXPECT_EQ(DarkTableValueAt(-1, 30, table), 0);
  EXPECT_EQ(DarkTableValueAt(1024, 30, table), 0);
  EXPECT_EQ(DarkTableValueAt(7, 30, DarkTable{}), 0);
}

TEST(DarkTable, TheShutterDarkServesOnlyAMeterWithAShutterWhileItIsOn) {
  auto engine = MakeEngine(0);
  setDarkEntry(engine->darkTableA, 0, 10, 11);
  setDarkEntry(engine->darkTableB, 0, 10, 22);
  struct Case {
    bool hasShutter;
    bool darkByShutter;
    std::uint16_t dark;
  };
  // Both flags are needed for table A (11); with either one off the dark comes from table B (22).
  for (const Case& c : {Case{true, true, 11}, Case{true, false, 22}, Case{false, true, 22}}) {
    engine->hasShutter = c.hasShutter;
    engine->darkByShutter = c.darkByShutter;
    EXPECT_EQ(MeasureEngineDarkValue(*engine, 3, 10), c.dark);
  }
}

TEST(Linearity, LooksUpTheFactorOfTheWholeCount) {
  auto engine = MakeEngine(0);
  engine->linearity.fill(1.0f);
  engine->linearity[100] = 1.5f;
  // Index 65525 is the last one looked up: 65530 and 70000 both use its factor 2.0, and the 5.0
  // stored at 65530 must never show.
  engine->linearity[65525] = 2.0f;
  engine->linearity[65530] = 5.0f;
  EXPECT_FLOAT_EQ(MeasureEngineLinearise(*engine, 65530.0f), 131060.0f);
  EXPECT_FLOAT_EQ(MeasureEngineLinearise(*engine, 70000.0f), 140000.0f);
  // Only the index drops the fraction, not the count: 100.7 looks up entry 100 and gives 100.7 x
  // 1.5 = 151.05.
  EXPECT_FLOAT_EQ(MeasureEngineLinearise(*engine, 100.7f), 151.05f);
  // Counts of zero or less give 0 and never reach the table as an index.
  EXPECT_EQ(MeasureEngineLinearise(*engine, 0.0f), 0.0f);
  EXPECT_EQ(MeasureEngineLinearise(*engine, -3.0f), 0.0f);
}

TEST(BandGain, RisesToTheGainAtTheBandCentre) {
  struct Case {
    float wavelength;
    float factor;
  };
  // The factor is linear on both sides of the centre: 425 nm is halfway from 400 to 450, so 1 +
  // 0.5 x 0.2 = 1.1. At the band edges it is back to 1.
  for (const Case& c : {Case{450, 1.2f}, Case{425, 1.1f}, Case{475, 1.1f}, Case{400, 1.0f}, Case{500, 1.0f}})
    EXPECT_NEAR(BandGainFactor(400, 500, 1.2f, 1.0f, c.wavelength), c.factor, 1e-6f) << c.wavelength;
  // A band without width has no slope to divide by; its single wavelength gets the full gain.
  EXPECT_FLOAT_EQ(BandGainFactor(450, 450, 1.3f, 1.0f, 450), 1.3f);
}

TEST(ShiftTable, InterpolatesBetweenPointsAndIsZeroOutsideThem) {
  ShiftTable table;
  table.count = 2;
  table.points[0] = {400, 1.0f};
  table.points[1] = {500, 2.0f};
  struct Case {
    float wavelength;
    float shift;
  };
  // The end points belong to the table; 1 nm beyond them the shift drops straight to 0 instead of
  // holding.
  for (const Case& c : {Case{450, 1.5f}, Case{500, 2.0f}, Case{400, 1.0f}, Case{501, 0}, Case{399, 0}})
    EXPECT_FLOAT_EQ(ShiftTableValueAt(table, c.wavelength), c.shift) << c.wavelength;

  // Built from a file, the table holds its end lines' shifts out to the sensor's ends.
  CalParseWavelengthShift("450\t0.5\r\n550\t1.5\r\n", 330.0f, 820.0f, table);
  for (const Case& c : {Case{340, 0.5f}, Case{700, 1.5f}, Case{820, 1.5f}, Case{500, 1.0f}})
    EXPECT_FLOAT_EQ(ShiftTableValueAt(table, c.wavelength), c.shift) << c.wavelength;
}

TEST(ShiftTable, TheCursorFindsWhatAFullSearchFinds) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> wavelength(300, 900);
  std::uniform_real_distribution<float> shift(-2, 2);
  for (int round = 0; round < 20; ++round) {
    ShiftTable table;
    // Sizes go from 1 to 134 points, so a table without any pair to interpolate between is covered
    // too.
    table.count = 1 + round * 7;
    for (int k = 0; k < table.count; ++k) table.points[k] = {wavelength(random), shift(random)};
    // Half the tables ascend, half are in any order.
    if (round % 2 == 0)
      std::sort(table.points.begin(), table.points.begin() + table.count,
                [](const ShiftPoint& a, const ShiftPoint& b) { return a.wavelength < b.wavelength; });
    std::vector<float> queries(200);
    for (float& q : queries) q = wavelength(random);
    std::sort(queries.begin(), queries.begin() + 150);  // mostly rising, then anything
    ShiftTableCursor cursor(table);
    // The comparison is exact. The falling queries after the first 150 check that the cursor does
    // not depend on wavelengths that only rise.
    for (const float q : queries) EXPECT_EQ(cursor.valueAt(q), ShiftTableValueAt(table, q));
  }
}

TEST(TemperatureGain, InterpolatesBetweenWholeDegreesAndHoldsToTheTable) {
  auto engine = MakeEngine(0, 300);
  setDarkEntry(engine->darkTableB, 0, 10, 100);
  engine->integrationTime = 10;
  TemperatureGainTable& table = engine->temperatureGains;
  table.hasFactors = true;
  table.lowestTemperature = 15;
  table.highestTemperature = 44;
  // Rows are whole degrees from 15 °C, so 44 °C is row 29 with factor 1 + 2.9 = 3.9.
  for (int row = 0; row < kTemperatureGainRows; ++row)
    table.factors[row].fill(1.0f + 0.1f * static_cast<float>(row));
  table.factors[0][5] = 0.0f;  // no usable factor

  struct Case {
    float temperature;
    std::uint16_t raw;
    std::uint16_t corrected;
  };
  // Only the part above the dark of 100 is divided: at 44 °C (490 - 100) / 3.9 + 100 = 200, at
  // 20.5 °C (410 - 100) / 1.55 + 100 = 300.
  const Case cases[] = {
      {50.0f, 490, 200},                     // held to 44 °C: gain 3.9
      {44.0f, 490, 200}, {20.5f, 410, 300},  // halfway between 1.5 and 1.6
      {10.0f, 400, 400},                     // held to 15 °C: gain 1.0
      {-1.0f, 400, 400},                     // below 0: unchanged
      {25.0f, 40, 70},                       // under the dark: (40 - 100) / 2 + 100
  };
  for (const Case& c : cases) {
    engine->rawFrame.fill(c.raw);
    MeasureEngineTemperatureGain(*engine, c.temperature);
    EXPECT_EQ(engine->rawFrame[0], c.corrected) << c.temperature;
    EXPECT_EQ(engine->rawFrame[255], c.corrected) << c.temperature;
    EXPECT_EQ(engine->rawFrame[256], c.raw) << "pixels beyond 255 have no factor";
  }
  // Row 0 has a zero factor for pixel 5. The pixel keeps its count rather than being divided by
  // zero.
  engine->rawFrame.fill(400);
  MeasureEngineTemperatureGain(*engine, 15.0f);
  EXPECT_EQ(engine->rawFrame[5], 400);

  // (500 - 100) / 1e-20 is far beyond 16 bits; the result has to stop at 65535 instead of
  // wrapping.
  table.factors[29].fill(1e-20f);
  engine->rawFrame.fill(500);
  MeasureEngineTemperatureGain(*engine, 44.0f);
  EXPECT_EQ(engine->rawFrame[0], 65535);

  table.hasFactors = false;
  engine->rawFrame.fill(400);
  MeasureEngineTemperatureGain(*engine, 30.0f);
  EXPECT_EQ(engine->rawFrame[0], 400);
}

TEST(CorrectionChain, MillisecondPixelsAreDarkSubtractedLinearisedCalibratedAndShifted) {
  auto engine = smallEngine(0, 4, 500.0f, 100.0f, 100);
  engine->integrationTime = 20;
  setDarkEntry(engine->darkTableB, 1, 30, 120);  // dark at 20: 100 + (20-10)/(30-10) x 20 = 110
  engine->rawFrame = {};
  engine->rawFrame[0] = 1110;
  engine->rawFrame[1] = 50;  // below the dark
  engine->rawFrame[2] = 2110;
  engine->rawFrame[3] = 510;
  // The index is the count after dark subtraction, 1110 - 110 = 1000, so this entry takes effect
  // only if the dark is removed before the linearity lookup.
  engine->linearity[1000] = 1.1f;
  engine->calibrationFactors[2] = 0.5f;
  engine->shiftTable.count = 2;
  engine->shiftTable.points[0] = {500, 1.0f};
  engine->shiftTable.points[1] = {800, -2.0f};
  ResultBuffers result;
  MeasureEngineCorrectFrame(*engine, result.import());
  EXPECT_EQ(result.importCount, 4);
  // The dark-subtracted count is written back to the frame, held at 0 where the raw count was
  // below the dark.
  EXPECT_EQ(engine->rawFrame[1], 0);
  EXPECT_FLOAT_EQ(result.importValues[0], 1000 * 1.1f / 20);
  EXPECT_EQ(result.importValues[1], 0.0f);
  EXPECT_FLOAT_EQ(result.importValues[2], 2000 * 0.5f / 20);
  EXPECT_FLOAT_EQ(result.importValues[3], 400.0f / 20);
  EXPECT_FLOAT_EQ(result.importWavelengths[0], 501.0f);
  // At 700 nm the shift is 1 + 200/300 x (-3) = -1, which gives 699 nm.
  EXPECT_FLOAT_EQ(result.importWavelengths[2], 699.0f);
  EXPECT_FLOAT_EQ(result.importWavelengths[3], 798.0f);
}

TEST(CorrectionChain, StrayLightCanPushAMillisecondPixelToZero) {
  auto engine = smallEngine(0, 300, 300.0f, 2.0f, 0);
  engine->strayLightCoefficient = 2.0f;
  engine->strayLightLimit = 500.0f;
  engine->rawFrame.fill(100);
  ResultBuffers result;
  MeasureEngineCorrectFrame(*engine, result.import());
  EXPECT_EQ(result.importValues[0], 0.0f);                 // 100 - 2 x 100 < 0
  EXPECT_FLOAT_EQ(result.importValues[150], 100.0f / 10);  // 600 nm is above the limit
}

TEST(CorrectionChain, AZeroIntegrationTimeCalibratesToZero) {
  auto engine = smallEngine(4, 8, 500.0f, 10.0f, 0);
  // Calibration divides by the integration time; a time of 0 has to give 0, not infinity.
  engine->integrationTime = 0;
  engine->rawFrame.fill(1000);
  ResultBuffers result;
  MeasureEngineCorrectFrameMicro(*engine, result.import());
  EXPECT_EQ(result.importValues[3], 0.0f);
}

TEST(CorrectionChain, BandGainAppliesUnlessTheRedEndIsBrightEnough) {
  struct Case {
    const char* what;
    float lastWavelength;
    std::uint16_t redCount;
    bool applied;
  };
  // The peak is 1000. Against a red mean of 100 it exceeds 5 x 100 and the gain applies; against
  // 1000 it does not reach 5000 and the gain is skipped. Without red pixels there is no mean and
  // the gain applies.
  const Case cases[] = {
      {"no pixel between 700 and 780 nm", 690.0f, 0, true},
      {"peak above 5 x the red mean", 760.0f, 100, true},
      {"peak not above 5 x the red mean", 760.0f, 1000, false},
  };
  for (const Case& c : cases) {
    // 27 pixels from 400 nm, every 10 nm (or 290/26 nm to end at 690).
    const float step = (c.lastWavelength - 400.0f) / 26.0f;
    auto engine = smallEngine(4, 27, 400.0f, step, 0);
    engine->bandGains.count = 1;
    engine->bandGains.records[0] = {400, 500, 0, 1.2f};
    engine->rawFrame.fill(c.redCount);
    for (int i = 0; i < 27; ++i)
      if (engine->wavelengths[i] <= 700.0f) engine->rawFrame[i] = 1000;
    // Picks the pixel nearest 450 nm, which need not lie exactly on it: with a last wavelength of
    // 760 the step is 13.85 nm and pixel 4 is at 455.4 nm. The expected factor is therefore taken
    // at the pixel's own wavelength.
    const int centre = static_cast<int>(std::lround(50.0f / step));  // 450 nm
    ResultBuffers result;
    MeasureEngineCorrectFrameMicro(*engine, result.import());
    const float expected = 1000.0f * BandGainFactor(400, 500, 1.2f, 1.0f, engine->wavelengths[centre]) / 10;
    EXPECT_FLOAT_EQ(result.importValues[centre], c.applied ? expected : 100.0f) << c.what;
    EXPECT_FLOAT_EQ(result.importValues[0], 100.0f) << c.what;  // band edge: factor 1.0
  }
}

TEST(CorrectionChain, TheMatrixCorrectsTheLastNPixelsInPlace) {
  auto engine = smallEngine(4, 16, 400.0f, 20.0f, 10);
  engine->applyMatrix = true;
  engine->matrixOrder = 2;
  // Row by row: pixel 14 keeps its own value, and pixel 15 loses half of pixel 14. The fixed
  // matrix is built after order and coefficients are set, and its rounding explains 999 and 499
  // where exact arithmetic gives 1000 and 500.
  engine->strayMatrix = {1.0f, 0.0f, -0.5f, 1.0f};
  MeasureEngineBuildFixedMatrix(*engine);
  engine->rawFrame.fill(1010);
  ResultBuffers result;
  MeasureEngineCorrectFrameMicro(*engine, result.import());
  EXPECT_EQ(engine->rawFrame[13], 1000);
  EXPECT_EQ(engine->rawFrame[14], 999);
  EXPECT_EQ(engine->rawFrame[15], 499);  // -0.5 x 1000 + 1000, just under
  EXPECT_FLOAT_EQ(result.importValues[15], 49.9f);

  engine->applyMatrix = false;
  engine->rawFrame.fill(1010);
  MeasureEngineCorrectFrameMicro(*engine, result.import());
  EXPECT_EQ(engine->rawFrame[15], 1000);
}

TEST(CorrectionChain, NeverWritesPastTheImportTableOrTheFrame) {
  auto engine = smallEngine(0, 1024, 300.0f, 0.5f, 0);
  // Two limits are at work: the frame has 1024 pixels and the import table here has room for 100.
  // The smaller one decides, so the count must come back as 100.
  engine->pixelCount = 2000;  // more than the frame holds
  engine->lastPixel = 1999;
  engine->rawFrame.fill(500);
  std::int32_t count = 0;
  std::array<float, 100> wavelengths{};
  std::array<float, 100> values{};
  MeasureEngineCorrectFrame(*engine, ImportTableRef{count, wavelengths, values});
  EXPECT_EQ(count, 100);
  EXPECT_FLOAT_EQ(values[99], 50.0f);
}

TEST(CorrectionChain, OnlyTheFirstBandGainRecordTakesEffect) {
  auto engine = smallEngine(4, 41, 400.0f, 10.0f, 0);  // 400 to 800 nm, no pixel lights the red end
  engine->bandGains.count = 2;
  engine->bandGains.records[0] = {400, 500, 0, 1.2f};
  engine->bandGains.records[1] = {600, 700, 0, 3.0f};
  engine->rawFrame.fill(0);
  for (int i = 0; i <= 30; ++i) engine->rawFrame[i] = 1000;
  ResultBuffers result;
  MeasureEngineCorrectFrameMicro(*engine, result.import());
  EXPECT_FLOAT_EQ(result.importValues[5], 120.0f);   // 450 nm, centre of the first band
  // Were the second record applied, its centre gain of 3 would turn this 100 into 300.
  EXPECT_FLOAT_EQ(result.importValues[25], 100.0f);  // 650 nm, centre of the second: untouched
}
