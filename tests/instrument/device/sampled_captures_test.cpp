/*
 * Runs flicker and burst captures on a simulated meter whose counts encode their own position, so
 * a misplaced sample shows by its value. A capture sends a start command, polls until the meter is
 * ready, then sends a read-out command whose data fills the caller's buffer. The tests compare
 * that buffer, the recorded command parameters and the sizes of the bridge reads. The rest covers
 * refusals before any traffic, a meter that stays busy and a read-out that breaks off, where the
 * capture must return false.
 */
#include "instrument/device/sampled_captures.h"

#include <gtest/gtest.h>

#include <vector>

#include "instrument/device/command_transact.h"
#include "tests/instrument/device/sim_device.h"

namespace orva {
namespace {

using testing::SimDevices;
using Sizes = std::vector<std::uint32_t>;

// Counts that tell channel, sample, frame and pixel apart.
struct Pattern final : SimSignal {
  // Channel 2, sample 5 gives 20005. The 1250 samples used here stay below 10000, so channels do
  // not overlap and the value fits 16 bits.
  std::uint16_t flickerCount(std::uint32_t channel, std::uint32_t, std::uint32_t i) const override {
    return static_cast<std::uint16_t>(channel * 10000 + i);
  }
  // An integration time of 7, frame 1, pixel 2 gives 7102. The digits stay apart while there are
  // fewer than 100 pixels and 10 frames.
  std::uint16_t pixelCount(std::uint32_t t, std::uint32_t frame, std::uint32_t pixel) const override {
    return static_cast<std::uint16_t>(t * 1000 + frame * 100 + pixel);
  }
};

class SampledCaptures : public SimDevices {
 protected:
  // The signal goes on after open() because that call plugs the meter in and sets the fixture's
  // meter pointer.
  std::unique_ptr<DeviceContext> openWithPattern(std::uint16_t version = 263, std::uint32_t pixels = 8) {
    SimMeterConfig config;
    config.protocolVersion = version;
    config.pixelCount = pixels;
    auto device = open(config);
    meter->setSignal(std::make_shared<Pattern>());
    return device;
  }
};

TEST_F(SampledCaptures, AFlickerCaptureStartsWaitsAndReadsEverySample) {
  auto device = openWithPattern();
  std::vector<std::uint16_t> samples(1250, 0);
  ASSERT_TRUE(DevFlickerCapture(*device, 2, 81920, 1250, samples));
  for (std::uint32_t i = 0; i < samples.size(); ++i) ASSERT_EQ(samples[i], 20000 + i) << i;

  const auto commands = meter->commands();
  ASSERT_GE(commands.size(), 3u);
  EXPECT_EQ(commands.front().opcode, 0x6000);
  // The order differs from the call's: the channel, 2, is the first capture argument but the third
  // parameter.
  EXPECT_EQ(commands.front().parameters, (std::vector<std::uint32_t>{81920, 1250, 2, 0, 0}));
  EXPECT_EQ(commands[1].opcode, 0x1003);
  EXPECT_EQ(commands.back().opcode, 0x6001);
  // The read-out is asked for in samples, 1250, although the transfer is 2500 bytes.
  EXPECT_EQ(commands.back().parameters.front(), 1250u);
  // 2500 bytes of samples come in as 1024, 1024 and 452, then the status frame.
  const Sizes reads = sizes(BridgeOp::Read);
  // Guards the step back of four from the end in the next check.
  ASSERT_GE(reads.size(), 4u);
  EXPECT_EQ(Sizes(reads.end() - 4, reads.end()), (Sizes{1024, 1024, 452, 16}));
}

TEST_F(SampledCaptures, ABurstReadsFramesOneAfterTheOther) {
  auto device = openWithPattern(263, 4);
  std::vector<std::uint16_t> frames(3 * 4, 0);
  ASSERT_TRUE(DevBurstCapture(*device, 7, 100, 3, frames, 4));
  EXPECT_EQ(frames, (std::vector<std::uint16_t>{7000, 7001, 7002, 7003, 7100, 7101, 7102, 7103, 7200, 7201,
                                                7202, 7203}));
  const auto commands = meter->commands();
  EXPECT_EQ(commands.front().parameters, (std::vector<std::uint32_t>{100, 3, 7, 0, 0}));
  EXPECT_EQ(commands.back().parameters.front(), 12u) << "frames times pixels";
}

TEST_F(SampledCaptures, BurstFramesReadByFrameCount) {
  auto device = openWithPattern(263, 4);
  std::vector<std::uint16_t> frames(2 * 4, 0);
  ASSERT_TRUE(DevBurstFramesCapture(*device, 5, 2, frames, 4));
  // The last value is frame 1, pixel 3 at time 5: 5000 + 100 + 3.
  EXPECT_EQ(frames.back(), 5103);
  const auto commands = meter->commands();
  EXPECT_EQ(commands.front().parameters, (std::vector<std::uint32_t>{5, 2, 0}));
  // This read-out counts frames, 2, where the other burst command counts pixels over all frames.
  EXPECT_EQ(commands.back().parameters.front(), 2u);
}

TEST_F(SampledCaptures, NothingIsSentForABufferTooSmallOrACommandTheMeterLacks) {
  auto device = openWithPattern();
  std::vector<std::uint16_t> small(10, 0);
  // 11 samples do not fit in 10, and neither do the bursts' 2 × 8 = 16 counts.
  EXPECT_FALSE(DevFlickerCapture(*device, 0, 1000, 11, small));
  EXPECT_FALSE(DevBurstCapture(*device, 1, 1, 2, small, 8));
  EXPECT_FALSE(DevBurstFramesCapture(*device, 1, 2, small, 8));
  EXPECT_TRUE(bridge->calls().empty());

  auto older = openWithPattern(261);  // generation 4: flicker, but no bursts
  // Room for exactly 2 × 8 counts, so the buffer is no reason for the refusals below. The same
  // meter and buffer then pass a flicker capture.
  std::vector<std::uint16_t> frames(16, 0);
  EXPECT_FALSE(DevBurstCapture(*older, 1, 1, 2, frames, 8));
  EXPECT_FALSE(DevBurstFramesCapture(*older, 1, 2, frames, 8));
  EXPECT_TRUE(meter->commands().empty());
  EXPECT_TRUE(DevFlickerCapture(*older, 0, 1000, 16, frames));
}

TEST_F(SampledCaptures, AMeterThatStaysBusyIsNeverReadOut) {
  auto device = openWithPattern();
  meter->setBusyForever(true);
  // Channel 0 would give 0 to 15, so a first value still at 0xFFFF shows that nothing was written.
  std::vector<std::uint16_t> samples(16, 0xFFFF);
  EXPECT_FALSE(DevFlickerCapture(*device, 0, 1000, 16, samples));
  EXPECT_EQ(meter->commandCount(0x6001), 0u);
  EXPECT_EQ(samples[0], 0xFFFF);
}

TEST_F(SampledCaptures, AShortReadOrAVanishedMeterFailsWithAnErrorNeverSuccess) {
  for (const SimCallFaultKind kind : {SimCallFaultKind::Short, SimCallFaultKind::Vanish}) {
    auto device = openWithPattern();
    // With no busy answer there is exactly one poll. More polls would add reads and move the fault
    // below away from the second chunk.
    meter->setBusyPolls(0);
    SimCallFault fault;
    fault.op = BridgeOp::Read;
    fault.kind = kind;
    // The meter of the first round is still on the bus in the second, so the fault names its
    // meter.
    fault.usbSerial = meter->usbSerial();
    fault.skip = 4;  // past the start's status and the one poll: the read-out's second chunk
    bridge->addFault(fault);
    std::vector<std::uint16_t> samples(1250, 0);
    EXPECT_FALSE(DevFlickerCapture(*device, 1, 1000, 1250, samples));
    EXPECT_EQ(device->lastError, kErrorDataPhase);
    // The failure is charged to the read-out, not to the start command or the poll that had
    // succeeded.
    EXPECT_EQ(device->lastFailedOpcode, 0x6001u);
    bridge->clearFaults();
  }
}

}  // namespace
}  // namespace orva
