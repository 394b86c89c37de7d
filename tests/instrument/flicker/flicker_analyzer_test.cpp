/*
 * Measures the flicker of a sampled light waveform: extremes, mean, percent flicker and flicker
 * index. Creating an analyser sizes its buffers for the wanted samples plus filter margins and
 * designs its filter. A test then fills the sample buffer and calls the run, which optionally
 * filters in place, drops the filter start-up and takes the statistics. Because a filtered run
 * overwrites the sample buffer, an unfiltered reading of the same samples has to come first.
 * Creation reports unusable arguments by returning null, and the statistics must stay free of NaN
 * even for dark or empty input.
 */
#include "instrument/flicker/flicker_analyzer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <numeric>
#include <vector>

namespace {

using orva::FlickerAnalyzer;
using orva::FlickerAnalyzerPtr;

constexpr std::uint32_t kMaxCount = std::numeric_limits<std::uint32_t>::max();

FlickerAnalyzerPtr Analyzer(std::uint32_t sampleCount, std::uint32_t sampleRate = 81920,
                            int taps = 51, double cutoff = 10000) {
  FlickerAnalyzerPtr analyzer =
      orva::FlickerAnalyzerCreate(sampleCount, sampleRate, taps, cutoff);
  EXPECT_NE(analyzer, nullptr);
  return analyzer;
}

// Fills the first n samples with a square wave: the first half of each period low, the
// second half high.
void FillSquare(FlickerAnalyzer& analyzer, std::uint32_t n, std::uint32_t period, float low,
                float high) {
  // n must not exceed the capture count, which is the size of the sample buffer; callers pass
  // either the sample count or the capture count.
  for (std::uint32_t i = 0; i < n; ++i) {
    analyzer.sampleBuffer[i] = (i % period) < period / 2 ? low : high;
  }
}

// The expected mean of filtered steady light is its level times this sum, since the coefficients
// are not scaled to a gain of exactly 1.
double CoefficientSum(const FlickerAnalyzer& analyzer) {
  const std::vector<double>& h = analyzer.filter->coefficients;
  return std::accumulate(h.begin(), h.end(), 0.0);
}

// The need is sampleCount + 2 x taps, raised to a step strictly above it. For 8192 samples and 51
// taps that is 8294, and the next multiple of 2048 is 10240. Below 2048 a step of 1024 is
// possible, so 1000 + 2 x 11 = 1022 gives 1024.
TEST(FlickerCaptureCount, GrowsBeyondTheFilterMarginsToTheNextStep) {
  struct Case {
    std::uint32_t sampleCount;
    int taps;
    std::uint32_t expected;
  };
  const std::vector<Case> cases = {
      {8192, 51, 10240},  // the flicker driver's own analyser
      {4000, 100, 6144},  // the measurement view's filter length
      {4096, 0, 6144},    // a multiple of 2048 still grows by one step
      {2048, 0, 4096},
      {2047, 0, 2048},
      {1000, 12, 2048},   // 1024 is a multiple of 1024 below 2048: it grows to 2048
      {1000, 11, 1024},
      {0, 0, 1024},
      {kMaxCount - 4095, 0, kMaxCount - 2047},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sampleCount << " samples, " << c.taps << " taps");
    EXPECT_EQ(orva::FlickerCaptureCount(c.sampleCount, c.taps, true), c.expected);
  }
  // Without rounding the result is the bare need, 8192 + 2 x 51.
  EXPECT_EQ(orva::FlickerCaptureCount(8192, 51, false), 8294u);
}

TEST(FlickerCaptureCount, ZeroWhenItCannotBeHeld) {
  // The count is 2^32 - 2048, so the next step would be 2^32, one more than 32 bits hold.
  EXPECT_EQ(orva::FlickerCaptureCount(kMaxCount - 2047, 0, true), 0u);
  // Here the margin of 2 samples alone overflows, before any rounding. A wrapped sum would look
  // like a small valid count, hence the result 0.
  EXPECT_EQ(orva::FlickerCaptureCount(kMaxCount, 1, false), 0u);
  EXPECT_EQ(orva::FlickerCaptureCount(kMaxCount - 10, std::numeric_limits<int>::max(), true),
            0u);
  EXPECT_EQ(orva::FlickerCaptureCount(8192, -1, true), 0u);
}

