// Hue bins, gamut index and colour vector graphic of TM-30, on hand-made sample sets.
#include "instrument/colour/tm30_bins.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace orva {
namespace {

constexpr double kPi = std::numbers::pi;

double Radians(double degrees) { return degrees * kPi / 180.0; }

// Every sample at hue 0, which belongs to no bin.
void ClearSamples(Tm30Block& block) {
  // Only the samples and their differences are reset; bins, areas and indices keep what they held.
  // That is why a test can call this after FillWithStaleValues and still have stale results for
  // the functions under test to overwrite.
  for (int i = 0; i < kTm30Samples; ++i) {
    for (int v = 0; v < 4; ++v) block.referenceSamples[i][v] = block.testSamples[i][v] = 0.0f;
    block.deltaE[i] = 0.0f;
  }
}

// Layout of a sample: lightness, the two Cartesian colour coordinates, then the hue in degrees.
// The hue is stored as given, not derived from the coordinates or wrapped, so 360 stays 360 and
// does not become 0. Chroma 10 at 30° gives {lightness, 8.66, 5, 30}.
void SetSample(float sample[4], float lightness, double chroma, double hueDegrees) {
  sample[0] = lightness;
  sample[1] = static_cast<float>(chroma * std::cos(Radians(hueDegrees)));
  sample[2] = static_cast<float>(chroma * std::sin(Radians(hueDegrees)));
  sample[3] = static_cast<float>(hueDegrees);
}

// One sample at the centre hue of each bin, radius 10 under the reference and `testChroma`
// under the light.
void OneSamplePerBin(Tm30Block& block, double testChroma) {
  ClearSamples(block);
  for (int k = 0; k < kTm30HueBins; ++k) {
    // The centres run from 11.25° for bin 0 to 348.75° for bin 15. None is a multiple of 90°, so
    // no bin mean lies on an axis, where the vector graphic would give zeros.
    const double centre = 22.5 * k + 11.25;
    SetSample(block.referenceSamples[k], 50.0f, 10.0, centre);
    SetSample(block.testSamples[k], 50.0f, testChroma, centre);
  }
}

// Values that an earlier evaluation could have left behind.
void FillWithStaleValues(Tm30Block& block) {
  // The bin tables have one row more than there are bins: the last repeats bin 0 to close the
  // polygon, so the loop includes kTm30HueBins.
  for (int k = 0; k <= kTm30HueBins; ++k)
    for (int v = 0; v < 5; ++v) block.referenceBins[k][v] = block.testBins[k][v] = 7.0f;
  for (int k = 0; k < kTm30HueBins; ++k) {
    block.localFidelity[k] = block.unscaledLocalFidelity[k] = 7.0f;
    block.binDirection[k][0] = block.binDirection[k][1] = 7.0f;
    block.normalisedTestPoint[k][0] = block.normalisedTestPoint[k][1] = 7.0f;
    block.localChromaShift[k] = block.localHueShift[k] = 7.0f;
  }
}

TEST(Tm30Bins, BinEdgesBelongToTheLowerBin) {
  Tm30Block block;
  ClearSamples(block);
  SetSample(block.referenceSamples[0], 50.0f, 10.0, 22.5);
  SetSample(block.referenceSamples[1], 50.0f, 10.0, 22.6);
  SetSample(block.referenceSamples[2], 50.0f, 10.0, 360.0);
  SetSample(block.referenceSamples[3], 50.0f, 10.0, 337.5);
  Tm30Bins(block);

  // 22.5° is the upper edge of bin 0 and 22.6° is already in bin 1; 337.5° closes bin 14 and 360°
  // closes bin 15.
  const float expected[kTm30HueBins] = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1};
  for (int k = 0; k < kTm30HueBins; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(block.referenceBins[k][4], expected[k]);
    // The test samples were all left at hue 0, yet their counts must match: a pair is binned by
    // its reference hue alone.
    EXPECT_EQ(block.testBins[k][4], expected[k]);
  }
}

