// The simulated meter's optics on their own: its lights, its sensor with dark level, noise
// and saturation, its shutter and dark calibration, its flicker channels and its answers.
#include "instrument/sim/sim_optics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

#include "instrument/sim/sim_firmware.h"
#include "instrument/usb/byte_order.h"
#include "orva_tables/cie_illuminant_A_5nm.h"
#include "platform/clock.h"

namespace orva {
namespace {

// Both captures take the time first, but their flags sit in different places: auto exposure is the
// third parameter of the basic capture and the second of the extended one, whose sixth asks for a
// dark frame of its own.
constexpr std::uint16_t kBasicCapture = 0x1001;
constexpr std::uint16_t kExtendedCapture = 0x1007;
constexpr std::uint16_t kDarkFast = 0x1002;
constexpr std::uint16_t kShutter = 0x5010;
constexpr std::uint16_t kSpectrum = 0x0003;
constexpr std::uint16_t kComputed = 0x0004;
constexpr std::uint16_t kRawCounts = 0x0006;

SimCommand Command(std::vector<std::uint32_t> parameters) {
  SimCommand command;
  command.parameters = std::move(parameters);
  return command;
}

// The four bytes are the float's bit pattern, low byte first, so they are reinterpreted and not
// converted.
float FloatAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  return std::bit_cast<float>(LoadLe32(bytes, offset));
}

class Optics : public ::testing::Test {
 protected:
  // True from handle means only that the opcode was taken. A refused command also returns true and
  // carries its refusal in reply.status, which the caller has to check.
  SimReply run(std::uint16_t opcode, std::vector<std::uint32_t> parameters = {}) {
    SimReply reply;
    EXPECT_TRUE(optics.handle(opcode, Command(std::move(parameters)), reply)) << opcode;
    return reply;
  }
  // The spectrum of a capture in mW/(m²·nm), from the spectrum answer.
  std::vector<double> spectrum() {
    // Needs a capture first, as the answer is empty before one. The answer holds the peak at byte
    // 8 and, from byte 16, one float per nanometre relative to that peak, so each is multiplied
    // back.
    const SimReply reply = run(kSpectrum);
    std::vector<double> values;
    const float peak = FloatAt(reply.data, 8);
    for (std::size_t offset = 16; offset < reply.data.size(); offset += 4)
      values.push_back(FloatAt(reply.data, offset) * peak);
    return values;
  }
  // The raw answer has four bytes ahead of the counts, then 16 bits for each pixel.
  std::vector<std::uint16_t> counts() {
    const SimReply reply = run(kRawCounts);
    std::vector<std::uint16_t> values;
    for (std::size_t offset = 4; offset < reply.data.size(); offset += 2)
      values.push_back(LoadLe16(reply.data, offset));
    return values;
  }
  // Replaces the whole sensor configuration, not just its noise: whatever the argument leaves at
  // its default goes back to that default.
  void quiet(SimSensorConfig sensor = {}) {
    sensor.noise = 0;
    optics.setSensor(sensor);
  }

