// Single, averaged and raw captures: integration-time limits, where the result goes, the
// averaging of several captures, and what a failure leaves.
#include <gtest/gtest.h>

#include "instrument/device/device_busy.h"
#include "instrument/device/device_capture.h"
#include "instrument/device/device_measure.h"
#include "tests/instrument/capture/capture_fixture.h"

namespace orva {
namespace {

using namespace testing;
using Words = std::vector<std::uint32_t>;
using Opcodes = std::vector<std::uint16_t>;

// Drives single, averaged and raw captures on a simulated meter and checks both the commands sent
// and the record filled. A capture is a basic or an extended command, followed by a wait where
// needed and then by the reads, so a refusal at any step must stop the steps after it. Results go
// to the caller's record or, where none is given, to the device's latest one. Averaging adds
// captures up as physical values and divides at the end. A busy word on the device counts the
// calls in progress and must be back at zero after each test's calls.
class Measure : public CaptureDevices {
 protected:
  // The opcodes without the ready polls.
  Opcodes work() const {
    Opcodes result;
    // Polls are dropped because their number depends on how long the simulated meter reports busy.
    // The order of the other commands is kept.
    for (const std::uint16_t op : opcodes())
      if (op != kOpBusyPoll) result.push_back(op);
    return result;
  }
};

TEST_F(Measure, SingleCaptureHoldsShortTimesAt6MillisecondsButNot6Microseconds) {
  struct Case {
    bool microseconds;
    std::uint32_t time;
    std::uint32_t sent;
  };
  // The lower limit depends on the unit: 3 is raised to 6 in milliseconds but sent as 3 in
  // microseconds. At the top, 100000 is cut to 65535, the largest 16-bit value.
  for (const Case c : {Case{false, 3, 6}, Case{true, 3, 3}, Case{false, 6, 6}, Case{false, 0, 6},
                       Case{false, 100000, 65535}}) {
    SCOPED_TRACE(::testing::Message() << "microseconds " << c.microseconds << ", time " << c.time);
    MeterSetup setup;
    setup.microseconds = c.microseconds;
    auto device = openMeter(setup);
    ASSERT_TRUE(DevMeasureSingle(*device, nullptr, true, c.time));
    EXPECT_EQ(commandsOf(kOpBasicCapture).at(0).parameters, (Words{c.sent, 0, 1}));
  }
}

TEST_F(Measure, SingleCaptureWaitsThenReadsEverythingBack) {
  auto device = openMeter();
  device->settings.update([](MeasureSettings& s) {
    s.xGain = 2;
    s.spectrumGain = 0.5f;
    s.correctionMatrix[1][2] = 0.25;
  });
  ASSERT_TRUE(DevMeasureSingle(*device, nullptr, false, 80));
  // Takes the unfiltered list, since the filtered one would hide the very poll that is looked for.
  const Opcodes sent = opcodes();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent[1], kOpBusyPoll) << "the basic capture of a single measurement is waited for";
  EXPECT_EQ(work(), (Opcodes{kOpBasicCapture, kOpSpectrum, kOpComputed, kOpRawCounts}));
  const ColourResult& latest = *device->latestResult;
  EXPECT_EQ(latest.integrationTime, 80);
  EXPECT_EQ(latest.mainSpectrum->count, 401);
  EXPECT_EQ(latest.xGain, 2.0f);
  EXPECT_EQ(latest.spectrumGain, 0.5f);
  // The 3 by 3 matrix is stored flat, row by row: row 1, column 2 lands at 1 * 3 + 2 = 5.
  EXPECT_EQ(latest.correctionMatrix[5], 0.25);
  EXPECT_EQ(device->busyWord, 0);
}

TEST_F(Measure, SingleCaptureIntoTheCallersRecordLeavesTheLatestAlone) {
  auto device = openMeter();
  auto mine = ColourResultCreate();
  ASSERT_TRUE(DevMeasureSingle(*device, mine.get(), false, 80));
  EXPECT_EQ(mine->mainSpectrum->count, 401);
  // Zero points is the state of a record nothing was read into, so the capture went to one place
  // only.
  EXPECT_EQ(device->latestResult->mainSpectrum->count, 0);
}

TEST_F(Measure, AFailedCaptureOrWaitReadsNothingBack) {
  for (const std::uint16_t failing : {kOpBasicCapture, kOpBusyPoll}) {
    SCOPED_TRACE(failing);
    auto device = openMeter();
    // A marker: it survives only if the record is neither reset nor filled when the capture or its
    // wait fails.
    device->latestResult->cct = 5000;
    refuse(failing);
    EXPECT_FALSE(DevMeasureSingle(*device, nullptr, false, 80));
    EXPECT_EQ(meter->commandCount(kOpSpectrum), 0u);
    EXPECT_EQ(device->latestResult->cct, 5000u);
    EXPECT_EQ(device->busyWord, 0);
  }
  auto device = openMeter();
  refuse(kOpExtendedCapture);
  ColourResult r;
  EXPECT_FALSE(DevMeasureSpectrum(*device, r, false, 80, 0));
  // The extended command goes another way than the basic one, so its failure is checked on its
  // own: nothing follows it.
  EXPECT_EQ(work(), (Opcodes{kOpExtendedCapture}));
}

TEST_F(Measure, AveragedPeaksOf100And200GiveTheirMean) {
  MeterSetup setup;
  setup.sensor = QuietSensor();
  auto device = openMeter(setup);
  SimLightSource lamp = SimPlanckianLamp(2856, 100);
  // Each entry scales the light of one capture, so three captures peak near 100 and the fourth
  // near 200.
  lamp.captureLevels = {1, 1, 1, 2};
  setLight(lamp);
  ASSERT_TRUE(DevMeasureAveraged(*device, false, 100, 4));
  EXPECT_EQ(meter->commandCount(kOpExtendedCapture), 4u);
  const ColourResult& r = *device->latestResult;
  // (100 + 100 + 100 + 200) / 4 = 125. The average is normalised again, so its peak moves into the
  // scale.
  EXPECT_NEAR(r.mainSpectrum->scale, 125.0, 0.02);
  EXPECT_EQ(r.peakValue, r.mainSpectrum->scale);
  EXPECT_FLOAT_EQ(r.mainSpectrum->values[400], 1.0f) << "normalised at its peak, 780 nm";
  // The same factor must hold away from the peak: the mean level is (1 + 1 + 1 + 2) / 4 = 1.25
  // times the lamp at 560 nm.
  EXPECT_NEAR(r.mainSpectrum->values[180] * r.mainSpectrum->scale, 1.25 * lamp.at(560), 0.02);
  EXPECT_EQ(device->busyWord, 0);
}

TEST_F(Measure, AveragingStopsAtTheFirstFailedCapture) {
  auto device = openMeter();
  refuse(kOpExtendedCapture, 1);  // the second capture fails
  EXPECT_FALSE(DevMeasureAveraged(*device, false, 100, 4));
  // The refused command is counted as well: one capture that worked, one that failed, and no third
  // or fourth.
  EXPECT_EQ(meter->commandCount(kOpExtendedCapture), 2u);
  EXPECT_EQ(meter->commandCount(kOpSpectrum), 1u) << "nothing is read after the failed capture";
  EXPECT_EQ(device->busyWord, 0);
}

TEST_F(Measure, AveragingHoldsShortTimesAt6OnEveryMeterAndNeedsACount) {
  MeterSetup setup;
  setup.microseconds = true;
  auto device = openMeter(setup);
  ASSERT_TRUE(DevMeasureAveraged(*device, true, 2, 1));
  // Unlike the single capture, averaging raises 2 to 6 even on a meter that counts in
  // microseconds.
  EXPECT_EQ(commandsOf(kOpExtendedCapture).at(0).parameters.at(0), 6u);
  EXPECT_EQ(commandsOf(kOpExtendedCapture).at(0).parameters.at(1), 1u);

  meter->clearCommands();
  EXPECT_FALSE(DevMeasureAveraged(*device, true, 100, 0));
  EXPECT_FALSE(DevMeasureAveraged(*device, true, 100, -3));
  // A count of zero or less is turned down before anything is sent, as there would be no captures
  // to average.
  EXPECT_TRUE(meter->commands().empty());
}

TEST_F(Measure, AveragingUsesTheMetersExposureModeAndGains) {
  auto device = openMeter();
  device->settings.update([](MeasureSettings& s) {
    s.exposureMode = 1;
    s.yGain = 3;
  });
  ASSERT_TRUE(DevMeasureAveraged(*device, false, 40, 2));
  // Parameter 6 carries the exposure mode, which has to be the same in each capture of the
  // average.
  for (const auto& capture : commandsOf(kOpExtendedCapture)) EXPECT_EQ(capture.parameters.at(6), 1u);
  EXPECT_EQ(device->latestResult->yGain, 3.0f);
}

TEST_F(Measure, AccumulatedCapturesDivideIntoTheirAverage) {
  auto device = openMeter();
  device->settings.update([](MeasureSettings& s) { s.zGain = 4; });
  auto first = ColourResultCreate();
  auto second = ColourResultCreate();
  for (auto* r : {first.get(), second.get()}) {
    r->mainSpectrum->count = 3;
    r->mainSpectrum->start = 500;
    r->mainSpectrum->end = 502;
    r->microsecondExposure = 1;
  }
  // Different scales make a plain sum of the normalised values wrong, so the accumulation has to
  // multiply each value by its own scale first.
  first->mainSpectrum->scale = 10;
  second->mainSpectrum->scale = 20;
  first->mainSpectrum->values[0] = 1.0f;
  first->mainSpectrum->values[2] = 0.5f;
  second->mainSpectrum->values[1] = 1.0f;
  second->mainSpectrum->values[2] = 0.25f;
  first->integrationTime = 7;
  second->integrationTime = 8;

  auto sum = ColourResultCreate();
  EXPECT_TRUE(ColourResultAccumulate(device.get(), *sum, *first));
  EXPECT_TRUE(ColourResultAccumulate(device.get(), *sum, *second));
  const SpectrumRecord& s = *sum->mainSpectrum;
  EXPECT_EQ(s.values[0], 10.0f);
  EXPECT_EQ(s.values[1], 20.0f);
  // 0.5 * 10 + 0.25 * 20 = 10. The sum holds physical values, which is why its scale is 1.
  EXPECT_EQ(s.values[2], 10.0f);
  EXPECT_EQ(s.scale, 1.0f);
  EXPECT_EQ(s.count, 3);
  EXPECT_EQ(s.start, 500.0f);
  EXPECT_EQ(s.end, 502.0f);
  EXPECT_EQ(sum->integrationTime, 15);
  EXPECT_EQ(sum->microsecondExposure, 1);
  // The gain comes from the meter's settings, not from the records added.
  EXPECT_EQ(sum->zGain, 4.0f);

  ColourResultDivide(*sum, 2);
  // Halving 10, 20, 10 gives 5, 10, 5. The peak of 10 becomes the scale and the values become 0.5,
  // 1, 0.5.
  EXPECT_EQ(sum->mainSpectrum->scale, 10.0f);
  EXPECT_EQ(sum->mainSpectrum->values[1], 1.0f);
  // 15 / 2 in whole numbers: the remainder is dropped.
  EXPECT_EQ(sum->integrationTime, 7);

  auto withoutMeter = ColourResultCreate();
  withoutMeter->zGain = 0.5f;
  EXPECT_TRUE(ColourResultAccumulate(nullptr, *withoutMeter, *first));
  EXPECT_EQ(withoutMeter->zGain, 0.5f) << "no meter, no gains";
}

TEST_F(Measure, ARawCaptureKeepsTheCountsAndClearsTheMetersOwnValues) {
  auto device = openMeter();
  auto r = ColourResultCreate();
  // Filled with values beforehand, so that each zero checked below must have been written by the
  // raw capture.
  r->cct = 6500;
  r->ra = 95;
  r->ri[14] = 80;
  r->illuminance = 1000;
  r->pfdB = 3;
  r->pfd = 11;
  r->mainSpectrum->count = 401;
  ASSERT_TRUE(DevCaptureRaw(*device, *r, false, 40, 1));
  const Words p = commandsOf(kOpExtendedCapture).at(0).parameters;
  EXPECT_EQ(p.at(6), 1u) << "exposure mode";
  EXPECT_EQ(p.at(7), 1u) << "for host processing";
  EXPECT_EQ(work(), (Opcodes{kOpExtendedCapture, kOpRawCounts}));
  EXPECT_EQ(r->cct, 0u);
  EXPECT_EQ(r->ra, 0.0f);
  EXPECT_EQ(r->ri[14], 0.0f);
  EXPECT_EQ(r->illuminance, 0.0f);
  EXPECT_EQ(r->pfdB, 0.0f);
  EXPECT_EQ(r->pfd, 11.0f) << "not a value the meter computes";
  EXPECT_EQ(r->mainSpectrum->count, 401) << "the spectrum is not read";
  EXPECT_EQ(r->pixelCount, 1024);
  EXPECT_GT(r->rawCounts[500], 900);

  refuse(kOpRawCounts);
  // A marker for the failure: the meter's values are cleared only once the counts have been read,
  // so it must still be there afterwards.
  r->cct = 1;
  EXPECT_FALSE(DevCaptureRaw(*device, *r, false, 40, 1));
  EXPECT_EQ(r->cct, 1u);
}

TEST_F(Measure, ARawCaptureOfTheBasicKindIsWaitedForOnceBeforeItsCountsAreRead) {
  // 258 is left to wait by the raw capture, 259 (no extended capture) by the capture itself.
  for (const std::uint16_t version : {258, 259}) {
    SCOPED_TRACE(version);
    auto device = openMeter({.version = version});
    auto r = ColourResultCreate();
    ASSERT_TRUE(DevCaptureRaw(*device, *r, false, 40, 0));
    // Two busy answers and one ready answer make three polls. A second wait, by the capture and
    // again by its caller, would add a fourth.
    EXPECT_EQ(opcodes(), (Opcodes{kOpBasicCapture, kOpBusyPoll, kOpBusyPoll, kOpBusyPoll, kOpRawCounts}))
        << "the meter reports busy twice after a capture";

    // A meter that stays busy is never read out.
    meter->clearCommands();
    meter->setBusyForever(true);
    // The wait gives up and fails the call instead of polling without end.
    EXPECT_FALSE(DevCaptureRaw(*device, *r, false, 40, 0));
    EXPECT_EQ(meter->commandCount(kOpRawCounts), 0u);
  }
}

TEST_F(Measure, TheBusyWordIsHeldForTheCallAndClearedOnEveryReturn) {
  auto device = openMeter();
  {
    // The guard counts up when made and down when destroyed, so nested guards give 2, then 1, then
    // 0. A plain flag would be cleared by the inner one.
    DeviceBusyGuard held(*device);
    {
      DeviceBusyGuard call(*device);
      EXPECT_EQ(device->busyWord, 2);
    }
    EXPECT_EQ(device->busyWord, 1) << "a call ending inside a hold leaves the meter held";
  }
  EXPECT_EQ(device->busyWord, 0);
  // With no latest record and none passed in, both calls must fail before sending anything and
  // still give back the busy word.
  device->latestResult.reset();
  EXPECT_FALSE(DevMeasureSingle(*device, nullptr, false, 10));
  EXPECT_FALSE(DevMeasureAveraged(*device, false, 10, 2));
  EXPECT_EQ(device->busyWord, 0);
  EXPECT_TRUE(meter->commands().empty()) << "no record to measure into";
}

}  // namespace
}  // namespace orva
