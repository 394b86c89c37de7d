// Which capture command a meter gets, with which parameters, and whether a ready wait follows.
#include <gtest/gtest.h>

#include "instrument/device/device_capture.h"
#include "instrument/device/device_measure.h"
#include "tests/instrument/capture/capture_fixture.h"

namespace orva {
namespace {

using testing::CaptureDevices;
using testing::MeterSetup;
using namespace testing;
using Words = std::vector<std::uint32_t>;

class CaptureChoice : public CaptureDevices {};

struct ChoiceCase {
  const char* name;
  std::uint16_t version;
  const char* model;
  std::array<std::uint8_t, 3> firmware;
  bool darkFrame;
  std::uint16_t opcode;
  bool waits;
};

TEST_F(CaptureChoice, ByProtocolVersionModelAndFirmware) {
  const ChoiceCase cases[] = {
      {"version 258", 258, "PY310A", {1, 2, 0}, false, kOpBasicCapture, false},
      {"version 257", 257, "PY310A", {1, 2, 0}, false, kOpBasicCapture, false},
      {"version 256, older than any generation", 256, "PY310A", {1, 2, 0}, false, kOpBasicCapture, false},
      // Generation 2 has no extended capture: without the basic one it could never capture. It
      // is waited for, as its single capture is.
      {"version 259", 259, "PY310A", {1, 2, 0}, false, kOpBasicCapture, true},
      {"version 260", 260, "PY310A", {1, 2, 0}, false, kOpExtendedCapture, true},
      {"version 263", 263, "PY310A", {1, 0, 0}, false, kOpExtendedCapture, true},
      {"TZ840C 1.1.6", 263, "TZ840C", {1, 1, 6}, true, kOpBasicCapture, false},
      {"TZ840C 1.1.7", 263, "TZ840C", {1, 1, 7}, true, kOpExtendedCapture, true},
      {"TZ840C 2.0.0", 263, "TZ840C", {2, 0, 0}, true, kOpExtendedCapture, true},
      {"another model with old firmware", 263, "TZ840A", {1, 1, 6}, false, kOpExtendedCapture, true},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    MeterSetup setup;
    setup.version = c.version;
    setup.model = c.model;
    setup.firmware = c.firmware;
    setup.darkFrame = c.darkFrame;
    auto device = openMeter(setup);
    ColourResult result;
    ASSERT_TRUE(DevMeasureSpectrum(*device, result, false, 120, 0));
    const auto sent = opcodes();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0], c.opcode);
    EXPECT_EQ(sent[1] == kOpBusyPoll, c.waits);
    EXPECT_EQ(result.integrationTime, 120);
  }
}

TEST_F(CaptureChoice, ExtendedCaptureCarriesTheMetersFlagsAndTheCallersSettings) {
  MeterSetup setup;
  setup.model = "TZ840C";
  setup.firmware = {1, 1, 7};
  setup.darkFrame = true;
  auto device = openMeter(setup);
  ASSERT_TRUE(DevCapture(*device, true, 70000, 1, true));
  EXPECT_EQ(commandsOf(kOpExtendedCapture).at(0).parameters, (Words{70000, 1, 1, 0, 1, 0, 1, 1, 0}));
  meter->clearCommands();
  ASSERT_TRUE(DevCapture(*device, false, 8, 0, false));
  EXPECT_EQ(commandsOf(kOpExtendedCapture).at(0).parameters, (Words{8, 0, 1, 0, 1, 0, 0, 0, 0}));
}

TEST_F(CaptureChoice, TheShutterGoesWithTheCaptureOnlyWhenBothFlagsAreSet) {
  struct Case {
    bool shutter;
    std::int32_t captureFlag;
    std::uint32_t p5;
  };
  for (const Case c : {Case{true, 0, 0}, Case{true, 1, 1}, Case{false, 1, 0}}) {
    SCOPED_TRACE(::testing::Message() << "shutter " << c.shutter << ", capture flag " << c.captureFlag);
    MeterSetup setup;
    setup.model = "TZ840B SUPREME";
    setup.builtInShutter = c.shutter;
    auto device = openMeter(setup);
    device->settings.update([&](MeasureSettings& s) { s.captureFlag = c.captureFlag; });
    ASSERT_TRUE(DevCapture(*device, false, 50, 0, false));
    const Words p = commandsOf(kOpExtendedCapture).at(0).parameters;
    EXPECT_EQ(p.at(4), 0u) << "dark-frame flag";
    EXPECT_EQ(p.at(5), c.p5);
  }
}

TEST_F(CaptureChoice, BasicCaptureSendsA16BitTimeAndTheAutoExposureFlag) {
  MeterSetup setup;
  setup.version = 258;
  auto device = openMeter(setup);
  ASSERT_TRUE(DevCapture(*device, true, 300, 0, false));
  ASSERT_TRUE(DevCapture(*device, false, 70000, 0, false));
  const auto captures = commandsOf(kOpBasicCapture);
  ASSERT_EQ(captures.size(), 2u);
  EXPECT_EQ(captures[0].parameters, (Words{300, 0, 1}));
  EXPECT_EQ(captures[1].parameters, (Words{65535, 0, 0}))
      << "longer times are held at the largest 16-bit time";
}

TEST_F(CaptureChoice, ARefusedCaptureIsNotWaitedFor) {
  auto device = openMeter();
  refuse(kOpExtendedCapture);
  EXPECT_FALSE(DevCapture(*device, false, 50, 0, false));
  EXPECT_EQ(opcodes(), (std::vector<std::uint16_t>{kOpExtendedCapture}));
}

}  // namespace
}  // namespace orva
