// Flicker measured through a simulated meter: its dark levels behind the shutter, the channel
// choice, the capture into the analyser, and the modulation of the light measured back.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numbers>

#include "instrument/device/device_flicker.h"
#include "instrument/device/flicker_driver.h"
#include "tests/instrument/capture/capture_fixture.h"

namespace orva {
namespace {

using namespace testing;
using namespace std::chrono_literals;

// Measures flicker on a simulated meter whose light has a known waveform, then compares the
// analysed modulation with what was put in. A measurement passes through up to three kinds of
// capture: dark levels of the four channels behind a closed shutter, short captures to choose a
// channel, and the full capture that fills the analyser. The tests tell these apart by the
// parameters of the flicker start commands. The driver keeps its dark levels, chosen channel and
// analyser between calls, so several tests measure twice on the same device to see what is reused.
class FlickerMeasure : public CaptureDevices {
 protected:
  std::unique_ptr<DeviceContext> openFlickerMeter(bool shutter = true) {
    MeterSetup setup;
    setup.model = "TZ840B SUPREME";
    setup.builtInShutter = shutter;
    return openMeter(setup);
  }
  // A lamp bright enough to put channel 2 at `volts` (its gain is 1.25 mV per lux).
  SimLightSource lampForChannel2(double volts, SimWaveform waveform) {
    SimLightSource light = SimPlanckianLamp(2856, 50);
    // Volts over gain give the lux wanted: 1.8 V / 0.00125 = 1440 lux. Dividing by the lamp's
    // present illuminance gives the factor for its spectrum, so the starting brightness of 50
    // drops out.
    const double scale = volts / 0.00125 / light.illuminance();
    for (double& value : light.spectrum) value *= scale;
    light.waveform = waveform;
    return light;
  }
  std::vector<std::uint32_t> sampledChannels() const {
    std::vector<std::uint32_t> channels;
    // A flicker start carries the sample rate in parameter 0, the number of samples in 1 and the
    // channel in 2. Order is kept, so the list shows the sequence in which channels were sampled.
    for (const auto& start : commandsOf(kOpFlickerStart)) channels.push_back(start.parameters.at(2));
    return channels;
  }
};

TEST_F(FlickerMeasure, AMainsModulationOfKnownDepthIsMeasuredBack) {
  struct Analyser {
    const char* name;
    std::uint32_t samples;
    std::uint32_t rate;
    int taps;
    double cutoff;
  };
  // The two differ in time span as well as filter: 8192 samples last 0.1 s at 81920 Hz and 0.4 s
  // at 20480 Hz. The modulation must come out the same from both.
  const Analyser analysers[] = {{"the driver's own", 8192, 81920, 51, 10000},
                                {"the view's at 20480 Hz", 8192, 20480, 100, 1000}};
  for (const Analyser& a : analysers) {
    for (const double depth : {0.0, 0.05, 0.3, 0.8, 1.0}) {
      SCOPED_TRACE(::testing::Message() << a.name << ", depth " << depth);
      auto device = openFlickerMeter();
      // 1.8 V is the mean level. At depth 1 the signal swings between 0 and about 3.6 V, so the
      // channel has to take twice the mean without clipping.
      setLight(lampForChannel2(1.8, SimMainsModulation(50, depth)));
      ASSERT_TRUE(
          DevMeasureFlicker(*device, true, 0, FlickerAnalyzerCreate(a.samples, a.rate, a.taps, a.cutoff)));
      float percentFlicker = -1, flickerIndex = -1;
      ASSERT_TRUE(FlickerDriverAnalyse(device->flickerDriver, percentFlicker, flickerIndex));
      // Percent flicker is a fraction here: depth 0.3 is expected as 0.3, not as 30.
      EXPECT_NEAR(percentFlicker, depth, 0.01);
      // A sinusoid's flicker index is its depth over pi.
      EXPECT_NEAR(flickerIndex, depth / std::numbers::pi, 0.01);
      EXPECT_EQ(sampledChannels().back(), 2u);
      EXPECT_EQ(commandsOf(kOpFlickerStart).back().parameters.at(0), a.rate);
    }
  }
}

TEST_F(FlickerMeasure, ASquareWaveBetweenDarkAndTwiceItsMeanFlickersFully) {
  auto device = openFlickerMeter();
  setLight(lampForChannel2(1.0, SimSquareModulation(100, 1.0)));
  ASSERT_TRUE(DevMeasureFlicker(*device, false, 2));
  // The captured waveform itself, before any filter: 0 V and 2 V in equal halves.
  FlickerAnalyzer& analyzer = *device->flickerDriver.analyzer;
  // Computes the statistics straight from the captured samples. Going through the driver's
  // analysis would filter first and round off the edges of the square wave.
  FlickerAnalyzerStats(analyzer, analyzer.sampleCount);
  EXPECT_NEAR(analyzer.minimum, 0.0, 0.001);
  EXPECT_NEAR(analyzer.maximum, 2.0, 0.002);
  EXPECT_NEAR(analyzer.mean, 1.0, 0.01);
  // (2 - 0) / (2 + 0) = 1, full modulation.
  EXPECT_NEAR(analyzer.percentFlicker, 1.0, 0.002);
  // The index is the area above the mean over the whole area: 1 V for half the period against a
  // mean of 1 V for all of it, hence 0.5.
  EXPECT_NEAR(analyzer.flickerIndex, 0.5, 0.01);
}

TEST_F(FlickerMeasure, TheFirstMeasurementTakesTheDarkLevelsBehindTheClosedShutterOnce) {
  auto device = openFlickerMeter();
  setLight(lampForChannel2(1.8, SimMainsModulation(50, 0.2)));
  const auto before = clock.elapsed();
  ASSERT_TRUE(DevMeasureFlicker(*device, true, 0));
  EXPECT_GE(clock.elapsed() - before, 600ms) << "the shutter settles after closing and after opening";

  const auto commands = meter->commands();
  ASSERT_FALSE(commands.empty());
  EXPECT_EQ(commands.front().opcode, kOpShutter);
  EXPECT_EQ(commands.front().parameters.at(0), 0u);
  const auto shutter = commandsOf(kOpShutter);
  ASSERT_EQ(shutter.size(), 2u);
  EXPECT_EQ(shutter[1].parameters.at(0), 1u);
  const auto channels = sampledChannels();
  // The first four starts are the dark captures. Those for the channel choice and the measurement
  // follow, so the list is longer and only its beginning is compared.
  ASSERT_GE(channels.size(), 4u);
  EXPECT_EQ(std::vector<std::uint32_t>(channels.begin(), channels.begin() + 4),
            (std::vector<std::uint32_t>{0, 1, 2, 3}));
  EXPECT_EQ(commandsOf(kOpFlickerStart).front().parameters.at(1), 10240u)
      << "a whole capture of the driver's analyser";

  // The light was on: only the closed shutter gives the channels' own dark levels.
  const SimFlickerConfig channelsOfMeter;
  for (int c = 0; c < kFlickerChannels; ++c)
    EXPECT_NEAR(device->flickerDriver.darkLevels[c], channelsOfMeter.darkVolts[c], 0.001) << "channel " << c;
  EXPECT_TRUE(device->flickerDriver.prepared);

  // Forgets the first measurement's traffic, so that the count below covers the second call alone.
  meter->clearCommands();
  ASSERT_TRUE(DevMeasureFlicker(*device, true, 0));
  EXPECT_EQ(meter->commandCount(kOpShutter), 0u) << "prepared once";
}

TEST_F(FlickerMeasure, DarkLevelsTakenAfterADarkCalibrationCloseTheShutterToo) {
  auto device = openFlickerMeter();
  // A steady 3 V on channel 2 makes an open shutter obvious: the level stored for that channel
  // would then be near 3 V instead of its dark voltage.
  setLight(lampForChannel2(3.0, SimMainsModulation(50, 0)));
  EXPECT_EQ(FlickerDriverMeasureAll(device->flickerDriver), 0);
  const auto shutter = commandsOf(kOpShutter);
  ASSERT_EQ(shutter.size(), 2u);
  EXPECT_EQ(shutter[0].parameters.at(0), 0u);
  EXPECT_EQ(shutter[1].parameters.at(0), 1u);
  EXPECT_NEAR(device->flickerDriver.darkLevels[2], SimFlickerConfig{}.darkVolts[2], 0.001);
  // Starts as true so that the check below passes only if the optics really report an open
  // shutter.
  bool closed = true;
  meter->withOptics([&](SimOptics& optics) { closed = optics.shutterClosed(); });
  EXPECT_FALSE(closed) << "open again for measuring";
}

TEST_F(FlickerMeasure, AMeterWithoutAShutterIsNotPreparedAndItsShutterNeverSent) {
  auto device = openFlickerMeter(false);
  setLight(lampForChannel2(1.8, SimMainsModulation(50, 0.2)));
  ASSERT_TRUE(DevMeasureFlicker(*device, true, 0));
  EXPECT_EQ(meter->commandCount(kOpShutter), 0u);
  // With no way to shut out the light, no dark level is taken and the stored one stays zero, which
  // subtracts nothing.
  EXPECT_EQ(device->flickerDriver.darkLevels[0], 0.0f);
}

TEST_F(FlickerMeasure, TheStrongestUnsaturatedChannelIsChosenAndThenKept) {
  // Without a shutter there are no dark captures, so the start list holds just the choice and the
  // measurement.
  auto device = openFlickerMeter(false);
  setLight(lampForChannel2(1.8, SimMainsModulation(50, 0)));
  ASSERT_TRUE(DevMeasureFlicker(*device, true, 0));
  // Channels 0 and 1 saturate; 2 sits at 1.8 V and 3 at 0.45 V.
  EXPECT_EQ(sampledChannels(), (std::vector<std::uint32_t>{0, 1, 2, 3, 2}));
  EXPECT_EQ(commandsOf(kOpFlickerStart).at(0).parameters.at(1), kFlickerChoiceSamples);
  EXPECT_EQ(device->flickerDriver.currentChannel, 2);

  meter->clearCommands();
  ASSERT_TRUE(DevMeasureFlicker(*device, true, 0));
  // No new scan over the four channels: both starts go to the channel kept from the first call.
  EXPECT_EQ(sampledChannels(), (std::vector<std::uint32_t>{2, 2}));
}

TEST_F(FlickerMeasure, AGivenChannelIsHeldToTheFourThereAre) {
  auto device = openFlickerMeter(false);
  // With the choice switched off the given channel is clamped to 0..3: 7 becomes 3, -1 becomes 0,
  // and 1 passes as it is. One start per call shows that no choosing captures are made.
  for (const auto& [given, sent] : {std::pair{7, 3u}, std::pair{-1, 0u}, std::pair{1, 1u}}) {
    meter->clearCommands();
    ASSERT_TRUE(DevMeasureFlicker(*device, false, given));
    EXPECT_EQ(sampledChannels(), (std::vector<std::uint32_t>{sent}));
  }
}

TEST_F(FlickerMeasure, AGivenAnalyserReplacesTheOneInUse) {
  auto device = openFlickerMeter(false);
  ASSERT_TRUE(DevMeasureFlicker(*device, false, 1));
  EXPECT_EQ(device->flickerDriver.analyzer->sampleRate, kFlickerDriverRate);
  ASSERT_TRUE(DevMeasureFlicker(*device, false, 1, FlickerAnalyzerCreate(4000, 20000, 100, 1000)));
  EXPECT_EQ(device->flickerDriver.analyzer->sampleRate, 20000u);
  const auto start = commandsOf(kOpFlickerStart).back().parameters;
  EXPECT_EQ(start.at(0), 20000u);
  // The meter is asked for more samples than the 4000 the analyser was created with, just as 10240
  // are asked for the driver's own.
  EXPECT_EQ(start.at(1), 6144u);
}

TEST_F(FlickerMeasure, AFailedCaptureGivesNoValuesToFile) {
  auto device = openFlickerMeter(false);
  setLight(lampForChannel2(1.8, SimMainsModulation(50, 0.3)));
  ASSERT_TRUE(DevMeasureFlicker(*device, false, 2));
  float percentFlicker = -1, flickerIndex = -1;
  ASSERT_TRUE(FlickerDriverAnalyse(device->flickerDriver, percentFlicker, flickerIndex));
  EXPECT_NEAR(percentFlicker, 0.3, 0.01);

  // The next capture fails: the analyser still holds the last waveform, which must not be
  // filed again as if it were new.
  refuse(kOpFlickerRead);
  EXPECT_FALSE(DevMeasureFlicker(*device, false, 2));
  // Set back to -1, a value no analysis yields, so the checks below show that a refused analysis
  // leaves both outputs untouched.
  percentFlicker = flickerIndex = -1;
  EXPECT_FALSE(FlickerDriverAnalyse(device->flickerDriver, percentFlicker, flickerIndex));
  EXPECT_EQ(percentFlicker, -1.0f);
  EXPECT_EQ(flickerIndex, -1.0f);
  EXPECT_EQ(device->busyWord, 0);
}

TEST_F(FlickerMeasure, AGenerationWithoutFlickerSamplingSendsNothing) {
  MeterSetup setup;
  // The shutter is fitted on purpose: taking dark levels would be the first thing sent, so an
  // empty command list shows that the version is checked before that preparation.
  setup.version = 260;
  setup.builtInShutter = true;
  auto device = openMeter(setup);
  EXPECT_FALSE(DevMeasureFlicker(*device, true, 0));
  EXPECT_TRUE(meter->commands().empty());
  EXPECT_FALSE(device->flickerDriver.prepared);
}

// Looks at the meter's busy word while the meter samples.
struct BusyProbe final : SimSignal {
  explicit BusyProbe(const std::atomic<std::uint16_t>& word) : busy(word) {}
  std::uint16_t flickerCount(std::uint32_t, std::uint32_t, std::uint32_t) const override {
    // Anything but exactly 1 counts as a miss, so a word left at 0 and a hold taken twice are both
    // caught.
    if (busy.load() != 1) ++idleSamples;
    return 20000;
  }
  std::uint16_t pixelCount(std::uint32_t, std::uint32_t, std::uint32_t) const override { return 0; }
  // Refers to the device's own word, so the device must still exist whenever the meter takes a
  // sample.
  const std::atomic<std::uint16_t>& busy;
  // Mutable because the sampling function that counts is const.
  mutable std::atomic<int> idleSamples{0};
};

TEST_F(FlickerMeasure, TheBusyWordIsHeldWhileTheMeterSamples) {
  auto device = openFlickerMeter(true);
  auto probe = std::make_shared<BusyProbe>(device->busyWord);
  meter->setSignal(probe);
  // With a shutter and the channel choice on, the dark, choosing and measuring captures all run
  // under the probe in one call.
  ASSERT_TRUE(DevMeasureFlicker(*device, true, 0));
  EXPECT_EQ(probe->idleSamples, 0);
  EXPECT_EQ(device->busyWord, 0);
}

}  // namespace
}  // namespace orva
