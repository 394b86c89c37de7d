/*
 * Designs low-pass filters from a length, a sample rate and a cutoff, and runs sample buffers
 * through them. Creation allocates zeroed arrays, design fills the coefficients from the rate and
 * cutoff set on the filter, and applying convolves an input with them, so the three calls must
 * come in that order. The design tests compare coefficients with hand-worked values and symmetry.
 * The apply tests derive the expected output from the coefficients themselves, because the gain is
 * only about 1. The history array belongs to the filter but must not carry samples from one call
 * to the next.
 */
#include "instrument/flicker/fir_filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <numeric>
#include <vector>

namespace {

using orva::FirFilter;
using orva::FirFilterPtr;

FirFilterPtr Designed(int taps, double sampleRate, double cutoff) {
  FirFilterPtr filter = orva::FirFilterCreate(taps);
  // A gtest ASSERT returns without a value, so a helper that returns the filter has to use EXPECT.
  EXPECT_NE(filter, nullptr);
  filter->sampleRate = sampleRate;
  filter->cutoff = cutoff;
  // Length 0 has to succeed here too, since the buffer test below designs a filter with no taps.
  EXPECT_TRUE(orva::FirFilterDesign(*filter));
  return filter;
}

std::vector<float> Filtered(FirFilter& filter, const std::vector<float>& input) {
  std::vector<float> output(input.size());
  orva::FirFilterApply(filter, input, output);
  return output;
}

// The sum is the gain for a constant input once the window is full. The start value 0.0 makes the
// accumulation run in double; an integer 0 would truncate after each addition.
double CoefficientSum(const FirFilter& filter) {
  return std::accumulate(filter.coefficients.begin(), filter.coefficients.end(), 0.0);
}

TEST(FirFilterCreate, ZeroedArraysOfTheGivenLength) {
  FirFilterPtr filter = orva::FirFilterCreate(51);
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->taps, 51);
  EXPECT_EQ(filter->coefficients, std::vector<double>(51, 0.0));
  EXPECT_EQ(filter->history, std::vector<double>(51, 0.0));
}

// Only lengths below zero are refused: 0 is a valid length with its own expected output further
// down.
TEST(FirFilterCreate, NegativeLengthGivesNoFilter) {
  EXPECT_EQ(orva::FirFilterCreate(-1), nullptr);
}

TEST(FirFilterDesign, FlickerDefaultsGiveTheNormalisedCutoff) {
  FirFilterPtr filter = Designed(51, 81920, 10000);
  // Twice the cutoff over the sample rate: 2 x 10000 / 81920 = 0.244140625, which binary floating
  // point holds exactly, so the comparison can be exact.
  EXPECT_EQ(filter->normalisedCutoff, 0.244140625);
  // The centre tap of an odd length is g itself: sinc(0) = 1 under window weight 1.
  EXPECT_DOUBLE_EQ(filter->coefficients[25], 0.244140625);
}

// Worked by hand from h(i) = g sinc(g (i - m)) under the Hann window over L + 1 intervals.
TEST(FirFilterDesign, ShortFiltersMatchHandWorkedCoefficients) {
  struct Case {
    int taps;
    std::vector<double> expected;
  };
  const std::vector<Case> cases = {
      {1, {0.5}},
      {2, {0.337618618559, 0.337618618559}},                  // 0.75 x 0.5 x sinc(0.25)
      {3, {0.159154943092, 0.5, 0.159154943092}},             // 0.5 x 0.5 x sinc(0.5) = 0.5 / pi
      {4, {0.051841939513, 0.407171879060, 0.407171879060, 0.051841939513}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taps);
    FirFilterPtr filter = Designed(c.taps, 1000, 250);  // g = 0.5
    ASSERT_EQ(filter->coefficients.size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      // The expected values are written to 12 decimals, so their own rounding stays well under
      // this tolerance.
      EXPECT_NEAR(filter->coefficients[i], c.expected[i], 1e-11) << "tap " << i;
    }
  }
}

