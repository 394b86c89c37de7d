// A simulated meter in synchronous mode under a known light, dark-calibrated and measured
// through the engine's slot calls over the protocol: the spectrum, its peak and its colour
// temperature come back as the light's, at an auto-exposed time fitted to the mains; and what a
// failed capture, a meter pulled out, or a refused setting leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "instrument/colour/colour_result_evaluate.h"
#include "instrument/device/command_table.h"
#include "instrument/device/device_engine.h"
#include "instrument/device/device_settings.h"
#include "instrument/engine/auto_exposure.h"
#include "instrument/sim/sim_calibration_files.h"
#include "tests/instrument/engine_measure/sim_engine_meter.h"

namespace orva {
namespace {

constexpr std::uint32_t kMains = 60;

struct EndToEndCase {
  const char* model;
  bool shutter;
  const char* lightName;
  double peak;  // mW/(m² nm): bright enough for the first search step, short of saturation
};

SimLightSource lightOf(const EndToEndCase& c) {
  return std::string_view(c.lightName) == "Planckian" ? SimPlanckianLamp(2856, c.peak) : SimWhiteLed(c.peak);
}

// Every time the fit to the mains can give, in the meter's unit: the period halved again and
// again, and whole numbers of periods.
std::set<std::uint32_t> mainsFittedTimes(bool microseconds) {
  const float period = 1.0f / static_cast<float>(kMains) * 1000000.0f;
  const double unit = microseconds ? 1 : 1000;
  std::set<std::uint32_t> times;
  float half = period;
  for (int j = 0; j < 20; ++j) times.insert(static_cast<std::uint32_t>(std::trunc(half /= 2.0f) / unit));
  for (int k = 1; k <= 400; ++k)
    times.insert(static_cast<std::uint32_t>(std::trunc(static_cast<float>(k) * period) / unit));
  return times;
}

// The colour temperature of the light itself, evaluated as the meter's result is.
std::uint32_t referenceCct(const SimLightSource& light, const SpectrumRecord& measured, bool full) {
  auto reference = ColourResultCreate();
  SpectrumRecord& spectrum = *reference->mainSpectrum;
  spectrum.count = measured.count;
  spectrum.start = measured.start;
  spectrum.end = measured.end;
  spectrum.scale = 1;
  for (int i = 0; i < spectrum.count; ++i)
    spectrum.values[i] = static_cast<float>(light.at(spectrum.start + i));
  ColourResultNormalisePeak(*reference);
  if (full)
    ColourResultEvaluate(*reference);
  else
    ColourResultEvaluateBasic(*reference);
  return reference->cct;
}

class EngineUnderLight : public testing::SimEngineMeter {
 protected:
  // Dark calibration behind the shutter, or in the dark for a meter without one, then the light.
  void darkCalibrateUnder(const SimLightSource& source, bool shutter) {
    ASSERT_TRUE(DevSetSyncParams(slot, 1, kMains));
    light(shutter ? source : SimDarkness());
    ASSERT_TRUE(DevEngineDarkCalibrate(slot));
    ASSERT_TRUE(engine().darkReady);
    light(source);
  }
};

class EngineEndToEnd : public EngineUnderLight, public ::testing::WithParamInterface<EndToEndCase> {};

TEST_P(EngineEndToEnd, TheMeasuredSpectrumIsTheLight) {
  const EndToEndCase& c = GetParam();
  openModel(c.model, c.shutter);
  const SimLightSource source = lightOf(c);
  darkCalibrateUnder(source, c.shutter);
  ASSERT_TRUE(DevEngineMeasure(slot, true, 0, 1));

  const ColourResult& result = *device->latestResult;
  const SpectrumRecord& spectrum = *result.mainSpectrum;
  ASSERT_EQ(spectrum.start, config.identity.startWavelength);
  ASSERT_EQ(spectrum.count,
            static_cast<int>(config.identity.endWavelength - config.identity.startWavelength + 1));
  float sourcePeak = 0;
  float sourcePeakWavelength = 0;
  for (int i = 0; i < spectrum.count; ++i) {
    const float w = spectrum.start + static_cast<float>(i);
    if (source.at(w) > sourcePeak) {
      sourcePeak = static_cast<float>(source.at(w));
      sourcePeakWavelength = w;
    }
  }
  for (int w = 400; w <= 700; ++w) {
    const int i = w - static_cast<int>(spectrum.start);
    ASSERT_NEAR(spectrum.values[i] * spectrum.scale, source.at(w), 0.005f * sourcePeak) << w << " nm";
  }
  // The microsecond meters' edge fill flattens the last 3 nm, where the lamp has its peak.
  if (engine().engineClass < 4 || sourcePeakWavelength < spectrum.end - 3) {
    EXPECT_NEAR(result.peakWavelength, sourcePeakWavelength, 1.0f);
  }

  const std::uint32_t expectedCct = referenceCct(source, spectrum, device->fullEvaluation != 0);
  if (std::string_view(c.lightName) == "Planckian") {
    EXPECT_NEAR(expectedCct, 2856.0, 0.005 * 2856);
  }
  EXPECT_NEAR(result.cct, expectedCct, 0.005 * expectedCct);

  // Auto-exposure: a time the mains fit gives, whose counts land near the target.
  EXPECT_EQ(result.integrationTime, static_cast<std::int32_t>(engine().integrationTime));
  EXPECT_TRUE(mainsFittedTimes(engine().microsecond).contains(engine().integrationTime))
      << engine().integrationTime;
  const std::uint32_t target =
      engine().exposureMode == 0 ? kAutoExposureTargetFast : kAutoExposureTargetNormal;
  const std::uint16_t peakCounts = *std::max_element(engine().rawFrame.begin(), engine().rawFrame.end());
  EXPECT_GT(peakCounts, 0.6 * target);
  EXPECT_LT(peakCounts, 2.05 * target);
}

// A meter of every class reads a white LED back within 0.5 % of its peak through its own
// calibration set. Served neutral band-gain and remap files instead (the rest of the set kept),
// the same meter is off by more than 3 %: those corrections are at work in the simulated meters.
TEST_F(EngineUnderLight, EveryClassNeedsItsBandGainOrRemapToReadTheLight) {
  struct ClassCase {
    const char* model;
    bool shutter;
    double peak;
  };
  const ClassCase cases[] = {{"TZ840B", false, 30},         {"TZ840C", false, 30}, {"JB310", false, 30},
                             {"TZ840A SUPREME", false, 30}, {"PY310A", false, 1},  {"TZ970G", true, 1}};
  const std::function<void(SimMeterConfig&)> neutralBandAndRemap = [](SimMeterConfig& config) {
    config.files.extra[std::string(kSimMGainFile)] = EncodeBandGains(std::vector{SimBandGainLine{}});
    config.files.extra[std::string(kSimSpdWlsFile)] = EncodeSpdWls({}, 0);
  };
  int name = 0;
  for (const ClassCase& c : cases) {
    for (const bool neutral : {false, true}) {
      SCOPED_TRACE(std::string(c.model) + (neutral ? ", neutral band gain and remap" : ""));
      const testing::EngineMeter m =
          plugModel(c.model, c.shutter, "CLASS" + std::to_string(++name), true,
                    neutral ? neutralBandAndRemap : std::function<void(SimMeterConfig&)>{});
      ASSERT_GE(m.slot, 0);
      slot = m.slot;
      device = m.device;
      meter = m.meter;
      const SimLightSource source = SimWhiteLed(c.peak);
      darkCalibrateUnder(source, c.shutter);
      ASSERT_TRUE(DevEngineMeasure(slot, true, 0, 1));
      const SpectrumRecord& spectrum = *device->latestResult->mainSpectrum;
      double sourcePeak = 0, furthest = 0;
      for (int w = 400; w <= 700; ++w) sourcePeak = std::max(sourcePeak, source.at(w));
      for (int w = 400; w <= 700; ++w) {
        const int i = w - static_cast<int>(spectrum.start);
        furthest =
            std::max(furthest, std::abs(spectrum.values[i] * spectrum.scale - source.at(w)) / sourcePeak);
      }
      if (neutral)
        EXPECT_GT(furthest, 0.03);
      else
        EXPECT_LT(furthest, 0.005);
      bridge->unplug(m.meter->usbSerial());
      DevMgrPoll();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(MetersAndLights, EngineEndToEnd,
                         ::testing::Values(EndToEndCase{"TZ840A", false, "Planckian", 30},
                                           EndToEndCase{"TZ840C", false, "LED", 30},
                                           EndToEndCase{"TZ310A", false, "LED", 30},
                                           EndToEndCase{"PY310A", false, "Planckian", 1},
                                           EndToEndCase{"PY310A", false, "LED", 1},
                                           EndToEndCase{"TZ970G", true, "Planckian", 1},
                                           EndToEndCase{"TZ970G", true, "LED", 1},
                                           EndToEndCase{"TZ840B SUPREME", true, "Planckian", 30},
                                           EndToEndCase{"TZ840B SUPREME", true, "LED", 30}),
                         [](const ::testing::TestParamInfo<EndToEndCase>& info) {
                           std::string name;
                           for (const char c : std::string(info.param.model) + info.param.lightName)
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

class EngineSlotCalls : public EngineEndToEnd {};

TEST_F(EngineSlotCalls, TwoMetersAreCalibratedAndMeasuredFromTheirOwnThreadsAtOnce) {
  const testing::EngineMeter first = plugModel("PY310A", false, "FIRST");
  const testing::EngineMeter second = plugModel("TZ970G", true, "SECOND");
  ASSERT_GE(first.slot, 0);
  ASSERT_GE(second.slot, 0);
  first.light(SimDarkness());
  second.light(SimHorticulturalLed(1));

  std::atomic<int> failures{0};
  const auto work = [&](const testing::EngineMeter& m, const SimLightSource& source) {
    if (!DevSetSyncParams(m.slot, 1, kMains) || !DevEngineDarkCalibrate(m.slot)) ++failures;
    m.light(source);
    for (int round = 0; round < 3; ++round)
      if (!DevEngineMeasure(m.slot, true, 0, 1)) ++failures;
  };
  std::thread a(work, std::cref(first), SimWhiteLed(1));
  std::thread b(work, std::cref(second), SimHorticulturalLed(1));
  a.join();
  b.join();
  EXPECT_EQ(failures, 0);
  EXPECT_NEAR(first.device->latestResult->peakWavelength, 450.0f, 1.0f);
  EXPECT_NEAR(second.device->latestResult->peakWavelength, 660.0f, 1.0f);
  EXPECT_EQ(first.device->busyWord, 0);
  EXPECT_EQ(second.device->busyWord, 0);
}

// Every byte of a result record and of the spectrum buffer it owns.
std::vector<std::uint8_t> recordBytes(const ColourResult& record) {
  std::vector<std::uint8_t> bytes;
  const auto add = [&bytes](const void* data, std::size_t size) {
    const auto* begin = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), begin, begin + size);
  };
  add(&record, sizeof record);
  add(record.mainSpectrum.get(), sizeof(SpectrumRecord));
  return bytes;
}

TEST_F(EngineSlotCalls, AMeterPulledOutMidMeasurementLeavesEveryFieldOfThePreviousResult) {
  openModel("PY310A", false);
  const SimLightSource source = SimWhiteLed(1);
  darkCalibrateUnder(source, false);
  ASSERT_TRUE(DevEngineMeasure(slot, true, 0, 1));
  const std::vector<std::uint8_t> before = recordBytes(*device->latestResult);

  // Pulled out during the search, after some of its captures have been read back.
  light(SimWhiteLed(0.5));
  bridge->addFault({BridgeOp::Write, SimCallFaultKind::Vanish, "USB-ENGINE", 30, 1});
  EXPECT_FALSE(DevEngineMeasure(slot, true, 0, 1));
  EXPECT_TRUE(recordBytes(*device->latestResult) == before);
  EXPECT_FALSE(DevEngineMeasure(slot, false, 10000, 1));
  EXPECT_TRUE(recordBytes(*device->latestResult) == before);
}

TEST_F(EngineSlotCalls, AFailedDarkCaptureLeavesTheMeterNotDarkCalibrated) {
  openModel("PY310A", false);
  ASSERT_TRUE(DevSetSyncParams(slot, 1, kMains));
  light(SimDarkness());
  // The warm-up takes 5 captures; the dark table fails at its third.
  const std::uint16_t capture = CmdLookupOpcode(device->protocolGeneration, kCmdExtendedCapture);
  meter->addStatusFault({SimStatusFaultKind::StatusWord, kSimStatusBadParameter, capture, 7, 1});
  EXPECT_FALSE(DevEngineDarkCalibrate(slot));
  EXPECT_FALSE(engine().darkReady);
  EXPECT_EQ(engine().darkTableB.count, 0u);
  EXPECT_FALSE(DevEngineMeasure(slot, false, 10000, 1));

  // Once the meter answers again the calibration succeeds.
  EXPECT_TRUE(DevEngineDarkCalibrate(slot));
  EXPECT_TRUE(engine().darkReady);
}

TEST_F(EngineSlotCalls, AnAveragingCountBelow1AndAMainsFrequencyOf0AreRefused) {
  openModel("PY310A", false);
  darkCalibrateUnder(SimWhiteLed(1), false);
  meter->clearCommands();
  EXPECT_FALSE(DevEngineMeasure(slot, true, 0, 0));
  ASSERT_TRUE(DevSetSyncParams(slot, 1, 0));
  EXPECT_FALSE(DevEngineMeasure(slot, true, 0, 1));
  EXPECT_TRUE(meter->commands().empty());
  ASSERT_TRUE(DevSetSyncParams(slot, 1, 50));
  EXPECT_TRUE(DevEngineMeasure(slot, false, 3, 1));
  // The time is raised to at least 6 units.
  EXPECT_EQ(engine().integrationTime, 6u);
}

TEST_F(EngineSlotCalls, OnlyTheMeterWithASensorTemperatureIsAskedForItAtEveryMeasurement) {
  for (const char* model : {"TZ840C", "TZ840B SUPREME"}) {
    openModel(model, false);
    darkCalibrateUnder(SimWhiteLed(30), false);
    meter->clearCommands();
    ASSERT_TRUE(DevEngineMeasure(slot, false, 100, 1)) << model;
    ASSERT_TRUE(DevEngineMeasure(slot, false, 100, 1)) << model;
    const std::uint16_t temperature = CmdLookupOpcode(device->protocolGeneration, kCmdSensorTemperature);
    EXPECT_EQ(meter->commandCount(temperature), std::string_view(model) == "TZ840C" ? 2u : 0u) << model;
    EXPECT_NEAR(device->latestResult->peakWavelength, 450.0f, 1.0f) << model;
    bridge->unplug("USB-ENGINE");
    DevMgrPoll();
  }
}

TEST_F(EngineSlotCalls, MissingCalibrationFilesStopTheDarkCalibration) {
  openModel("PY310A", false, false);
  EXPECT_FALSE(DevHasCalibrationFiles(slot));
  EXPECT_FALSE(DevEngineDarkCalibrate(slot));
  EXPECT_FALSE(engine().darkReady);
}

TEST_F(EngineSlotCalls, TheCallsAnswerFalseForASlotWithoutAMeter) {
  openModel("PY310A", false);
  EXPECT_TRUE(DevHasCalibrationFiles(slot));
  const int empty = slot + 1;
  EXPECT_FALSE(DevHasCalibrationFiles(empty));
  EXPECT_FALSE(DevEngineDarkCalibrate(empty));
  EXPECT_FALSE(DevEngineMeasure(empty, true, 0, 1));
}

}  // namespace
}  // namespace orva
