// The flicker driver on channels of made-up counts: volts and dark levels, the automatic
// channel choice, the dark levels behind the shutter, and the analyser it owns.
#include "instrument/device/flicker_driver.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace orva {
namespace {

// Channels that each give one count on every sample, and remember what was asked of them.
struct FakeChannels {
  std::array<std::uint16_t, kFlickerChannels> counts{};
  std::array<bool, kFlickerChannels> failing{};
  // Channels in the order they were read, including reads that then fail, so the log shows what
  // was attempted.
  std::vector<std::uint32_t> sampled;
  std::vector<std::pair<int, int>> requests;
  // The device refuses requests with this value (0 closes the shutter, 1 opens it).
  std::optional<int> refusedValue;

  // Both callbacks capture this object by pointer, so it must stay at its address for as long as
  // the driver may call them.
  void attach(FlickerDriver& driver) {
    driver.read = [this](FlickerDriver&, std::uint32_t channel, std::uint32_t, std::uint32_t count,
                         std::span<std::uint16_t> destination) {
      sampled.push_back(channel);
      if (failing[channel]) return -1;
      std::fill_n(destination.begin(), count, counts[channel]);
      return 0;
    };
    driver.device = [this](FlickerDriver&, int request, int value) {
      requests.emplace_back(request, value);
      // An empty optional compares unequal to any int, so by default no request is refused.
      // Refused requests are still logged above.
      return refusedValue == value ? -1 : 0;
    };
  }
};

std::uint16_t CountOf(double volts) {
  // Rounding to the nearest count keeps the error within half a count, about 0.00004 V, which fits
  // the 1e-4 tolerances of the dark level tests.
  return static_cast<std::uint16_t>(std::lround(volts / kFlickerVoltsPerCount));
}

class Driver : public ::testing::Test {
 protected:
  void SetUp() override {
    channels.attach(driver);
    // A small analyser is put in for all the tests: 1024 + 2 x 11 = 1046 samples, rounded up to a
    // capture of 2048.
    FlickerDriverSetAnalyzer(driver, FlickerAnalyzerCreate(1024, 10000, 11, 1000));
  }
  FlickerDriver driver;
  FakeChannels channels;
};

TEST_F(Driver, SamplesAreVoltsLessTheChannelsDarkLevelAndNeverNegative) {
  std::vector<std::uint16_t> raw(4);
  std::vector<float> volts(4);
  channels.counts[0] = 65535;
  ASSERT_EQ(FlickerDriverSample(driver, 0, 1000, 4, raw, volts), 0);
  EXPECT_NEAR(volts[0], 4.99992, 1e-5);
  EXPECT_EQ(raw[3], 65535);

  channels.counts[1] = CountOf(0.5);
  driver.darkLevels[1] = 0.2f;
  ASSERT_EQ(FlickerDriverSample(driver, 1, 1000, 4, raw, volts), 0);
  EXPECT_NEAR(volts[0], 0.3, 1e-4);
  // 0.5 V less 0.7 V would be -0.2 V; the driver stops at 0 instead.
  driver.darkLevels[1] = 0.7f;
  ASSERT_EQ(FlickerDriverSample(driver, 1, 1000, 4, raw, volts), 0);
  EXPECT_EQ(volts[0], 0.0f) << "below the dark level";
  // With subtraction off the 0.7 V dark level is ignored and the full 0.5 V comes back.
  driver.subtract = false;
  ASSERT_EQ(FlickerDriverSample(driver, 1, 1000, 4, raw, volts), 0);
  EXPECT_NEAR(volts[0], 0.5, 1e-4);
}

TEST_F(Driver, ASampleThatCannotBeTakenIsNotAskedFor) {
  std::vector<std::uint16_t> raw(4);
  std::vector<float> volts(4, 9.0f);
  EXPECT_EQ(FlickerDriverSample(driver, 4, 1000, 4, raw, volts), -1);
  EXPECT_EQ(FlickerDriverSample(driver, -1, 1000, 4, raw, volts), -1);
  // Both buffers hold 4 samples, so a count of 5 has to be refused before the read callback could
  // write past the end.
  EXPECT_EQ(FlickerDriverSample(driver, 0, 1000, 5, raw, volts), -1);
  // Checked before the failing read below, which does reach the callback and is logged.
  EXPECT_TRUE(channels.sampled.empty());
  channels.failing[2] = true;
  EXPECT_EQ(FlickerDriverSample(driver, 2, 1000, 4, raw, volts), -1);
  // The volts still hold the marker 9, so a failed read converts nothing.
  EXPECT_EQ(volts[0], 9.0f);
  // A driver with no read callback attached reports failure instead of calling an empty function.
  FlickerDriver unbound;
  EXPECT_EQ(FlickerDriverSample(unbound, 0, 1000, 4, raw, volts), -1);
}

TEST_F(Driver, TheAutomaticChoice) {
  struct Case {
    const char* name;
    std::array<double, 4> maxima;
    int current;
    int chosen;
    std::size_t sampled;
  };
  const Case cases[] = {
      {"the strongest below 4.5 V", {5.0, 3.2, 0.6, 0}, 0, 1, 4},
      {"all saturated", {5.0, 5.0, 5.0, 5.0}, 0, 3, 4},
      {"all dark", {0, 0, 0, 0}, 1, 3, 4},
      {"current kept", {5.0, 0.4, 2.5, 0.1}, 2, 2, 1},
      {"current too weak", {0.5, 0.9, 0.95, 0.2}, 1, 2, 4},
      {"equal values: the first", {0.8, 0.8, 0.2, 0.1}, 3, 0, 4},
      {"just above 4.5 V is too much", {4.51, 1.5, 0.4, 0.1}, 0, 1, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int k = 0; k < kFlickerChannels; ++k) channels.counts[k] = CountOf(c.maxima[k]);
    // The log would otherwise carry over from the previous row and spoil both the count and the
    // check on the first channel.
    channels.sampled.clear();
    driver.currentChannel = c.current;
    EXPECT_EQ(FlickerDriverSelectChannel(driver), c.chosen);
    EXPECT_EQ(driver.currentChannel, c.chosen);
    EXPECT_EQ(channels.sampled.size(), c.sampled);
    EXPECT_EQ(channels.sampled.front(), static_cast<std::uint32_t>(c.current)) << "the current channel first";
  }
}

// Taken for a dark one, a channel that could not be sampled would hand the waveform to a weaker
// channel: the choice fails instead and keeps the current channel.
TEST_F(Driver, AChannelThatCannotBeSampledFailsTheChoice) {
  channels.counts = {CountOf(5.0), CountOf(4.0), CountOf(2.0), CountOf(1.0)};
  // Channel 0 is the current one, so its failure hits the first read. Channel 1 at 4.0 V is the
  // one that should win, so its failure comes while the others are being compared.
  for (const int failing : {0, 1}) {
    SCOPED_TRACE(failing);
    channels.failing = {};
    channels.failing[static_cast<std::size_t>(failing)] = true;
    driver.currentChannel = 0;
    EXPECT_EQ(FlickerDriverSelectChannel(driver), -1);
    EXPECT_EQ(driver.currentChannel, 0);
  }
  channels.failing = {};
  // With the same counts and no failing read channel 1 is chosen, so the earlier results came from
  // the failures alone.
  EXPECT_EQ(FlickerDriverSelectChannel(driver), 1);
}

TEST_F(Driver, DarkLevelsAreEachChannelsMeanBehindTheClosedShutter) {
  driver.shutter = true;
  channels.counts = {CountOf(0.1), CountOf(0.2), CountOf(0.3), CountOf(0.4)};
  // Old levels far above the new ones show whether they are subtracted during the measurement: 0.1
  // V less 9 V would stop at 0 and give a dark level of 0.
  driver.darkLevels = {9, 9, 9, 9};
  EXPECT_EQ(FlickerDriverMeasureAll(driver), 0);
  for (int k = 0; k < kFlickerChannels; ++k) EXPECT_NEAR(driver.darkLevels[k], 0.1 * (k + 1), 1e-4);
  // The order matters: the request with 0 closes the shutter before the reads, and the one with 1
  // opens it afterwards.
  EXPECT_EQ(channels.requests,
            (std::vector<std::pair<int, int>>{{kFlickerRequestShutter, 0}, {kFlickerRequestShutter, 1}}));
  EXPECT_TRUE(driver.prepared);
  EXPECT_EQ(channels.sampled, (std::vector<std::uint32_t>{0, 1, 2, 3}));
}

TEST_F(Driver, AFailedDarkCaptureKeepsTheChannelsLevelAndLeavesTheDriverUnprepared) {
  driver.shutter = true;
  channels.counts = {CountOf(0.1), CountOf(0.2), CountOf(0.3), CountOf(0.4)};
  // Four different old levels, none equal to a new one, make it visible which entries were
  // replaced.
  driver.darkLevels = {0.05f, 0.06f, 0.07f, 0.08f};
  channels.failing[1] = true;
  EXPECT_EQ(FlickerDriverMeasureAll(driver), -1);
  EXPECT_NEAR(driver.darkLevels[0], 0.1, 1e-4);
  EXPECT_EQ(driver.darkLevels[1], 0.06f) << "not another channel's mean";
  // Channel 2 comes after the failing one and still gets its new level, so one failure does not
  // end the measurement.
  EXPECT_NEAR(driver.darkLevels[2], 0.3, 1e-4);
  EXPECT_FALSE(driver.prepared);
  EXPECT_EQ(channels.requests.back(), (std::pair{kFlickerRequestShutter, 1})) << "the shutter opens again";
}

// Levels taken in the light would be subtracted from every waveform after; a shutter left
// closed would leave the next waveform dark.
TEST_F(Driver, AShutterThatDoesNotMoveLeavesTheLevelsAndTheDriverUnprepared) {
  driver.shutter = true;
  channels.counts = {CountOf(0.1), CountOf(0.2), CountOf(0.3), CountOf(0.4)};
  driver.darkLevels = {0.05f, 0.06f, 0.07f, 0.08f};
  channels.refusedValue = 0;
  EXPECT_EQ(FlickerDriverMeasureAll(driver), -1);
  EXPECT_EQ(driver.darkLevels[0], 0.05f);
  EXPECT_TRUE(channels.sampled.empty()) << "nothing sampled in the light";
  // The opening request is sent even though closing was refused, so the shutter is not left in an
  // unknown position.
  EXPECT_EQ(channels.requests.back(), (std::pair{kFlickerRequestShutter, 1}));
  EXPECT_FALSE(driver.prepared);

  // Now closing works and opening fails. The levels were taken in the dark and are kept, but the
  // call still returns -1 and the driver stays unprepared.
  channels.refusedValue = 1;
  EXPECT_EQ(FlickerDriverMeasureAll(driver), -1);
  EXPECT_NEAR(driver.darkLevels[0], 0.1, 1e-4);
  EXPECT_FALSE(driver.prepared);
}

TEST_F(Driver, WithoutAShutterNothingIsAskedOfTheDevice) {
  EXPECT_EQ(FlickerDriverMeasureAll(driver), 0);
  EXPECT_TRUE(channels.requests.empty());
  // Success alone does not mean prepared: without a shutter the call returns 0 and the flag stays
  // false.
  EXPECT_FALSE(driver.prepared);
}

TEST_F(Driver, TheDriverMakesItsOwnAnalyserWhenItHasNone) {
  driver.analyzer.reset();
  ASSERT_EQ(FlickerDriverMeasureAll(driver), 0);
  ASSERT_NE(driver.analyzer, nullptr);
  EXPECT_EQ(driver.analyzer->sampleCount, kFlickerDriverSamples);
  EXPECT_EQ(driver.analyzer->sampleRate, kFlickerDriverRate);
  // The capture is longer than the sample count because it includes the filter margins and the
  // rounding.
  EXPECT_EQ(driver.analyzer->captureCount, 10240u);
  EXPECT_EQ(driver.analyzer->filter->taps, kFlickerDriverTaps);
}

TEST_F(Driver, OnlyAFreshCaptureIsAnalysedAndOnlyOnce) {
  float percentFlicker = -1, flickerIndex = -1;
  // No capture has been flagged yet, so the analyser's zeroed buffer must not be reported as a
  // measurement.
  EXPECT_FALSE(FlickerDriverAnalyse(driver, percentFlicker, flickerIndex));
  FlickerAnalyzer& analyzer = *driver.analyzer;
  // A 0/2 V square wave, as a capture would have left it.
  for (std::size_t i = 0; i < analyzer.sampleBuffer.size(); ++i)
    analyzer.sampleBuffer[i] = (i / 50) % 2 ? 2.0f : 0.0f;
  driver.captured = true;
  ASSERT_TRUE(FlickerDriverAnalyse(driver, percentFlicker, flickerIndex));
  // A level lasts 50 samples, longer than the 11 taps, so the filtered wave still reaches both
  // levels. Its edges are smoothed, hence the loose limits.
  EXPECT_GT(percentFlicker, 0.9f);
  EXPECT_NEAR(flickerIndex, 0.5, 0.05);
  EXPECT_TRUE(analyzer.filtered);
  percentFlicker = -1;
  // The first analysis used up the capture and filtered its samples in place. Running again would
  // filter them twice, so the call refuses and leaves both outputs alone.
  EXPECT_FALSE(FlickerDriverAnalyse(driver, percentFlicker, flickerIndex));
  EXPECT_EQ(percentFlicker, -1.0f);
}

TEST_F(Driver, PuttingInAnAnalyserOrStartingAfreshDropsTheCapture) {
  driver.captured = true;
  // The new analyser brings its own empty buffers, so a capture flagged for the old one no longer
  // has any samples behind it.
  FlickerDriverSetAnalyzer(driver, FlickerAnalyzerCreate(2048, 10000, 11, 1000));
  EXPECT_FALSE(driver.captured);
  EXPECT_EQ(driver.analyzer->sampleCount, 2048u);
  driver.captured = true;
  EXPECT_EQ(FlickerDriverMeasureAll(driver), 0);
  EXPECT_FALSE(driver.captured) << "the analyser now holds dark samples";
}

}  // namespace
}  // namespace orva
