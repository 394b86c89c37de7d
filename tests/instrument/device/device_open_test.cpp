// Opening simulated meters of every model: identity, capabilities by type code, version texts,
// the probes, and the user calibration read for the versions and models that keep one.
#include "instrument/device/device_open.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <string>

#include "instrument/sim/sim_bridge.h"
#include "instrument/sim/sim_model_profiles.h"
#include "instrument/usb/usb_transport.h"

namespace orva {
namespace {

using namespace std::chrono_literals;

class DeviceOpen : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(UsbInit(bridge, clock)); }
  void TearDown() override { UsbInit(nullptr); }

  std::shared_ptr<DeviceContext> open(SimMeterConfig config = {}) {
    if (config.usbSerial.empty()) config.usbSerial = "OPEN-" + std::to_string(bridge->meters().size());
    if (config.serialNumber.empty()) config.serialNumber = "SN-" + config.usbSerial;
    meter = bridge->plug(config);
    return DevOpenRecord(static_cast<int>(bridge->meters().size()) - 1, clock);
  }
  static SimMeterConfig model(std::string_view nameOrCode) {
    return SimModelMeterConfig(*SimFindModelProfile(nameOrCode), 1);
  }

  platform::ManualClock clock;
  std::shared_ptr<SimBridge> bridge = std::make_shared<SimBridge>(clock);
  std::shared_ptr<SimMeter> meter;
};

struct ModelCase {
  std::uint16_t typeCode;
  const char* name;
  int shutter, capture, darkFrame, temperatureGain, extended, sensorHead, exposureCapable;
  int exposureMode, fullEvaluation, burstFrames;
};

class DeviceOpenModels : public DeviceOpen, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(DeviceOpenModels, TheTypeCodeGivesTheModelNameAndItsCapabilities) {
  const ModelCase& c = GetParam();
  const auto device = open(model("#" + std::to_string(c.typeCode)));
  ASSERT_TRUE(device);
  EXPECT_EQ(DeviceTextView(device->modelName.get()), c.name);
  EXPECT_EQ(device->builtInShutter, c.shutter);
  EXPECT_EQ(device->settings.get().captureFlag, c.capture);
  EXPECT_EQ(device->darkFrame, c.darkFrame);
  EXPECT_EQ(device->temperatureGain, c.temperatureGain);
  EXPECT_EQ(device->extendedModel, c.extended);
  EXPECT_EQ(device->sensorHead, c.sensorHead);
  EXPECT_EQ(device->exposureModeCapable, c.exposureCapable);
  EXPECT_EQ(device->settings.get().exposureMode, c.exposureMode);
  EXPECT_EQ(device->fullEvaluation, c.fullEvaluation);
  EXPECT_EQ(device->burstFrames, c.burstFrames);
  EXPECT_EQ(device->measureEngine->hasShutter, c.shutter == 1);
  EXPECT_EQ(device->flickerDriver.meter, device.get()) << "the flicker driver is bound at the open";
  EXPECT_EQ(device->flickerDriver.shutter, c.shutter == 1);
}

// Codes 166, 179 to 192 and above 196 are the TZ840E with nothing set. The simulated HV260A
// speaks version 260, which lacks the burst-frames command; the TZ970G speaks 263.
INSTANTIATE_TEST_SUITE_P(TypeCodes, DeviceOpenModels,
                         ::testing::Values(ModelCase{162, "TZ840A", 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},
                                           ModelCase{163, "TZ840B", 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},
                                           ModelCase{164, "WQ-840", 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},
                                           ModelCase{165, "TZ840C", 0, 0, 1, 1, 0, 0, 0, 0, 1, 0},
                                           ModelCase{166, "TZ840E", 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},
                                           ModelCase{167, "TZ840AGRAN", 0, 0, 0, 0, 0, 0, 1, 0, 1, 0},
                                           ModelCase{168, "TZ310A", 0, 0, 0, 0, 0, 1, 0, 0, 1, 0},
                                           ModelCase{169, "JB310", 0, 0, 0, 0, 0, 0, 1, 0, 1, 0},
                                           ModelCase{170, "DL260A", 0, 0, 0, 0, 0, 1, 0, 0, 1, 0},
                                           ModelCase{171, "QEX470", 0, 0, 1, 0, 0, 0, 0, 0, 1, 0},
                                           ModelCase{172, "TZ840A SUPREME", 0, 0, 0, 0, 0, 0, 1, 0, 1, 0},
                                           ModelCase{173, "TZ840B SUPREME", 1, 1, 0, 0, 0, 0, 1, 0, 1, 0},
                                           ModelCase{174, "JB311", 0, 0, 0, 0, 0, 0, 1, 0, 1, 0},
                                           ModelCase{175, "PY310A", 0, 0, 0, 0, 0, 0, 1, 0, 1, 0},
                                           ModelCase{176, "RU310A", 0, 0, 0, 0, 0, 1, 0, 0, 1, 0},
                                           ModelCase{177, "FY2785", 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},
                                           ModelCase{178, "NC690A", 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},
                                           ModelCase{179, "TZ840E", 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},
                                           ModelCase{192, "TZ840E", 0, 0, 0, 0, 0, 0, 0, 0, 1, 0},
                                           ModelCase{193, "TZ970G", 1, 1, 0, 0, 1, 0, 1, 1, 0, 1},
                                           ModelCase{194, "HV260A", 1, 1, 0, 0, 1, 0, 1, 1, 0, 0},
                                           ModelCase{195, "KW-7294", 1, 1, 0, 0, 1, 0, 1, 1, 1, 0},
                                           ModelCase{196, "KW-7294H", 1, 1, 0, 0, 1, 0, 1, 1, 1, 0},
                                           ModelCase{197, "TZ840E", 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}),
                         [](const ::testing::TestParamInfo<ModelCase>& info) {
                           return "Type" + std::to_string(info.param.typeCode);
                         });

