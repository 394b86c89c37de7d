// The engine's callbacks on a simulated meter: single captures read back into the meter's own
// result, their averages and burst frames, the burst and burst-frames commands, the refused
// burst and the fall-back to single captures, the shutter and the sensor value.
#include "instrument/device/engine_callbacks.h"

#include <gtest/gtest.h>

#include <array>

#include "instrument/device/command_table.h"
#include "instrument/engine/engine_frames.h"
#include "tests/instrument/engine_measure/sim_engine_meter.h"

namespace orva {
namespace {


// Looks at a capture from both ends: the commands and shutter as the simulated meter saw them, and
// the frames as the engine holds them. The helpers use the current device and meter, so openModel
// must come first.
class EngineCallbacks : public testing::SimEngineMeter {
 protected:
  // Opcodes differ by protocol generation, so tests name the logical command and look it up for
  // the opened meter.
  std::uint16_t opcode(int logicalCommand) const {
    return CmdLookupOpcode(device->protocolGeneration, logicalCommand);
  }
  // Counts from the last clearCommands, which tests call when earlier traffic would blur the
  // number.
  std::size_t sent(int logicalCommand) const { return meter->commandCount(opcode(logicalCommand)); }
  bool shutterClosed() const {
    bool closed = false;
    meter->withOptics([&](SimOptics& optics) { closed = optics.shutterClosed(); });
    return closed;
  }
  // The truncated mean of the first n burst frames at a pixel.
  std::uint16_t burstMean(int n, int pixel) {
    // The sum needs more than 16 bits: 24 frames of 65535 already make 1572840.
    std::uint32_t sum = 0;
    for (int k = 0; k < n; ++k) sum += engine().burstFrames[k][pixel];
    return static_cast<std::uint16_t>(sum / static_cast<std::uint32_t>(n));
  }
  std::array<std::uint16_t, kEnginePixels> destination{};
};

TEST_F(EngineCallbacks, ACaptureOf500FramesTakes300SingleCaptures) {
  openModel("PY310A", false);
  light(SimPlanckianLamp(2856, 1));
  meter->clearCommands();
  ASSERT_EQ(DevEngineCapture(*device, engine(), destination, 1000, 500), 0);
  // The 500 frames asked for are held to 300, and each capture is followed by its own read of the
  // raw counts.
  EXPECT_EQ(sent(kCmdExtendedCapture), 300u);
  EXPECT_EQ(sent(kCmdRawCounts), 300u);
}

TEST_F(EngineCallbacks, OneFrameLeavesTheBurstFramesThreeFramesFillThemAndAverage) {
  openModel("PY310A", false);
  light(SimPlanckianLamp(2856, 1));
  // A marker value: if a single capture wrote to the burst frames, 7777 would be gone.
  engine().burstFrames[0].fill(7777);
  ASSERT_EQ(DevEngineCapture(*device, engine(), destination, 20000, 1), 0);
  EXPECT_EQ(engine().burstFrames[0][600], 7777);
  // The single capture is the raw counts read back into the engine's capture record.
  EXPECT_EQ(destination[600], device->engineCapture->rawCounts[600]);
  // Shows the capture saw light, so the equality above is not just two empty frames agreeing.
  EXPECT_GT(destination[600], 5000);

  ASSERT_EQ(DevEngineCapture(*device, engine(), destination, 20000, 3), 0);
  bool framesDiffer = false;
  for (int i = 0; i < 1024; ++i) {
    const std::uint32_t sum =
        std::uint32_t{engine().burstFrames[0][i]} + engine().burstFrames[1][i] + engine().burstFrames[2][i];
    ASSERT_EQ(destination[i], sum / 3) << i;
    framesDiffer = framesDiffer || engine().burstFrames[0][i] != engine().burstFrames[1][i];
  }
  EXPECT_TRUE(framesDiffer);  // three captures, each with its own noise
  // Every capture is read into the same record, so after three it holds the last one, frame 2.
  EXPECT_EQ(engine().burstFrames[2][600], device->engineCapture->rawCounts[600]);
}

TEST_F(EngineCallbacks, TheCaptureSetsTheIntegrationTimeTheBurstLeavesIt) {
  openModel("PY310A", false);
  light(SimPlanckianLamp(2856, 1));
  // 123 differs from the 2000 passed to both calls, so it shows which of them writes the engine's
  // time.
  engine().integrationTime = 123;
  ASSERT_EQ(DevEngineBurst(*device, engine(), destination, 2000, 10, 400), 0);
  EXPECT_EQ(engine().integrationTime, 123u);
  EXPECT_EQ(sent(kCmdBurstStart), 1u);
  ASSERT_EQ(DevEngineCapture(*device, engine(), destination, 2000, 1), 0);
  EXPECT_EQ(engine().integrationTime, 2000u);
}

TEST_F(EngineCallbacks, AMeterThatTakesBurstFramesCapturesSeveralWithOneCommand) {
  openModel("TZ970G", true);
  // The single-command path below depends on this flag.
  ASSERT_EQ(device->burstFrames, 1);
  light(SimPlanckianLamp(2856, 1));
  meter->clearCommands();
  ASSERT_EQ(DevEngineCapture(*device, engine(), destination, 2000, 4), 0);
  EXPECT_EQ(sent(kCmdBurstFramesStart), 1u);
  EXPECT_EQ(sent(kCmdExtendedCapture), 0u);
  // Checks every 97th pixel, from 0 to 970, against the mean of the four frames.
  for (int i = 0; i < 1024; i += 97) EXPECT_EQ(destination[i], burstMean(4, i));
}

TEST_F(EngineCallbacks, ARefusedBurstFailsAndTheEngineFallsBackToSingleCaptures) {
  openModel("PY310A", false);
  light(SimPlanckianLamp(2856, 1));
  // The fault skips no command and never runs out, so it refuses both the direct burst here and
  // the one tried inside MeasureEngineBurstOrCapture.
  meter->addStatusFault(
      {SimStatusFaultKind::StatusWord, kSimStatusBadParameter, opcode(kCmdBurstStart), 0, kSimEveryTime});
  EXPECT_EQ(DevEngineBurst(*device, engine(), destination, 1000, 24, 751), -1);

  meter->clearCommands();
  ASSERT_EQ(MeasureEngineBurstOrCapture(engine(), 1000, 24, 751), 0);
  // The burst is tried once, not repeated, before 24 single captures replace it. Those also set
  // the integration time, which a burst leaves alone.
  EXPECT_EQ(sent(kCmdBurstStart), 1u);
  EXPECT_EQ(sent(kCmdExtendedCapture), 24u);
  EXPECT_EQ(engine().integrationTime, 1000u);
  EXPECT_EQ(engine().rawFrame[600], burstMean(24, 600));
}

TEST_F(EngineCallbacks, AFailedCaptureIsReported) {
  openModel("PY310A", false);
  light(SimPlanckianLamp(2856, 1));
  // Two captures pass and the third is refused. The loop stops there, so 3 commands are sent
  // rather than 5.
  meter->addStatusFault(
      {SimStatusFaultKind::StatusWord, kSimStatusBadParameter, opcode(kCmdExtendedCapture), 2, kSimEveryTime});
  EXPECT_EQ(DevEngineCapture(*device, engine(), destination, 1000, 5), -1);
  EXPECT_EQ(sent(kCmdExtendedCapture), 3u);
}

TEST_F(EngineCallbacks, TheDeviceCallbackMovesTheShutterAndReadsTheSensorValue) {
  openModel("TZ970G", true);
  std::uint32_t value = 0;
  // The value carries the wanted position: 0 closes the shutter and 1 opens it.
  ASSERT_EQ(engine().device(engine(), EngineDeviceRequest::Shutter, value), 0);
  EXPECT_TRUE(shutterClosed());
  value = 1;
  ASSERT_EQ(engine().device(engine(), EngineDeviceRequest::Shutter, value), 0);
  EXPECT_FALSE(shutterClosed());
  EXPECT_EQ(engine().device(engine(), EngineDeviceRequest::SensorValue, value), 0);
  // No clearCommands comes before this, so opening the meter and moving the shutter must not have
  // read the temperature either.
  EXPECT_EQ(sent(kCmdSensorTemperature), 1u);
}

}  // namespace
}  // namespace orva