// Taps i and L - 1 - i lie equally far from the centre, so sinc and window agree there. Lengths
// 100 and 50 have no centre tap, while at 51 tap 25 is compared with itself.
TEST(FirFilterDesign, CoefficientsAreSymmetric) {
  struct Case {
    int taps;
    double sampleRate;
    double cutoff;
  };
  for (const Case& c : std::vector<Case>{{51, 81920, 10000}, {100, 20480, 1000},
                                         {7, 1000, 100}, {50, 48000, 3000}, {1025, 81920, 500}}) {
    SCOPED_TRACE(c.taps);
    FirFilterPtr filter = Designed(c.taps, c.sampleRate, c.cutoff);
    for (int i = 0; i < c.taps; ++i) {
      EXPECT_DOUBLE_EQ(filter->coefficients[i], filter->coefficients[c.taps - 1 - i]);
    }
  }
}

TEST(FirFilterDesign, BadRateOrCutoffGivesAFilterThatPassesNothing) {
  struct Case {
    double sampleRate;
    double cutoff;
  };
  for (const Case& c : std::vector<Case>{{0, 1000}, {-81920, 10000}, {NAN, 10000},
                                         {81920, NAN}, {81920, INFINITY}}) {
    SCOPED_TRACE(c.sampleRate);
    // Built without the helper, which expects the design to succeed.
    FirFilterPtr filter = orva::FirFilterCreate(9);
    filter->sampleRate = c.sampleRate;
    filter->cutoff = c.cutoff;
    EXPECT_FALSE(orva::FirFilterDesign(*filter));
    // NaN never compares equal to 0, so these two checks also show that a NaN rate or cutoff does
    // not get into the filter.
    EXPECT_EQ(filter->normalisedCutoff, 0);
    EXPECT_EQ(filter->coefficients, std::vector<double>(9, 0.0));
  }
}

TEST(FirFilterApply, ConstantPassesWithTheCoefficientSumAsGain) {
  FirFilterPtr filter = Designed(51, 81920, 10000);
  const double gain = CoefficientSum(*filter);
  EXPECT_NEAR(gain, 1.0, 0.01);  // about 1, but not normalised
  const std::vector<float> output = Filtered(*filter, std::vector<float>(200, 2.0f));
  // With 51 taps, output i draws on inputs i - 50 to i, so index 50 is the first to see a full
  // window.
  for (std::size_t i = 50; i < output.size(); ++i) {
    EXPECT_NEAR(output[i], 2.0 * gain, 1e-6) << i;
  }
  // Before a full window the zeroed history pulls the output down.
  EXPECT_NEAR(output[0], 2.0 * filter->coefficients[0], 1e-6);
  // At index 25 only taps 0 to 25 meet real input. By symmetry they sum to about (1 + 0.244) / 2 =
  // 0.622, giving roughly 1.24 instead of 2.
  EXPECT_LT(output[25], output[50]);
}

TEST(FirFilterApply, ImpulseGivesTheCoefficientsAndHistoryStartsAfreshEachCall) {
  FirFilterPtr filter = Designed(7, 1000, 200);
  std::vector<float> input(20, 0.0f);
  input[3] = 1.0f;
  for (int call = 0; call < 2; ++call) {
    SCOPED_TRACE(call);
    const std::vector<float> output = Filtered(*filter, input);
    for (int i = 0; i < 20; ++i) {
      // The impulse at index 3 reaches tap k at output 3 + k, so the 7 coefficients appear in
      // order at outputs 3 to 9, with zeros around them.
      const double expected = (i >= 3 && i < 10) ? filter->coefficients[i - 3] : 0.0;
      EXPECT_FLOAT_EQ(output[i], static_cast<float>(expected)) << i;
    }
    // A loud tail leaves the history full for the next call, which must not see it.
    std::vector<float> loud(30, 100.0f);
    // The output is dropped on purpose. Thirty samples are more than the 7 taps, so a history that
    // survived would make the first outputs of the second pass nonzero.
    Filtered(*filter, loud);
  }
}

