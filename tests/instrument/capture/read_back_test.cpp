// What a capture brings back into a result: the spectrum, the computed values in their
// fields, the raw counts and the meter's geometry; and what a failed read leaves.
#include <gtest/gtest.h>

#include <cmath>

#include "instrument/device/device_capture.h"
#include "instrument/device/device_measure.h"
#include "instrument/device/device_read_back.h"
#include "tests/instrument/capture/capture_fixture.h"

namespace orva {
namespace {

using namespace testing;

// Checks how the answers of a meter are turned into a result record. Most tests measure a
// simulated lamp or a number pattern through a whole capture and compare the fields; the last two
// call the read-back directly, to control what the device claims or which read is refused. A
// measurement resets the record before it is filled, while a failed read-back must leave it alone.
// Meters opened with a dark frame also deliver computed values, the others just the spectrum and
// raw counts.
class ReadBack : public CaptureDevices {
 protected:
  std::unique_ptr<DeviceContext> openDarkFrameMeter(SimSensorConfig sensor = QuietSensor()) {
    MeterSetup setup;
    setup.darkFrame = true;
    setup.sensor = sensor;
    return openMeter(setup);
  }
  double physical(const ColourResult& r, int wavelength) const {
    const SpectrumRecord& s = *r.mainSpectrum;
    // The wavelength less the start is the index, as points are 1 nm apart: 560 - 380 = 180. The
    // wavelength must lie within the range read, since nothing checks it here.
    return s.values[wavelength - static_cast<int>(s.start)] * s.scale;
  }
};

TEST_F(ReadBack, TheSpectrumComesBackAsTheLightTheMeterWasPutUnder) {
  auto device = openDarkFrameMeter();
  const SimLightSource lamp = SimPlanckianLamp(2856, 40);
  setLight(lamp);
  auto result = ColourResultCreate();
  ASSERT_TRUE(DevMeasureSpectrum(*device, *result, false, 200, 0));

  const SpectrumRecord& s = *result->mainSpectrum;
  EXPECT_EQ(s.count, 401);
  EXPECT_EQ(s.start, 380.0f);
  EXPECT_EQ(s.end, 780.0f);
  EXPECT_EQ(s.step, 0.0f);
  EXPECT_NEAR(s.scale, 40.0, 0.1);
  EXPECT_EQ(result->peakValue, s.scale);
  EXPECT_EQ(result->peakWavelength, 780.0f) << "a 2856 K lamp rises through the visible";
  EXPECT_EQ(result->integrationTime, 200);
  for (int wavelength : {380, 450, 560, 655, 700, 779}) {
    SCOPED_TRACE(wavelength);
    // One percent of the lamp, plus a fixed 0.02 that keeps the bound from becoming too tight at
    // the blue end, where this lamp is weak.
    EXPECT_NEAR(physical(*result, wavelength), lamp.at(wavelength), 0.01 * lamp.at(wavelength) + 0.02);
  }
  EXPECT_EQ(result->pixelCount, 1024);
  EXPECT_EQ(result->firstPixel, 0);
  // The last pixel is an index, included in the range: 1024 pixels run from 0 to 1023.
  EXPECT_EQ(result->lastPixel, 1023);
  EXPECT_GT(result->rawCounts[1023], result->rawCounts[0]) << "the raw counts of the capture";
  EXPECT_EQ(result->spectrumGain, 1.0f) << "the meter's gains";
}

TEST_F(ReadBack, ACaptureReplacesEverythingAnEarlierOneLeftAndCarriesTheMetersFlags) {
  auto device = openDarkFrameMeter();
  // Both flags belong to the device and are copied into each result, so that a record can be read
  // later without its meter.
  device->microsecondExposure = 1;
  device->extendedModel = 1;
  setLight(SimWhiteLed(60));
  ColourResult r;
  // What an earlier evaluation, import or capture left in the record.
  r.pfd = 11;
  r.tm30.rf = 90;
  r.gai = 300;
  r.rawCounts[1023] = 7;
  // Far behind the 401 points of a capture: overwriting the points read would not remove it, only
  // a reset of the whole record does.
  r.mainSpectrum->values[900] = 5;
  r.xGain = 3;
  ASSERT_TRUE(DevMeasureSpectrum(*device, r, false, 50, 0));
  EXPECT_EQ(r.pfd, 0.0f);
  EXPECT_EQ(r.tm30.rf, 0.0f);
  EXPECT_EQ(r.gai, 0.0f);
  EXPECT_EQ(r.mainSpectrum->values[900], 0.0f) << "past the 401 points read";
  EXPECT_NE(r.rawCounts[1023], 7);
  EXPECT_EQ(r.xGain, 1.0f) << "the meter's gains";
  EXPECT_EQ(r.microsecondExposure, 1);
  EXPECT_EQ(r.extendedModel, 1);
  EXPECT_GT(r.cct, 0u) << "the meter's own values of a dark-frame meter";
  EXPECT_EQ(r.peakValue, r.mainSpectrum->scale);
}

TEST_F(ReadBack, EveryComputedValueLandsInItsOwnField) {
  auto device = openDarkFrameMeter();
  meter->withOptics([](SimOptics& optics) { optics.setPatternMode(true); });
  ColourResult r;
  ASSERT_TRUE(DevMeasureSpectrum(*device, r, false, 50, 0));
  // The meter's pattern: each field holds 1000 + its offset.
  EXPECT_EQ(r.yxy[1], 1004.0f);
  // Fields are four bytes apart, so a value read from its neighbour's place would be off by 4.
  EXPECT_EQ(r.yxy[2], 1008.0f);
  EXPECT_EQ(r.yuvPrime[1], 1012.0f);
  EXPECT_EQ(r.yuvPrime[2], 1016.0f);
  EXPECT_EQ(r.cct, 1020u);
  EXPECT_EQ(r.ra, 1024.0f);
  // R1 sits at offset 28 and each further sample 4 bytes on, so ri[14] holds 1028 + 56 = 1084,
  // right before the illuminance at 1088.
  for (int i = 0; i < kRenderingSamples; ++i) EXPECT_EQ(r.ri[i], 1028.0f + 4 * i) << "R" << i + 1;
  EXPECT_EQ(r.illuminance, 1088.0f);
  EXPECT_EQ(r.deltaX, 1096.0f);
  EXPECT_EQ(r.deltaY, 1100.0f);
  EXPECT_EQ(r.deltaUPrime, 1104.0f);
  EXPECT_EQ(r.deltaVPrime, 1108.0f);
  EXPECT_EQ(r.footCandles, 1112.0f);
  EXPECT_EQ(r.purity, 1116.0f);
  EXPECT_EQ(r.dominantWavelength, 1120.0f);
  EXPECT_EQ(r.ppfd, 1132.0f);
  EXPECT_EQ(r.pfdR, 1136.0f);
  EXPECT_EQ(r.pfdG, 1140.0f);
  EXPECT_EQ(r.pfdB, 1144.0f);
  EXPECT_EQ(r.percentFlicker, 1156.0f);
  // The fields the answer does not carry stay as the reset left them.
  EXPECT_EQ(r.yxy[0], 0.0f);
  EXPECT_EQ(r.pfd, 0.0f);
  EXPECT_EQ(r.pfdUv, 0.0f);
  EXPECT_EQ(r.pfdFr, 0.0f);
  EXPECT_EQ(r.flickerIndex, 0.0f);
  EXPECT_EQ(r.duv, 0.0f);
}

TEST_F(ReadBack, WithoutComputedValuesTheirFieldsStayZero) {
  auto device = openMeter();  // no dark frame: the spectrum and raw counts only
  // The pattern would put numbers above 1000 into the computed fields, so a read made by mistake
  // could not pass for zero.
  meter->withOptics([](SimOptics& optics) { optics.setPatternMode(true); });
  ColourResult r;
  // Stale values from before the capture: they must go even though this meter sends nothing to
  // replace them.
  r.cct = 4000;
  r.yxy[1] = 0.3f;
  ASSERT_TRUE(DevMeasureSpectrum(*device, r, false, 50, 0));
  EXPECT_EQ(meter->commandCount(kOpComputed), 0u);
  EXPECT_EQ(r.cct, 0u);
  EXPECT_EQ(r.yxy[1], 0.0f);
  EXPECT_EQ(r.illuminance, 0.0f);
  EXPECT_EQ(r.percentFlicker, 0.0f);
  EXPECT_EQ(r.mainSpectrum->count, 401);
}

TEST_F(ReadBack, AFailedReadLeavesTheResultAsItWas) {
  // Refusing each read in turn matters most for the last one: spectrum and computed values have
  // arrived by then, yet none of it may be in the record.
  for (const std::uint16_t failing : {kOpSpectrum, kOpComputed, kOpRawCounts}) {
    SCOPED_TRACE(failing);
    auto device = openDarkFrameMeter();
    auto result = ColourResultCreate();
    result->cct = 3210;
    result->mainSpectrum->count = 7;
    result->rawCounts[5] = 99;
    refuse(failing);
    // The last argument asks for the computed values as well; without it the second refusal would
    // not be met.
    EXPECT_FALSE(DevReadBack(*device, *result, true));
    EXPECT_EQ(result->cct, 3210u);
    EXPECT_EQ(result->mainSpectrum->count, 7);
    EXPECT_EQ(result->rawCounts[5], 99);
    EXPECT_EQ(result->xGain, 1.0f);
  }
}

TEST_F(ReadBack, ReadsNoFurtherThanTheResultHolds) {
  auto device = openMeter();
  // A record that claims more than any answer may carry.
  device->startWavelength = 300;
  // 300 to 2299 nm at 1 nm steps is 2000 points, which agrees with the count claimed below, so
  // only the size limits can cut it down.
  device->endWavelength = 2299;
  device->spectrumPointCount = 2000;
  device->pixelCount = 3000;
  ColourResult r;
  ASSERT_TRUE(DevReadBack(*device, r, false));
  // Sixteen bytes and then 1024 values of four bytes: the request is capped at 1024 points, not
  // the 2000 claimed.
  EXPECT_EQ(commandsOf(kOpSpectrum).at(0).payloadLength, 16u + 4 * 1024);
  // Four bytes and then 1024 counts of two bytes, for a claim of 3000 pixels.
  EXPECT_EQ(commandsOf(kOpRawCounts).at(0).payloadLength, 4u + 2 * 1024);
  EXPECT_EQ(r.mainSpectrum->count, kSpectrumCapacity);
  EXPECT_EQ(r.mainSpectrum->start, 300.0f);
  // The end follows from the points kept, start + count - 1: 1300 means 1001 points, fewer than
  // the 1024 asked for.
  EXPECT_EQ(r.mainSpectrum->end, 1300.0f) << "where the kept points end";
  // An index beyond the counts held has to be cut along with the pixel count, or a loop up to it
  // would run past the array.
  device->lastPixel = 2999;
  ASSERT_TRUE(DevReadBack(*device, r, false));
  EXPECT_EQ(r.pixelCount, 1024) << "the pixels the record holds";
  EXPECT_EQ(r.lastPixel, 1023);

  // Wavelengths beyond the points the meter sends keep only the points that came.
  device->spectrumPointCount = 10;
  ASSERT_TRUE(DevReadBack(*device, r, false));
  EXPECT_EQ(r.mainSpectrum->count, 10);
  // 300 + 10 - 1 = 309, although the device still claims 2299.
  EXPECT_EQ(r.mainSpectrum->end, 309.0f);

  // A record with no points or an end before its start reads an empty spectrum.
  device->spectrumPointCount = -5;
  device->pixelCount = -1;
  ASSERT_TRUE(DevReadBack(*device, r, false));
  EXPECT_EQ(r.mainSpectrum->count, 0);
  // Negative counts are treated as zero, leaving the four leading bytes. The newest command is
  // taken because the earlier reads are still in the list.
  EXPECT_EQ(commandsOf(kOpRawCounts).back().payloadLength, 4u);
  EXPECT_EQ(r.pixelCount, 0);
  // Held at 0: count - 1 would give -1 for an empty range.
  EXPECT_EQ(r.lastPixel, 0);
}

}  // namespace
}  // namespace orva