// Each bin holds the hues 22.5 k < h <= 22.5 (k + 1) exactly: on every edge and one float to
// either side of it; no bin holds a hue outside 0 to 360 degrees or NaN.
TEST(Tm30Bins, EveryHueNearAnEdgeFallsInTheBinItsBoundsGive) {
  std::vector<float> hues = {std::numeric_limits<float>::quiet_NaN(), -5.0f, 361.0f, 1e-30f};
  for (int k = 0; k <= kTm30HueBins; ++k) {
    // Multiples of 22.5 up to 360 are exact in a float, so the neighbours from nextafter really
    // lie one step to either side of the edge.
    const float edge = 22.5f * static_cast<float>(k);
    hues.insert(hues.end(), {edge, std::nextafter(edge, 1000.0f), std::nextafter(edge, -1000.0f)});
  }
  // Each hue takes a sample slot of its own, so more hues than samples would write past the array.
  ASSERT_LE(hues.size(), static_cast<std::size_t>(kTm30Samples));
  Tm30Block block;
  ClearSamples(block);
  for (std::size_t i = 0; i < hues.size(); ++i) block.referenceSamples[i][3] = hues[i];
  Tm30Bins(block);
  for (int k = 0; k < kTm30HueBins; ++k) {
    const float from = 22.5f * static_cast<float>(k);
    const float to = 22.5f * static_cast<float>(k + 1);
    // Comparisons with NaN are false, so the quiet NaN is counted in no bin here, as the binning
    // must also do.
    const auto inside = std::count_if(hues.begin(), hues.end(), [&](float h) { return h > from && h <= to; });
    EXPECT_EQ(block.referenceBins[k][4], static_cast<float>(inside)) << k;
  }
}

TEST(Tm30Bins, EmptyBinsAreZerosNotWhatAnEarlierEvaluationLeft) {
  Tm30Block block;
  FillWithStaleValues(block);
  ClearSamples(block);
  SetSample(block.referenceSamples[0], 40.0f, 10.0, 11.0);
  SetSample(block.testSamples[0], 42.0f, 12.0, 13.0);
  block.deltaE[0] = 1.0f;
  Tm30Bins(block);
  // Must follow Tm30Bins, whose means it reads. The stale 7s also cover its outputs, so an empty
  // bin that it merely skipped would fail below.
  Tm30VectorGraphic(block);

  EXPECT_EQ(block.referenceBins[0][4], 1.0f);
  // Starts at 1 because bin 0 holds the one sample, and stops before the closing row, which
  // repeats bin 0 and so is not empty.
  for (int k = 1; k < kTm30HueBins; ++k) {
    SCOPED_TRACE(k);
    for (int v = 0; v < 5; ++v) {
      EXPECT_EQ(block.referenceBins[k][v], 0.0f);
      EXPECT_EQ(block.testBins[k][v], 0.0f);
    }
    EXPECT_EQ(block.localFidelity[k], 0.0f);
    EXPECT_EQ(block.unscaledLocalFidelity[k], 0.0f);
    EXPECT_EQ(block.binDirection[k][0], 0.0f);
    EXPECT_EQ(block.binDirection[k][1], 0.0f);
    EXPECT_EQ(block.normalisedTestPoint[k][0], 0.0f);
    EXPECT_EQ(block.normalisedTestPoint[k][1], 0.0f);
    EXPECT_EQ(block.localChromaShift[k], 0.0f);
    EXPECT_EQ(block.localHueShift[k], 0.0f);
  }
}

TEST(Tm30Bins, MeansAndLocalFidelityOfABin) {
  Tm30Block block;
  ClearSamples(block);
  // Reference hues 30° and 40° both lie in bin 1, from 22.5° to 45°. The slots are not adjacent,
  // so the means must gather samples from anywhere in the block.
  SetSample(block.referenceSamples[5], 40.0f, 10.0, 30.0);
  SetSample(block.referenceSamples[9], 60.0f, 20.0, 40.0);
  SetSample(block.testSamples[5], 44.0f, 10.0, 32.0);
  SetSample(block.testSamples[9], 62.0f, 20.0, 44.0);
  block.deltaE[5] = 1.0f;
  block.deltaE[9] = 3.0f;
  Tm30Bins(block);

  const float* reference = block.referenceBins[1];
  const float* test = block.testBins[1];
  EXPECT_EQ(reference[4], 2.0f);
  EXPECT_FLOAT_EQ(reference[0], 50.0f);
  EXPECT_FLOAT_EQ(reference[3], 35.0f);
  EXPECT_FLOAT_EQ(test[0], 53.0f);
  EXPECT_FLOAT_EQ(test[3], 38.0f);
  // Coordinates are averaged as they are, not rebuilt from mean chroma and hue: (8.66 + 15.32) / 2
  // = 11.99.
  EXPECT_FLOAT_EQ(reference[1], (block.referenceSamples[5][1] + block.referenceSamples[9][1]) / 2);
  // Mean ΔE 2: 100 - 7.54 × 2, rescaled by 10 ln(exp(x / 10) + 1).
  EXPECT_NEAR(block.unscaledLocalFidelity[1], 84.92, 1e-4);
  EXPECT_NEAR(block.localFidelity[1], 10.0 * std::log(std::exp(8.492) + 1.0), 1e-4);
}