TEST(FlickerAnalyzerCreate, DriverDefaultsGiveZeroedBuffersAndADesignedFilter) {
  FlickerAnalyzerPtr analyzer = Analyzer(8192, 81920, 51, 10000);
  ASSERT_NE(analyzer, nullptr);
  EXPECT_EQ(analyzer->sampleCount, 8192u);
  EXPECT_EQ(analyzer->sampleRate, 81920u);
  // The raw, sample and work buffers all take this rounded length, not the 8192 samples that are
  // analysed.
  EXPECT_EQ(analyzer->captureCount, 10240u);
  EXPECT_EQ(analyzer->rawBuffer, std::vector<std::uint16_t>(10240, 0));
  EXPECT_EQ(analyzer->sampleBuffer, std::vector<float>(10240, 0.0f));
  EXPECT_EQ(analyzer->workBuffer, std::vector<float>(10240, 0.0f));
  ASSERT_NE(analyzer->filter, nullptr);
  EXPECT_EQ(analyzer->filter->taps, 51);
  EXPECT_EQ(analyzer->filter->normalisedCutoff, 0.244140625);
}

TEST(FlickerAnalyzerCreate, ViewFilterWithFewSamples) {
  FlickerAnalyzerPtr analyzer = Analyzer(4000, 20000, 100, 1000);
  ASSERT_NE(analyzer, nullptr);
  EXPECT_EQ(analyzer->captureCount, 6144u);
  EXPECT_EQ(analyzer->sampleBuffer.size(), 6144u);
  // 2 x 1000 / 20000 = 0.1: the cutoff is relative to this analyser's own rate, not to the default
  // one.
  EXPECT_EQ(analyzer->filter->normalisedCutoff, 0.1);
}

TEST(FlickerAnalyzerCreate, BadArgumentsGiveNoAnalyzer) {
  EXPECT_EQ(orva::FlickerAnalyzerCreate(8192, 0, 51, 10000), nullptr);
  EXPECT_EQ(orva::FlickerAnalyzerCreate(8192, 81920, -1, 10000), nullptr);
  EXPECT_EQ(orva::FlickerAnalyzerCreate(8192, 81920, 51, NAN), nullptr);
  // The margins push this count past 32 bits, so there is no capture count to allocate.
  EXPECT_EQ(orva::FlickerAnalyzerCreate(kMaxCount, 81920, 51, 10000), nullptr);
  // No samples, no taps and no rounding leave a capture of length 0. With rounding on, the same
  // arguments would give 1024.
  EXPECT_EQ(orva::FlickerAnalyzerCreate(0, 81920, 0, 10000, false), nullptr);
}