  SimOptics optics{1024};
};

TEST(SimLight, EachLightPeaksAtItsGivenValueInTheVisible) {
  for (const SimLightSource& light : {SimPlanckianLamp(2856, 50), SimWhiteLed(50), SimHorticulturalLed(50)}) {
    double largest = 0;
    // Whole nanometres are enough to meet the 1e-9 tolerance, so each light reaches its peak on
    // one of them.
    for (int wavelength = 380; wavelength <= 780; ++wavelength)
      largest = std::max(largest, light.at(wavelength));
    EXPECT_NEAR(largest, 50, 1e-9);
  }
  EXPECT_EQ(SimDarkness().illuminance(), 0.0);
}

TEST(SimLight, The2856KelvinLampHasTheShapeOfIlluminantA) {
  // CIE illuminant A, relative to 100 at 560 nm (CIE 15:2004); the lamp uses the current
  // second radiation constant, which moves its shape by a few tenths of a percent.
  const SimLightSource lamp = SimPlanckianLamp(2856, 100);
  const auto& a = tables::cie_illuminant_A_5nm;
  for (int row = 0; row < a.rows; ++row) {
    const double wavelength = a.key(row);
    // The table reaches beyond the visible range, and only the visible rows are compared.
    if (wavelength < 380 || wavelength > 780) continue;
    EXPECT_NEAR(lamp.at(wavelength) / lamp.at(560) * 100, a.at(row, 0), 0.01 * a.at(row, 0)) << wavelength;
  }
}

TEST(SimLight, AFlatMilliwattGivesThePhotopicSumInLux) {
  SimLightSource flat;
  // One value per nanometre with both ends included, hence the + 1. The values are milliwatts, so
  // the expected lux is 683 x 106.8566 / 1000 = 72.983.
  flat.spectrum.assign(kSimLightLastNm - kSimLightFirstNm + 1, 1.0);
  // 683 lm/W x the sum of the CIE 1931 ȳ at 1 nm, 360-830 nm (106.8566).
  EXPECT_NEAR(flat.illuminance(), 72.983, 0.01);
}

TEST(SimLight, WaveformsSwingAboutOneByTheirDepth) {
  const SimWaveform sine = SimMainsModulation(50, 0.4);
  // Lamps on 50 Hz mains brighten twice per cycle, so the light swings at 100 Hz with a period of
  // 10 ms. A quarter period, 2.5 ms, gives 1 + 0.4, and three quarters, 7.5 ms, gives 1 - 0.4.
  EXPECT_EQ(sine.frequency, 100);
  EXPECT_NEAR(sine.level(0.0025), 1.4, 1e-12);
  EXPECT_NEAR(sine.level(0.0075), 0.6, 1e-12);
  EXPECT_EQ(sine.percentFlicker(), 0.4);
  const SimWaveform square = SimSquareModulation(100, 1.0);
  // At 100 Hz, 1 ms falls in the high half of the period and 6 ms in the low half. Full depth
  // takes the level from 2 down to 0, so the mean stays 1.
  EXPECT_EQ(square.level(0.001), 2.0);
  EXPECT_EQ(square.level(0.006), 0.0);
  EXPECT_EQ(SimWaveform{}.level(0.3), 1.0);
  EXPECT_EQ(SimWaveform{}.percentFlicker(), 0.0);
  EXPECT_EQ(SimMainsModulation(60, 3).depth, 1.0) << "depth is held within 0 and 1";
}

TEST_F(Optics, ACaptureMeasuresTheLightWithinAFractionOfACount) {
  quiet();
  const SimLightSource led = SimWhiteLed(30);
  optics.setLight(led);
  run(kBasicCapture, {150, 0, 0});
  const std::vector<double> values = spectrum();
  // 380 to 780 nm with both ends is 401 values, so the index of a wavelength is the wavelength
  // less 380.
  ASSERT_EQ(values.size(), 401u);
  for (int wavelength = 380; wavelength <= 780; wavelength += 20)
    EXPECT_NEAR(values[wavelength - 380], led.at(wavelength), 0.005 * led.at(wavelength) + 0.005)
        << wavelength;
  // The spectrum answer also reports the integration time, at byte 4.
  EXPECT_EQ(LoadLe32(run(kSpectrum).data, 4), 150u);
  EXPECT_EQ(optics.lastIntegrationTime(), 150u);
}

TEST_F(Optics, CountsSitOnTheDarkLevelWithSeededNoiseAndSaturate) {
  optics.setLight(SimDarkness());
  run(kBasicCapture, {100, 0, 0});
  const std::vector<std::uint16_t> dark = counts();
  ASSERT_EQ(dark.size(), 1024u);
  // Averaging 1024 pixels nearly cancels the noise, which leaves the dark level of 1000.
  const double mean = std::accumulate(dark.begin(), dark.end(), 0.0) / dark.size();
  EXPECT_NEAR(mean, 1000, 3);

  // The twin repeats what the fixture's optics did: default sensor, darkness, then one capture.
  // The noise depends on the seed, so an equal history is what makes pixel 77 equal.
  SimOptics twin(1024);
  twin.setLight(SimDarkness());
  SimReply reply;
  twin.handle(kBasicCapture, Command({100, 0, 0}), reply);
  twin.handle(kRawCounts, Command({}), reply);
  EXPECT_EQ(LoadLe16(reply.data, 4 + 2 * 77), dark[77]) << "the same seed gives the same counts";

  SimSensorConfig reseeded;
  reseeded.seed = 2;
  twin.setSensor(reseeded);
  twin.handle(kBasicCapture, Command({100, 0, 0}), reply);
  twin.handle(kRawCounts, Command({}), reply);
  int differing = 0;
  for (std::size_t p = 0; p < 1024; ++p) differing += LoadLe16(reply.data, 4 + 2 * p) != dark[p];
  // Two different noise draws can still agree on some pixels by chance, so a few equal counts
  // among the 1024 are allowed.
  EXPECT_GT(differing, 900);

  optics.setLight(SimPlanckianLamp(2856, 500));
  run(kBasicCapture, {60000, 0, 0});
  // Far more light than the pixel can hold must stop at the largest 16-bit count and not wrap
  // round to a small one.
  EXPECT_EQ(counts()[900], 65535);
}

TEST_F(Optics, MicrosecondMetersIntegrateAThousandthAsLong) {
  SimSensorConfig sensor;
  sensor.noise = 0;
  optics.setSensor(sensor);
  optics.setLight(SimPlanckianLamp(2856, 50));
  run(kBasicCapture, {40, 0, 0});
  const std::uint16_t milliseconds = counts()[600];
  sensor.microseconds = true;
  optics.setSensor(sensor);
  // 40000 microseconds are the same exposure as the 40 milliseconds above, so the same pixel may
  // differ by one count of rounding.
  run(kExtendedCapture, {40000, 0, 1, 0, 0, 0, 0, 0, 0});
  EXPECT_NEAR(counts()[600], milliseconds, 1);
}

TEST_F(Optics, AutoExposureFillsTheBrightestPixelToAboutSixtyPercent) {
  quiet();
  optics.setLight(SimHorticulturalLed(100));
  run(kExtendedCapture, {5, 1, 1, 0, 0, 0, 0, 0, 0});
  const std::vector<std::uint16_t> c = counts();
  // The sixty percent is taken of the range above the dark level: 65535 - 1000 = 64535, so the
  // target is 1000 + 38721 = 39721 counts.
  EXPECT_NEAR(*std::max_element(c.begin(), c.end()), 1000 + 0.6 * 64535, 400);
  EXPECT_NE(optics.lastIntegrationTime(), 5u);

  optics.setLight(SimDarkness());
  run(kBasicCapture, {5, 0, 1});
  // No exposure lifts darkness to the target, so the search has to end at the longest integration
  // time the sensor allows.
  EXPECT_EQ(optics.lastIntegrationTime(), SimSensorConfig{}.longestIntegration);
}

TEST_F(Optics, ACaptureWithoutATimeIsRefused) {
  EXPECT_EQ(run(kBasicCapture, {0, 0, 0}).status, kSimStatusBadParameter);
  // 0x10000 is one more than 16 bits hold; it must be refused, not cut down to 0.
  EXPECT_EQ(run(kBasicCapture, {0x10000, 0, 0}).status, kSimStatusBadParameter) << "16 bits of time";
  // With auto exposure on, a time of zero is accepted, since the meter finds the time itself.
  EXPECT_EQ(run(kBasicCapture, {0, 0, 1}).status, kSimStatusOk);
}

TEST_F(Optics, TheShutterBlocksTheLightOnlyWhereThereIsOne) {
  SimSensorConfig sensor;
  sensor.noise = 0;
  optics.setLight(SimPlanckianLamp(2856, 50));
  optics.setSensor(sensor);
  // Parameter 0 closes the shutter and 1 opens it. A sensor without one still takes the command,
  // but its state does not change.
  run(kShutter, {0});
  EXPECT_FALSE(optics.shutterClosed()) << "no shutter fitted";

  sensor.builtInShutter = true;
  optics.setSensor(sensor);
  run(kShutter, {0});
  EXPECT_TRUE(optics.shutterClosed());
  run(kBasicCapture, {100, 0, 0});
  const std::vector<double> blocked = spectrum();
  EXPECT_LT(*std::max_element(blocked.begin(), blocked.end()), 0.01);
  // The flicker channels have their own configuration, left at its default here, so quieting the
  // sensor does not quiet them and 15 counts are allowed around the count for no light.
  EXPECT_NEAR(optics.flickerCount(0, 1000, 5), SimFlickerCount(SimFlickerConfig{}, 0, 0, 0), 15)
      << "dark and noise";
  run(kShutter, {1});
  EXPECT_FALSE(optics.shutterClosed());
}

TEST_F(Optics, DarkCalibrationStoresWhatTheSensorSees) {
  SimSensorConfig sensor;
  sensor.noise = 0;
  // The sensor's real dark level now lies 250 counts from the stored one until a dark calibration
  // is run.
  sensor.darkDrift = 250;
  sensor.builtInShutter = true;
  optics.setSensor(sensor);
  const SimLightSource lamp = SimPlanckianLamp(2856, 50);
  optics.setLight(lamp);

  // Behind the shutter: the drifted dark level, so the light comes out right.
  run(kShutter, {0});
  // The order matters: the dark level is stored while the shutter is closed, and the shutter must
  // be open again before the capture. Index 180 of the spectrum is 560 nm.
  run(kDarkFast, {1});
  run(kShutter, {1});
  run(kBasicCapture, {100, 0, 0});
  EXPECT_NEAR(spectrum()[180], lamp.at(560), 0.002 * lamp.at(560));

  // With the light on: the light is taken for dark and nearly all of it is lost.
  run(kDarkFast, {1});
  // The second calibration replaced the good dark level with counts that include the lamp, so
  // subtracting it removes the lamp as well.
  run(kBasicCapture, {100, 0, 0});
  EXPECT_LT(spectrum()[180], 0.01 * lamp.at(560));
}

TEST_F(Optics, TheExtendedCaptureCanTakeItsOwnDarkFrameBehindTheShutter) {
  SimSensorConfig sensor;
  sensor.noise = 0;
  sensor.darkDrift = 400;
  sensor.builtInShutter = true;
  optics.setSensor(sensor);
  const SimLightSource lamp = SimPlanckianLamp(2856, 50);
  optics.setLight(lamp);
  run(kExtendedCapture, {100, 0, 1, 0, 0, 0, 0, 0, 0});
  // The 400 counts of drift are not subtracted and pass for light, which lifts the reading at 560
  // nm by more than 3%.
  EXPECT_GT(spectrum()[180], 1.03 * lamp.at(560)) << "the stored dark level is out of date";
  // The sixth parameter makes the capture close the shutter, take a dark frame and open it again.
  // That frame contains the drift, so the drift cancels.
  run(kExtendedCapture, {100, 0, 1, 0, 0, 1, 0, 0, 0});
  EXPECT_NEAR(spectrum()[180], lamp.at(560), 0.002 * lamp.at(560));
  EXPECT_FALSE(optics.shutterClosed());
}

TEST_F(Optics, SuccessiveCapturesStepThroughTheLightsLevels) {
  quiet();
  SimLightSource lamp = SimPlanckianLamp(2856, 20);
  // Each capture multiplies the lamp by the next level: 20 x 1 = 20, then 20 x 3 = 60, and the
  // last level holds for later captures.
  lamp.captureLevels = {1, 3};
  optics.setLight(lamp);
  std::vector<float> peaks;
  for (int k = 0; k < 3; ++k) {
    run(kBasicCapture, {100, 0, 0});
    peaks.push_back(FloatAt(run(kSpectrum).data, 8));
  }
  EXPECT_NEAR(peaks[0], 20, 0.02);
  EXPECT_NEAR(peaks[1], 60, 0.05);
  EXPECT_NEAR(peaks[2], 60, 0.05) << "the last level stays";
  // Power-up goes back to the first level but keeps the light that was set, so no new setLight is
  // needed.
  optics.powerUp();
  run(kBasicCapture, {100, 0, 0});
  EXPECT_NEAR(FloatAt(run(kSpectrum).data, 8), 20, 0.02) << "power-up starts again";
}

TEST_F(Optics, NothingCapturedAnswersZeros) {
  EXPECT_TRUE(run(kSpectrum).data.empty());
  EXPECT_TRUE(run(kRawCounts).data.empty());
  EXPECT_TRUE(run(kComputed).data.empty());
  optics.setPatternMode(true);
  // Pattern mode answers with a block of full size even though nothing was captured.
  EXPECT_EQ(run(kComputed).data.size(), kSimComputedValuesSize);
}

TEST_F(Optics, FlickerChannelsScaleTheLightByTheirGains) {
  SimFlickerConfig flicker;
  flicker.noise = 0;
  // With dark voltage and noise at zero, a count is just light x gain x counts per volt.
  flicker.darkVolts = {0, 0, 0, 0};
  optics.setFlicker(flicker);
  SimLightSource lamp = SimPlanckianLamp(2856, 50);
  const double lux = lamp.illuminance();
  lamp.waveform = SimMainsModulation(50, 0.5);
  optics.setLight(lamp);
  std::uint16_t lowest = 65535, highest = 0;
  // At 100000 samples per second, 1000 samples last 10 ms, exactly one period of the 100 Hz light.
  // Sample 250 meets the crest of 1.5 and sample 750 the trough of 0.5.
  for (std::uint32_t i = 0; i < 1000; ++i) {
    const std::uint16_t count = optics.flickerCount(3, 100000, i);
    lowest = std::min(lowest, count);
    highest = std::max(highest, count);
  }
  // The 16-bit range of 65536 steps spans 5 volts.
  const double countsPerVolt = 65536 / 5.0;
  EXPECT_NEAR(highest, 1.5 * lux * flicker.gains[3] * countsPerVolt, 2);
  EXPECT_NEAR(lowest, 0.5 * lux * flicker.gains[3] * countsPerVolt, 2);
  EXPECT_EQ(optics.flickerCount(0, 100000, 250), 65535) << "the most sensitive channel saturates";
}

TEST(SimFirmwareOptics, SamplesAndFramesFollowTheLightOnceOneIsSet) {
  platform::ManualClock clock;
  SimMeterConfig config;
  config.pixelCount = 16;
  SimFirmware firmware(config, clock);
  const auto start = *firmware.lookup(0x6000);
  const auto read = *firmware.lookup(0x6001);
  // Starts sampling, then reads back four bytes and returns the first 16-bit sample. It is called
  // before and after a light is set to show the change of source.
  const auto sampleOne = [&] {
    SimCommand begin = Command({1000, 4, 2});
    EXPECT_EQ(firmware.handle(start, begin).status, kSimStatusOk);
    return LoadLe16(firmware.handle(read, Command({4})).data, 0);
  };
  // Until a light is set, the firmware answers with a fixed level and leaves the optics out.
  EXPECT_EQ(sampleOne(), SimSteadyLight::kFlickerLevel);
  SimFlickerConfig quiet;
  quiet.noise = 0;
  firmware.optics().setFlicker(quiet);
  firmware.optics().setLight(SimDarkness());
  // The third start parameter picked channel 2, so the sample must equal that channel's count for
  // no light.
  EXPECT_EQ(sampleOne(), SimFlickerCount(quiet, 2, 0, 0));

  // Burst frames: the lamp's counts on the dark level, growing with the integration time.
  SimSensorConfig sensor;
  sensor.noise = 0;
  firmware.optics().setSensor(sensor);
  firmware.optics().setLight(SimPlanckianLamp(2856, 50));
  // Two frames of 16 pixels at two bytes each make 64 bytes. Frame 1 begins after 16 pixels, so
  // its pixel 10 is at byte 2 x 26 = 52.
  const auto burst = [&](std::uint32_t time) {
    EXPECT_EQ(firmware.handle(*firmware.lookup(0x6020), Command({time, 2})).status, kSimStatusOk);
    const SimReply frames = firmware.handle(*firmware.lookup(0x6021), Command({2}));
    EXPECT_EQ(frames.data.size(), 2u * 2 * 16);
    return LoadLe16(frames.data, 2 * (16 + 10));  // frame 1, pixel 10
  };
  const std::uint16_t short_ = burst(10), long_ = burst(20);
  // The lamp must add more than 100 counts for the next check to mean anything: if the time had no
  // effect, the result would then miss by more than the 60 allowed.
  EXPECT_GT(short_, 1100);
  EXPECT_NEAR(long_ - 1000, 2 * (short_ - 1000), 60) << "the dark level plus twice the light";
}

}  // namespace
}  // namespace orva