TEST(Tm30Bins, GamutIndexIsTheRatioOfThePolygonAreas) {
  Tm30Block block;
  OneSamplePerBin(block, 11.0);
  Tm30Bins(block);

  // Twice the area of a regular 16-gon of radius r is 16 r² sin(22.5°).
  const double twiceArea = 16.0 * 100.0 * std::sin(Radians(22.5));
  EXPECT_NEAR(block.referenceArea, twiceArea, 1e-3);
  // Radius 11 against 10 scales the area by 1.1² = 1.21, hence a gamut index of 121. Both areas
  // are kept doubled, which cancels in the ratio.
  EXPECT_NEAR(block.testArea, twiceArea * 1.21, 1e-3);
  EXPECT_NEAR(block.rg, 121.0, 1e-3);
  for (int v = 0; v < 3; ++v) {
    EXPECT_EQ(block.referenceBins[kTm30HueBins][v], block.referenceBins[0][v]);
    EXPECT_EQ(block.testBins[kTm30HueBins][v], block.testBins[0][v]);
  }
}

TEST(Tm30Bins, NoReferenceAreaGivesGamutIndexZero) {
  Tm30Block block;
  ClearSamples(block);
  // A leftover value, so that the zero below has to be written and not just found there. With all
  // bins empty the reference area is 0 and cannot be divided by.
  block.rg = 55.0f;
  Tm30Bins(block);
  EXPECT_EQ(block.referenceArea, 0.0f);
  EXPECT_EQ(block.rg, 0.0f);
}

TEST(Tm30Rescale, KeepsFidelityPositiveAndBarelyMovesHighValues) {
  EXPECT_NEAR(Tm30Rescale(100.0), 100.000454, 1e-6);
  EXPECT_NEAR(Tm30Rescale(0.0), 10.0 * std::log(2.0), 1e-9);
  // The exact value is 10 ln(1 + exp(-50)), about 1.9e-21. Adding exp(-50) to 1 in a double gives
  // 1 again, so a plain logarithm of the sum would return 0 and fail the next check.
  const double veryPoor = Tm30Rescale(-500.0);
  EXPECT_GT(veryPoor, 0.0);
  EXPECT_LT(veryPoor, 1e-20);
}

TEST(Tm30VectorGraphic, MoreChromaAtTheSameHueIsAChromaShiftAlone) {
  Tm30Block block;
  OneSamplePerBin(block, 11.0);
  Tm30Bins(block);
  Tm30VectorGraphic(block);
  for (int k = 0; k < kTm30HueBins; ++k) {
    SCOPED_TRACE(k);
    const double centre = Radians(22.5 * k + 11.25);
    EXPECT_NEAR(block.binDirection[k][0], std::cos(centre), 1e-5);
    EXPECT_NEAR(block.binDirection[k][1], std::sin(centre), 1e-5);
    // The light's mean is divided by the reference radius: 11 / 10 puts it at 1.1 along the bin's
    // direction, and the excess over 1 is the chroma shift of 0.1.
    EXPECT_NEAR(block.normalisedTestPoint[k][0], 1.1 * std::cos(centre), 1e-5);
    EXPECT_NEAR(block.normalisedTestPoint[k][1], 1.1 * std::sin(centre), 1e-5);
    EXPECT_NEAR(block.localChromaShift[k], 0.1, 1e-5);
    EXPECT_NEAR(block.localHueShift[k], 0.0, 1e-6);
  }
}