TEST_F(DeviceOpen, TheBrandsMeterIsAMicrosecondMeterWithItsGeometryInTheEngine) {
  const auto device = open(model("ORVA ONE"));
  ASSERT_TRUE(device);
  EXPECT_EQ(DeviceTextView(device->serialNumber), "ORVA0001");
  EXPECT_EQ(DeviceTextView(device->usbSerial), "SIMUSB0001");
  EXPECT_EQ(device->protocolVersion, 263);
  EXPECT_EQ(device->protocolGeneration, 6);
  EXPECT_EQ(device->startWavelength, 350);
  EXPECT_EQ(device->endWavelength, 780);
  EXPECT_EQ(device->spectrumPointCount, 431);
  EXPECT_EQ(device->pixelCount, 1024);
  EXPECT_EQ(device->firstPixel, 0);
  EXPECT_EQ(device->lastPixel, 1023);
  EXPECT_EQ(device->engineClass, 4);
  EXPECT_EQ(device->microsecondExposure, 1);
  const MeasureEngine& engine = *device->measureEngine;
  EXPECT_EQ(engine.pixelCount, 1024);
  EXPECT_EQ(engine.lastPixel, 1023);
  EXPECT_EQ(engine.startWavelength, 350);
  EXPECT_EQ(engine.endWavelength, 780);
  EXPECT_TRUE(engine.microsecond);
  EXPECT_FALSE(engine.loaded);
  EXPECT_EQ(engine.fastModeMaximum, 500000u);
  ASSERT_TRUE(device->latestResult);
  const MeasureSettings settings = device->settings.get();
  EXPECT_EQ(settings.synchronousMode, 0);
  EXPECT_EQ(settings.mainsFrequency, 60);
  EXPECT_EQ(settings.syncTimeMode, 1);
  EXPECT_EQ(settings.mainsPeriods, 2);
}

TEST_F(DeviceOpen, APixelCountBeyondWhatARecordHoldsIsReadAsTheMost) {
  for (const std::uint32_t reported : {0x80000000u, 0xFFFFFFFFu, 5000u}) {
    SimMeterConfig config = model("ORVA ONE");
    config.reportedPixelCount = reported;
    const auto device = open(config);
    ASSERT_TRUE(device) << reported;
    EXPECT_EQ(device->pixelCount, 1024) << reported;
    EXPECT_EQ(device->lastPixel, 1023) << reported;
    EXPECT_EQ(device->measureEngine->lastPixel, 1023) << reported;
  }
}

TEST_F(DeviceOpen, VersionTextsAndLegacyFirmware) {
  struct Case {
    SimIdentity identity;
    const char* hardware;
    const char* firmware;
    bool legacy;
  };
  const auto identity = [](std::uint8_t first, std::uint8_t second, std::uint16_t r1, std::uint16_t r2,
                           std::uint8_t major, std::uint8_t minor, std::uint8_t build, std::uint8_t beta) {
    SimIdentity id;
    id.hardwareFirst = first;
    id.hardwareSecond = second;
    id.revision1 = r1;
    id.revision2 = r2;
    id.firmwareMajor = major;
    id.firmwareMinor = minor;
    id.firmwareBuild = build;
    id.firmwareBeta = beta;
    return id;
  };
  const Case cases[] = {
      {identity(2, 5, 0, 1, 1, 1, 7, 0), "HWVer:1.2.5AB", "FWVer:1.1.7", false},
      {identity(0, 0, 2, 2, 1, 2, 0, 3), "HWVer:1.0.0CC", "FWVer:1.2.0.B3", false},
      {identity(3, 12, 25, 0, 1, 1, 6, 0), "HWVer:1.3.12ZA", "FWVer:1.1.6", true},
      {identity(1, 1, 0, 0, 2, 0, 0, 0), "HWVer:1.1.1AA", "FWVer:2.0.0", false},
      {identity(1, 1, 0, 0, 1, 0, 99, 0), "HWVer:1.1.1AA", "FWVer:1.0.99", true},
  };
  for (const Case& c : cases) {
    SimMeterConfig config;
    config.identity = c.identity;
    const auto device = open(config);
    ASSERT_TRUE(device);
    EXPECT_EQ(DeviceTextView(device->hardwareVersion), c.hardware);
    EXPECT_EQ(DeviceTextView(device->firmwareVersion), c.firmware);
    EXPECT_EQ(DevIsLegacyFirmware(*device), c.legacy) << c.firmware;
  }
}