// Percent flicker is (max - min) / (max + min), and the flicker index is the area above the mean
// over the total area. For the square of 1 V to 3 V these are 2 / 4 = 0.5 and (32 x 1) / (64 x 2)
// = 0.25 per period. In the dark both divisors are 0, and the result must be 0.
TEST(FlickerAnalyzerStats, WaveformsOfKnownFlicker) {
  struct Case {
    const char* name;
    float low;
    float high;
    float minimum;
    float maximum;
    float mean;
    float percentFlicker;
    float flickerIndex;
  };
  const std::vector<Case> cases = {
      {"constant 2 V", 2, 2, 2, 2, 2, 0, 0},
      {"square 0 V to 2 V", 0, 2, 0, 2, 1, 1, 0.5f},
      {"square 1 V to 3 V", 1, 3, 1, 3, 2, 0.5f, 0.25f},
      {"dark", 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlickerAnalyzerPtr analyzer = Analyzer(8192);
    // 8192 samples are 128 whole periods of 64, so low and high occur equally often and the mean
    // lies midway.
    FillSquare(*analyzer, 8192, 64, c.low, c.high);
    orva::FlickerAnalyzerStats(*analyzer, 8192);
    EXPECT_FLOAT_EQ(analyzer->minimum, c.minimum);
    EXPECT_FLOAT_EQ(analyzer->maximum, c.maximum);
    EXPECT_FLOAT_EQ(analyzer->mean, c.mean);
    EXPECT_FLOAT_EQ(analyzer->percentFlicker, c.percentFlicker);
    EXPECT_FLOAT_EQ(analyzer->flickerIndex, c.flickerIndex);
  }
}

TEST(FlickerAnalyzerStats, OnlyTheFirstSamplesCount) {
  FlickerAnalyzerPtr analyzer = Analyzer(8192);
  FillSquare(*analyzer, analyzer->captureCount, 64, 0, 2);
  // The samples after the first 100 still swing between 0 and 2, so reading past the count would
  // give percent flicker 1.
  std::fill_n(analyzer->sampleBuffer.begin(), 100, 2.0f);
  orva::FlickerAnalyzerStats(*analyzer, 100);
  EXPECT_EQ(analyzer->percentFlicker, 0);
  EXPECT_EQ(analyzer->mean, 2);
}

TEST(FlickerAnalyzerStats, NoSamplesGiveNoFlickerAndNoNaN) {
  FlickerAnalyzerPtr analyzer = Analyzer(8192);
  orva::FlickerAnalyzerStats(*analyzer, 0);
  // An empty sum divided by its count would be NaN, and NaN fails each of these equality checks.
  EXPECT_EQ(analyzer->mean, 0);
  EXPECT_EQ(analyzer->percentFlicker, 0);
  EXPECT_EQ(analyzer->flickerIndex, 0);
}

TEST(FlickerAnalyzerStats, ACountBeyondTheBufferStopsAtItsEnd) {
  // 1000 + 2 x 3 = 1006 rounds up to 1024 entries, far fewer than the count asked for below.
  FlickerAnalyzerPtr analyzer = Analyzer(1000, 81920, 3, 10000);
  std::fill(analyzer->sampleBuffer.begin(), analyzer->sampleBuffer.end(), 1.5f);
  orva::FlickerAnalyzerStats(*analyzer, kMaxCount);
  // 1024 x 1.5 = 1536 is exact in a float, so the mean can be compared exactly.
  EXPECT_EQ(analyzer->mean, 1.5f);
  EXPECT_EQ(analyzer->percentFlicker, 0);
}

TEST(FlickerAnalyzerRun, UnfilteredRunLeavesTheSamplesAndRecordsTheFlag) {
  FlickerAnalyzerPtr analyzer = Analyzer(8192);
  FillSquare(*analyzer, analyzer->captureCount, 64, 0, 2);
  const std::vector<float> before = analyzer->sampleBuffer;
  // Set beforehand so that the check after the run shows the flag was cleared and not merely left
  // at its initial value.
  analyzer->filtered = true;
  orva::FlickerAnalyzerRun(*analyzer, false);
  EXPECT_FALSE(analyzer->filtered);
  EXPECT_EQ(analyzer->sampleBuffer, before);
  EXPECT_FLOAT_EQ(analyzer->percentFlicker, 1);
  EXPECT_FLOAT_EQ(analyzer->flickerIndex, 0.5f);
}

// A steady light stays steady after filtering only when the start-up of the filter, which
// sees the zeroed history, is left out of the analysed samples.
TEST(FlickerAnalyzerRun, FilteredSteadyLightShowsNoFlicker) {
  for (int taps : {1, 2, 51, 100, 101}) {
    SCOPED_TRACE(taps);
    FlickerAnalyzerPtr analyzer = Analyzer(8192, 81920, taps, 10000);
    // The margins are filled as well. Zeros left there would reach the filter as a step in the
    // light and show up as flicker.
    std::fill(analyzer->sampleBuffer.begin(), analyzer->sampleBuffer.end(), 2.0f);
    orva::FlickerAnalyzerRun(*analyzer, true);
    EXPECT_TRUE(analyzer->filtered);
    EXPECT_NEAR(analyzer->percentFlicker, 0, 1e-6);
    // The sums run in 32-bit floats: over 8192 samples the mean drifts by a few parts in
    // 10000, and the flicker index of a steady light by as much.
    EXPECT_NEAR(analyzer->mean, 2.0 * CoefficientSum(*analyzer), 1e-3);
    EXPECT_NEAR(analyzer->flickerIndex, 0, 5e-4);
  }
}

TEST(FlickerAnalyzerRun, FilterRemovesRippleAboveTheCutoff) {
  FlickerAnalyzerPtr analyzer = Analyzer(8192, 81920, 51, 10000);
  for (std::uint32_t i = 0; i < analyzer->captureCount; ++i) {
    const double ripple = 0.2 * std::sin(2 * std::numbers::pi * 25000.0 * i / 81920.0);
    analyzer->sampleBuffer[i] = static_cast<float>(2.0 + ripple);
  }
  orva::FlickerAnalyzerRun(*analyzer, false);
  // The ripple runs from 1.8 to 2.2, so percent flicker is 0.4 / 4.0 = 0.1.
  EXPECT_NEAR(analyzer->percentFlicker, 0.1, 0.002);
  orva::FlickerAnalyzerRun(*analyzer, true);
  EXPECT_LT(analyzer->percentFlicker, 0.001);
}

// The filtered waveform is the filter output from entry taps on: a step placed there shows
// up at the start of the analysed samples.
TEST(FlickerAnalyzerRun, AnalysedSamplesStartAfterTheFilterStartUp) {
  FlickerAnalyzerPtr analyzer = Analyzer(2000, 1000, 1, 100);  // one tap: output = g x input
  for (std::uint32_t i = 0; i < analyzer->captureCount; ++i) {
    analyzer->sampleBuffer[i] = static_cast<float>(i);
  }
  orva::FlickerAnalyzerRun(*analyzer, true);
  const float g = static_cast<float>(analyzer->filter->normalisedCutoff);
  // g is 2 x 100 / 1000 = 0.2. Entry 0 comes from filter output 1 and is 0.2, and entry 1999 comes
  // from output 2000 and is 400. A run that kept the start-up would put 0 in front.
  EXPECT_FLOAT_EQ(analyzer->sampleBuffer[0], 1 * g);
  EXPECT_FLOAT_EQ(analyzer->sampleBuffer[1999], 2000 * g);
  EXPECT_FLOAT_EQ(analyzer->minimum, 1 * g);
  EXPECT_FLOAT_EQ(analyzer->maximum, 2000 * g);
}

// Odd sample counts and filter lengths, with the buffers the analyser made for them.
TEST(FlickerAnalyzerRun, StaysInsideItsBuffersForAnyCountAndLength) {
  for (std::uint32_t sampleCount : {0u, 1u, 3u, 511u, 1023u, 1024u, 2047u, 4097u, 8191u}) {
    for (int taps : {0, 1, 2, 7, 51, 100, 1023}) {
      for (bool roundUp : {true, false}) {
        SCOPED_TRACE(testing::Message() << sampleCount << " samples, " << taps << " taps, "
                                        << (roundUp ? "rounded" : "exact"));
        FlickerAnalyzerPtr analyzer =
            orva::FlickerAnalyzerCreate(sampleCount, 81920, taps, 10000, roundUp);
        // Only 0 samples with 0 taps and exact sizing needs no buffer at all, and creation then
        // returns null.
        if (sampleCount + 2 * taps == 0 && !roundUp) {
          EXPECT_EQ(analyzer, nullptr);
          continue;
        }
        ASSERT_NE(analyzer, nullptr);
        ASSERT_EQ(analyzer->sampleBuffer.size(), analyzer->captureCount);
        std::fill(analyzer->sampleBuffer.begin(), analyzer->sampleBuffer.end(), 1.0f);
        orva::FlickerAnalyzerRun(*analyzer, true);
        // The run analyses sampleCount entries. This second pass covers the whole buffer,
        // including what filtering left beyond them.
        orva::FlickerAnalyzerStats(*analyzer, analyzer->captureCount);
        // Sample count 0 is among the cases, so the run itself meets an empty waveform here.
        EXPECT_FALSE(std::isnan(analyzer->percentFlicker));
        EXPECT_FALSE(std::isnan(analyzer->flickerIndex));
      }
    }
  }
}

}  // namespace