TEST(FirFilterApply, PassesLowAndStopsHighFrequencies) {
  FirFilterPtr filter = Designed(51, 81920, 10000);
  const double gain = CoefficientSum(*filter);
  auto amplitudeAfter = [&](double frequency) {
    std::vector<float> input(4096);
    for (std::size_t i = 0; i < input.size(); ++i) {
      input[i] = static_cast<float>(std::sin(2 * std::numbers::pi * frequency * i / 81920.0));
    }
    const std::vector<float> output = Filtered(*filter, input);
    float peak = 0;
    // Skips the start-up, where the window still holds zeros and the peak would not be that of a
    // settled sine.
    for (std::size_t i = 51; i < output.size(); ++i) {
      peak = std::max(peak, std::abs(output[i]));
    }
    // Dividing by the constant gain leaves the response relative to a steady input, so the
    // passband can be compared with 1.
    return peak / gain;
  };
  // One period of 100 Hz is about 819 samples, so the 4045 samples examined hold more than four
  // periods and include a crest.
  EXPECT_NEAR(amplitudeAfter(100), 1.0, 0.001);
  EXPECT_NEAR(amplitudeAfter(1000), 1.0, 0.002);
  EXPECT_LT(amplitudeAfter(20000), 0.001);
  EXPECT_LT(amplitudeAfter(30000), 0.001);
}

// Odd and boundary lengths and counts, with buffers of exactly the size given, so that the
// address sanitizer sees any access outside them.
TEST(FirFilterApply, StaysInsideItsBuffersForAnyLengthAndCount) {
  for (int taps : {0, 1, 2, 3, 7, 50, 51, 100, 1023, 1024, 1025}) {
    FirFilterPtr filter = Designed(taps, 81920, 10000);
    // For 7 taps this gives counts 0, 1, 6, 7, 8 and 28, on both sides of the first full window.
    // With 0 taps, taps - 1 is negative and is skipped.
    for (int count : {0, 1, taps - 1, taps, taps + 1, 3 * taps + 7}) {
      if (count < 0) {
        continue;
      }
      SCOPED_TRACE(testing::Message() << "taps " << taps << " count " << count);
      std::vector<float> input(static_cast<std::size_t>(count), 1.0f);
      const std::vector<float> output = Filtered(*filter, input);
      if (taps == 0) {
        EXPECT_EQ(output, std::vector<float>(input.size(), 0.0f));
      } else if (count >= taps) {
        // From taps samples on, the last output has a full window of ones and equals the
        // coefficient sum. A shorter input gives only a partial sum.
        EXPECT_NEAR(output.back(), CoefficientSum(*filter), 1e-5);
      }
    }
  }
}

TEST(FirFilterApply, FiltersOnlyAsManySamplesAsTheShorterBufferHolds) {
  FirFilterPtr filter = Designed(5, 1000, 100);
  const std::vector<float> input(12, 1.0f);
  std::vector<float> shortOutput(7, -1.0f);
  orva::FirFilterApply(*filter, input, shortOutput);
  // Index 6 is the last entry of the 7-sample output. Five taps fill at index 4, so the full gain
  // is already reached.
  EXPECT_NEAR(shortOutput[6], CoefficientSum(*filter), 1e-6);

  // The -1 marks entries that were not written: the 3 input samples may change entries 0 to 2 and
  // nothing after them.
  std::vector<float> longOutput(20, -1.0f);
  orva::FirFilterApply(*filter, std::span<const float>(input.data(), 3), longOutput);
  EXPECT_NE(longOutput[2], -1.0f);
  for (std::size_t i = 3; i < longOutput.size(); ++i) {
    EXPECT_EQ(longOutput[i], -1.0f) << i;
  }
}

}  // namespace