TEST_F(DeviceOpen, FourFailedProbesThenAnAnswerOpenAfterFourWaitsOf100Ms) {
  SimMeterConfig config;
  config.probesBeforeReady = 4;
  const auto device = open(config);
  ASSERT_TRUE(device);
  EXPECT_EQ(meter->commandCount(0x0101), 5u);
  EXPECT_EQ(clock.elapsed(), 400ms);
}

TEST_F(DeviceOpen, FiveFailedProbesEndTheOpenAndLeaveTheMeterClosed) {
  SimMeterConfig config;
  config.probesBeforeReady = 5;
  EXPECT_FALSE(open(config));
  EXPECT_EQ(meter->commandCount(0x0101), 5u);
  EXPECT_EQ(meter->commandCount(0x0102), 0u);
  // Nothing was left open: the meter takes a new connection, and answers the sixth probe.
  EXPECT_TRUE(DevOpenRecord(0, clock));
}

TEST_F(DeviceOpen, AFailedVersionInformationBlockOrDescriptorEndsTheOpen) {
  for (const int opcode : {0x0102, 0x0005, 0x0002}) {
    SimMeterConfig config;
    config.usbSerial = "FAIL-" + std::to_string(opcode);
    auto plugged = bridge->plug(config);
    plugged->addStatusFault({.opcode = opcode});
    const int index = static_cast<int>(bridge->meters().size()) - 1;
    EXPECT_FALSE(DevOpenRecord(index, clock)) << opcode;
    EXPECT_TRUE(DevOpenRecord(index, clock)) << "closed after the failure, so it opens again";
  }
}

TEST_F(DeviceOpen, StoredGainsAreReadFromVersion262AndTypes193And194) {
  struct Case {
    std::uint16_t type;
    std::uint16_t version;
    bool read;
  };
  for (const Case c : {Case{162, 261, false}, Case{162, 262, true}, Case{175, 263, true},
                       Case{193, 261, true}, Case{194, 261, true}}) {
    SimMeterConfig config;
    config.typeCode = c.type;
    config.protocolVersion = c.version;
    config.stored.userGains = {1.25f, 0.75f, 1.5f, 2.0f};
    const auto device = open(config);
    ASSERT_TRUE(device);
    const MeasureSettings s = device->settings.get();
    const float x = c.read ? 1.25f : 1.0f;
    EXPECT_EQ(s.xGain, x) << c.type << " v" << c.version;
    EXPECT_EQ(s.yGain, c.read ? 0.75f : 1.0f);
    EXPECT_EQ(s.zGain, c.read ? 1.5f : 1.0f);
    EXPECT_EQ(s.spectrumGain, c.read ? 2.0f : 1.0f);
    EXPECT_EQ(meter->commandCount(0x0014), c.read ? 1u : 0u);
  }
}

TEST_F(DeviceOpen, Type193OnGeneration3IsAskedButSendsNothingTheGenerationLacks) {
  SimMeterConfig config;
  config.typeCode = 193;
  config.protocolVersion = 260;
  config.stored.userGains = {2, 2, 2, 2};
  const auto device = open(config);
  ASSERT_TRUE(device);
  EXPECT_EQ(device->settings.get().xGain, 1.0f);
  EXPECT_EQ(device->settings.get().correctionMatrix, kIdentityMatrix);
  for (const std::uint16_t opcode : {0x0014, 0x0022, 0x0020, 0x1008, 0x6020, 0x0024})
    EXPECT_EQ(meter->commandCount(opcode), 0u) << std::hex << opcode;
  for (const auto& command : meter->commands()) EXPECT_EQ(command.statusWord, 0x8000) << command.opcode;
}