// Bin means that cross 90°, 270° or 0° between reference and light: the hue shift is the turn
// between them, not a jump of π.
TEST(Tm30VectorGraphic, HueShiftIsTheSmallerTurnBetweenTheMeans) {
  struct Case {
    double referenceHue;
    double testHue;
    double shiftDegrees;
  };
  // The last case crosses 180°, where an angle from atan2 changes sign: 170° to -175° is a raw
  // difference of -345°, which has to come out as 15°.
  const Case cases[] = {
      {80.0, 100.0, 20.0}, {100.0, 80.0, -20.0}, {260.0, 280.0, 20.0},
      {350.0, 10.0, 20.0}, {10.0, 350.0, -20.0}, {170.0, 185.0, 15.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.referenceHue);
    Tm30Block block;
    ClearSamples(block);
    SetSample(block.referenceSamples[0], 50.0f, 10.0, c.referenceHue);
    SetSample(block.testSamples[0], 50.0f, 10.0, c.testHue);
    Tm30Bins(block);
    Tm30VectorGraphic(block);
    // Rounding up and subtracting 1 keeps an upper edge in its lower bin: 80 / 22.5 = 3.56 gives
    // bin 3, 350 / 22.5 = 15.56 gives bin 15. The light's hue may lie in another bin without
    // changing this.
    const int bin = static_cast<int>(std::ceil(c.referenceHue / 22.5)) - 1;
    ASSERT_EQ(block.referenceBins[bin][4], 1.0f);
    EXPECT_NEAR(block.localHueShift[bin], Radians(c.shiftDegrees), 1e-5);
  }
}

TEST(Tm30VectorGraphic, BinOnAnAxisGetsZerosInsteadOfADivisionByZero) {
  Tm30Block block;
  FillWithStaleValues(block);
  ClearSamples(block);
  // Written out instead of using SetSample, since the cosine of 90° computed in floating point is
  // not exactly 0 and the mean would miss the axis.
  const float onBAxis[4] = {50.0f, 0.0f, 10.0f, 90.0f};
  const float onAAxis[4] = {50.0f, -10.0f, 0.0f, 180.0f};
  for (int v = 0; v < 4; ++v) {
    block.referenceSamples[0][v] = block.testSamples[0][v] = onBAxis[v];
    block.referenceSamples[1][v] = block.testSamples[1][v] = onAAxis[v];
  }
  // Chroma 12 against 10 would be a shift of 0.2 if it were computed, so the zeros expected below
  // can only come from the axis rule.
  block.testSamples[0][2] = 12.0f;
  block.testSamples[1][1] = -12.0f;
  block.deltaE[0] = block.deltaE[1] = 2.0f;
  Tm30Bins(block);
  Tm30VectorGraphic(block);

  // 90° and 180° are the upper edges of bins 3 and 7. Their counts and fidelity are still worked
  // out; only the vector graphic's values are zero.
  for (int bin : {3, 7}) {
    SCOPED_TRACE(bin);
    EXPECT_EQ(block.referenceBins[bin][4], 1.0f);
    EXPECT_NEAR(block.unscaledLocalFidelity[bin], 100.0 - 7.54 * 2.0, 1e-4);
    EXPECT_EQ(block.binDirection[bin][0], 0.0f);
    EXPECT_EQ(block.binDirection[bin][1], 0.0f);
    EXPECT_EQ(block.normalisedTestPoint[bin][0], 0.0f);
    EXPECT_EQ(block.normalisedTestPoint[bin][1], 0.0f);
    EXPECT_EQ(block.localChromaShift[bin], 0.0f);
    EXPECT_EQ(block.localHueShift[bin], 0.0f);
  }
}

// The rescaling on lanes, as the per-sample and per-bin fidelity take it, within a float's rounding
// of the one-value rescaling, from fidelity far below 0 (where the logarithm's argument rounds
// to 1) to 100, for every count of values.
TEST(Tm30RescaleEach, GivesTheOneValueRescaling) {
  std::vector<double> unscaled;
  for (double u = -1000.0; u <= 100.0; u += 0.37) unscaled.push_back(u);
  for (double u : {-745.0, -400.0, -1e-9, 0.0, 1e-9, 99.999, 100.0}) unscaled.push_back(u);
  // Counts such as 1, 5 and 99 are not multiples of four and leave a remainder after full lanes.
  // The short counts see only the lowest values, up to about -964 for 99; the last count covers
  // the whole range.
  for (int count : {1, 4, 5, 8, 16, 99, static_cast<int>(unscaled.size())}) {
    // The rescaling never gives a negative value, so an element left unwritten at -1 fails the
    // comparison.
    std::vector<float> rescaled(static_cast<std::size_t>(count), -1.0f);
    Tm30RescaleEach(unscaled.data(), rescaled.data(), count);
    for (int i = 0; i < count; ++i) {
      const auto expected = static_cast<float>(Tm30Rescale(unscaled[i]));
      // The tolerance is relative because the results span many orders of magnitude: it is about
      // 1e-4 at 100 and 7e-6 at an unscaled 0.
      EXPECT_NEAR(rescaled[i], expected, 1e-6f * expected) << unscaled[i];
    }
  }
}

}  // namespace
}  // namespace orva