TEST_F(DeviceOpen, TheActiveMatrixSlotIsReadFromVersion263) {
  for (const std::uint16_t version : {262, 263}) {
    SimMeterConfig config;
    config.protocolVersion = version;
    config.stored.activeMatrixSlot = 7;
    config.stored.matrixSlots[7] = {"WARM", {1.5, 0.25, -0.125, 0, 2, 0, 0.5, 0, 3}};
    const auto device = open(config);
    ASSERT_TRUE(device);
    const CorrectionMatrix expected =
        version == 263 ? CorrectionMatrix{{{1.5, 0.25, -0.125}, {0, 2, 0}, {0.5, 0, 3}}} : kIdentityMatrix;
    EXPECT_EQ(device->settings.get().correctionMatrix, expected) << version;
  }
}

// Erased flash reads as NaN or 0: such stored gains or matrix would make every evaluation NaN
// or zero while the meter's own values look right. The open keeps the defaults and says which.
TEST_F(DeviceOpen, StoredGainsOrAMatrixThatCannotScaleAMeasurementAreRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    std::array<float, 4> gains;
    std::array<double, 9> matrix;
    std::uint32_t refused;
  };
  const std::array<double, 9> warm{1.5, 0.25, -0.125, 0, 2, 0, 0.5, 0, 3};
  const Case cases[] = {
      {"usable", {1.25f, 0.75f, 1.5f, 2.0f}, warm, 0},
      {"erased gains", {nan, nan, nan, nan}, warm, kRefusedUserGains},
      {"zero spectrum gain", {1, 1, 1, 0}, warm, kRefusedUserGains},
      {"negative gain", {1, -1, 1, 1}, warm, kRefusedUserGains},
      {"matrix not a number",
       {1.25f, 0.75f, 1.5f, 2.0f},
       {1, 0, 0, 0, std::nan(""), 0, 0, 0, 1},
       kRefusedMatrix},
      {"both", {0, 0, 0, 0}, {inf, 0, 0, 0, 1, 0, 0, 0, 1}, kRefusedUserGains | kRefusedMatrix},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimMeterConfig config;
    config.stored.userGains = c.gains;
    config.stored.activeMatrixSlot = 2;
    config.stored.matrixSlots[2] = {"STORED", c.matrix};
    const auto device = open(config);
    ASSERT_TRUE(device);
    const MeasureSettings s = device->settings.get();
    EXPECT_EQ(device->refusedCalibration, c.refused);
    const bool gains = (c.refused & kRefusedUserGains) == 0;
    EXPECT_EQ(s.xGain, gains ? 1.25f : 1.0f);
    EXPECT_EQ(s.spectrumGain, gains ? 2.0f : 1.0f);
    const bool matrix = (c.refused & kRefusedMatrix) == 0;
    EXPECT_EQ(s.correctionMatrix[0][0], matrix ? 1.5 : 1.0);
    EXPECT_EQ(s.correctionMatrix[1][1], matrix ? 2.0 : 1.0);
  }
}

TEST_F(DeviceOpen, TheExposureModeReadIsKeptExceptWhereTheModelMeasuresInNormalMode) {
  struct Case {
    std::uint16_t type;
    std::uint32_t reported;
    int mode;
  };
  for (const Case c : {Case{175, 1, 1}, Case{175, 0, 0}, Case{195, 0, 1}, Case{196, 0, 1}}) {
    SimMeterConfig config;
    config.typeCode = c.type;
    config.stored.exposureMode = c.reported;
    const auto device = open(config);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->settings.get().exposureMode, c.mode) << c.type;
  }
}

TEST_F(DeviceOpen, Type193SendsItsSetUpAndProbesTheBurstFramesWaitingAfterEach) {
  const auto device = open(model("TZ970G"));
  ASSERT_TRUE(device);
  std::vector<std::uint16_t> sequence;
  for (const auto& command : meter->commands())
    if (command.opcode == 0x1008 || command.opcode == 0x6020 || command.opcode == 0x1003)
      sequence.push_back(command.opcode);
  // Each start keeps the meter busy for two polls.
  const std::vector<std::uint16_t> expected{0x1008, 0x1003, 0x1003, 0x1003, 0x6020, 0x1003, 0x1003, 0x1003};
  EXPECT_EQ(sequence, expected);
  EXPECT_EQ(device->burstFrames, 1);
}

TEST_F(DeviceOpen, AMeterThatRefusesTheBurstFramesKeepsTheFlagCleared) {
  SimMeterConfig config = model("TZ970G");
  auto plugged = bridge->plug(config);
  plugged->addStatusFault({.opcode = 0x6020});
  const auto device = DevOpenRecord(0, clock);
  ASSERT_TRUE(device);
  EXPECT_EQ(device->burstFrames, 0);
}

}  // namespace
}  // namespace orva
