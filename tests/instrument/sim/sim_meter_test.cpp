// The simulated meter seen from the wire: what it answers to frames a host sends.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "instrument/sim/sim_bridge.h"
#include "platform/clock.h"
#include "tests/instrument/sim/raw_host.h"

namespace orva {
namespace {

using namespace std::chrono_literals;
using testing::Bytes;
using testing::frame;
using testing::get16;
using testing::get32;
using testing::put32;
using testing::RawHost;


// Puts one or more simulated meters on a bridge that runs on a manual clock. Tests send frames
// through a RawHost and use the meter pointer from plug() to change its behaviour or read its
// command log. The clock is declared first because the bridge is built on it.
class SimMeterWire : public ::testing::Test {
 protected:
  // Fills in a serial only when the config has none. A test that plugs a second meter must name
  // it, or both would be METER-A.
  std::shared_ptr<SimMeter> plug(SimMeterConfig config) {
    if (config.usbSerial.empty()) config.usbSerial = "METER-A";
    return bridge.plug(config);
  }

  platform::ManualClock clock;
  SimBridge bridge{clock};
};

TEST_F(SimMeterWire, AnswersProbeAndVersionWithAStatusThatEchoesTheId) {
  SimMeterConfig config;
  config.protocolVersion = 261;
  plug(config);
  RawHost host(bridge);

  // Answers carry their value in the second 32-bit word, at offset 4. The two commands use
  // different ids, so a fixed id in the status could not pass.
  const auto [version, versionStatus] = host.transact(frame(0x0102, 4711, 8), 8);
  ASSERT_EQ(version.size(), 8u);
  EXPECT_EQ(get32(version, 4), 261u);
  EXPECT_EQ(versionStatus.magic, 0x55443311u);
  EXPECT_EQ(versionStatus.id, 4711u);
  EXPECT_EQ(versionStatus.word, kSimStatusOk);

  const auto [probe, probeStatus] = host.transact(frame(0x0101, 9, 8), 8);
  EXPECT_NE(get32(probe, 4), 0u);
  EXPECT_EQ(probeStatus.id, 9u);
}

TEST_F(SimMeterWire, AMeterStillStartingAnswersTheProbeWithNotReady) {
  SimMeterConfig config;
  // Each probe uses up one count: the first two answer 0 and the third answers 1.
  config.probesBeforeReady = 2;
  plug(config);
  RawHost host(bridge);
  std::vector<std::uint32_t> answers;
  for (int i = 0; i < 3; ++i) answers.push_back(get32(host.transact(frame(0x0101, 1, 8), 8).first, 4));
  EXPECT_EQ(answers, (std::vector<std::uint32_t>{0, 0, 1}));
}

// One way to spoil an intact frame, and the status word the meter must then send.
struct FrameCase {
  const char* name;
  std::function<void(Bytes&)> damage;
  std::uint16_t statusWord;  // 0: not answered at all
};

class SimMeterFrames : public SimMeterWire, public ::testing::WithParamInterface<FrameCase> {};

// Starts from a valid 32-byte frame, applies the damage and reads one status. Bytes that don't
// amount to a frame get no answer, so the read times out. A frame with the right magic and a full
// header is refused with a status that still echoes id 77.
TEST_P(SimMeterFrames, ChecksEveryFrameBeforeItActs) {
  plug({});
  RawHost host(bridge);
  Bytes command = frame(0x1002, 77, 0, {1});  // a dark calibration: block 8, one word
  GetParam().damage(command);
  ASSERT_EQ(host.write(command), kBridgeOk);
  int readStatus = kBridgeOk;
  const Bytes status = host.read(16, &readStatus);
  if (GetParam().statusWord == 0) {
    EXPECT_EQ(readStatus, kBridgeTimedOut);
    EXPECT_TRUE(status.empty());
  } else {
    ASSERT_EQ(status.size(), 16u);
    EXPECT_EQ(get32(status, 4), 77u);
    EXPECT_EQ(get16(status, 12), GetParam().statusWord);
  }
}

// The length rows change one field each: the frame says 40 bytes, or the block 12, while 32 and 8
// are what was sent. The rows that resize a full header adjust both lengths to match, so just the
// property under test is wrong.
INSTANTIATE_TEST_SUITE_P(
    Damage, SimMeterFrames,
    ::testing::Values(FrameCase{"Intact", [](Bytes&) {}, kSimStatusOk},
                      FrameCase{"WrongMagic", [](Bytes& b) { put32(b, 0, 0x55443311); }, 0},
                      FrameCase{"ShorterThanAHeader", [](Bytes& b) { b.resize(20); }, 0},
                      FrameCase{"ReservedWordSet", [](Bytes& b) { put32(b, 12, 1); }, 0x8002},
                      FrameCase{"FrameLengthDisagrees", [](Bytes& b) { put32(b, 16, 40); }, 0x8002},
                      FrameCase{"BlockLengthDisagrees", [](Bytes& b) { put32(b, 20, 12); }, 0x8002},
                      FrameCase{"ReservedHalfWordSet", [](Bytes& b) { b[26] = 1; }, 0x8002},
                      FrameCase{"BlockNotWhole",
                                [](Bytes& b) {
                                  // A block of 6 bytes is the 4-byte opcode part plus 2 bytes,
                                  // half a parameter word.
                                  b.resize(30);
                                  put32(b, 16, 30);
                                  put32(b, 20, 6);
                                },
                                0x8002},
                      FrameCase{"BlockTooLong",
                                [](Bytes& b) {
                                  // A block of 68 bytes is 4 + 16 * 4, sixteen whole words. The
                                  // lengths agree, so the size itself is what gets refused.
                                  b.resize(24 + 68, 0);
                                  put32(b, 16, 92);
                                  put32(b, 20, 68);
                                },
                                0x8002},
                      FrameCase{"ParameterMissing",
                                [](Bytes& b) {
                                  // A 2-byte block is the proper form for a command without
                                  // parameters, so the frame is well formed. This command needs
                                  // one, which gives 0x8003 and not the 0x8002 of a malformed
                                  // frame.
                                  b.resize(26);
                                  put32(b, 16, 26);
                                  put32(b, 20, 2);
                                },
                                0x8003}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimMeterWire, ACommandItsGenerationLacksGetsAFailureStatusAndDoesNothing) {
  SimMeterConfig config;
  config.protocolVersion = 259;  // generation 2: no extended capture
  // Five busy polls are set up so that a capture that did start would show as busy in the poll
  // below. Without them, a 0 there would prove nothing.
  plug(config)->setBusyPolls(5);
  RawHost host(bridge);
  const Bytes capture = frame(0x1007, 5, 0, {100, 0, 1, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(host.transact(capture).second.word, 0x8001);
  // It started no work: the meter is not busy.
  EXPECT_EQ(get32(host.transact(frame(0x1003, 6, 12), 12).first, 4), 0u);
  // A later generation takes the same frame.
  SimMeterConfig later;
  // Needs its own serial, as plug() would otherwise call it METER-A too. It comes second on the
  // bus, hence index 1 for the other host.
  later.usbSerial = "METER-B";
  later.protocolVersion = 260;
  plug(later);
  RawHost other(bridge, 1);
  EXPECT_EQ(other.transact(capture).second.word, kSimStatusOk);
}

TEST_F(SimMeterWire, ReportsBusyForTheConfiguredNumberOfPollsAfterWork) {
  SimMeterConfig config;
  config.busyPolls = 3;
  plug(config);
  RawHost host(bridge);
  const auto poll = [&] { return get32(host.transact(frame(0x1003, 1, 12), 12).first, 4); };
  // The configured polls count only once a command has started work, so a fresh meter is idle.
  EXPECT_EQ(poll(), 0u) << "idle before any work";
  ASSERT_EQ(host.transact(frame(0x1002, 2, 0, {1})).second.word, kSimStatusOk);
  std::vector<std::uint32_t> polls;
  for (int i = 0; i < 5; ++i) polls.push_back(poll());
  // Each poll uses up one of the three busy answers. The fourth reports ready, and the meter stays
  // ready after that.
  EXPECT_EQ(polls, (std::vector<std::uint32_t>{1, 1, 1, 0, 0}));
}

TEST_F(SimMeterWire, TimedBusyEndsWhenTheClockHasMovedOn) {
  SimMeterConfig config;
  config.busyTime = 10ms;
  plug(config);
  RawHost host(bridge);
  const auto poll = [&] { return get32(host.transact(frame(0x1003, 1, 12), 12).first, 4); };
  ASSERT_EQ(host.transact(frame(0x1004, 2, 0, {1})).second.word, kSimStatusOk);
  EXPECT_EQ(poll(), 1u);
  // Polling doesn't shorten a timed busy period: after 9 of the 10 ms the meter is still busy, and
  // at exactly 10 ms it is ready.
  clock.advance(9ms);
  EXPECT_EQ(poll(), 1u);
  clock.advance(1ms);
  EXPECT_EQ(poll(), 0u);
}

TEST_F(SimMeterWire, BusyForeverNeverReportsReady) {
  // This applies at once: the meter is busy from the first poll, though no work was started.
  plug({})->setBusyForever(true);
  RawHost host(bridge);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(get32(host.transact(frame(0x1003, 1, 12), 12).first, 4), 1u);
}

// The length announced in the frame header decides how many bytes come back, not the amount of
// data. Four 16-bit samples are 8 bytes: an announced 12 gets 4 zero bytes added, and an announced
// 4 gets cut to two samples.
TEST_F(SimMeterWire, TheDataPhaseRunsToTheLengthTheHostAnnounced) {
  plug({});
  RawHost host(bridge);
  ASSERT_EQ(host.transact(frame(0x6000, 1, 0, {1000, 4, 1})).second.word, kSimStatusOk);
  const Bytes longer = host.transact(frame(0x6001, 2, 12, {4}), 12).first;
  ASSERT_EQ(longer.size(), 12u);
  EXPECT_EQ(get16(longer, 0), SimSteadyLight::kFlickerLevel);
  EXPECT_EQ(get16(longer, 6), SimSteadyLight::kFlickerLevel);
  EXPECT_EQ(get32(longer, 8), 0u) << "padded with zeros";
  EXPECT_EQ(host.transact(frame(0x6001, 3, 4, {4}), 4).first.size(), 4u);
}

TEST_F(SimMeterWire, AFailedReadCommandStillFillsItsDataPhaseBeforeTheStatus) {
  plug({});
  RawHost host(bridge);
  // No flicker capture was taken: nothing to read out.
  const auto [data, status] = host.transact(frame(0x6001, 2, 10, {5}), 10);
  // The 10 announced bytes come as zeros even though the command failed. A host therefore has to
  // read them before the status, or it would take data for the status.
  EXPECT_EQ(data, Bytes(10, 0));
  EXPECT_EQ(status.word, 0x8004);
}

TEST_F(SimMeterWire, AWriteCommandTakesItsDataPhaseInAnyNumberOfTransfers) {
  auto meter = plug({});
  RawHost host(bridge);
  Bytes payload(40);
  // Fills the payload with 1 to 40, so a lost, repeated or swapped byte would show in the
  // comparison at the end.
  for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<std::uint8_t>(i + 1);
  ASSERT_EQ(host.write(frame(0x0009, 3, 40)), kBridgeOk);
  ASSERT_EQ(host.write(Bytes(payload.begin(), payload.begin() + 24)), kBridgeOk);
  int readStatus = 0;
  EXPECT_TRUE(host.read(16, &readStatus).empty()) << "no status before the whole payload";
  EXPECT_EQ(readStatus, kBridgeTimedOut);
  // The remaining 16 bytes complete the announced 40, and only now is the status sent. The
  // timed-out read in between did not disturb the transfer.
  ASSERT_EQ(host.write(Bytes(payload.begin() + 24, payload.end())), kBridgeOk);
  EXPECT_EQ(host.status().word, kSimStatusOk);
  EXPECT_EQ(meter->commands().back().payload, payload);
}

TEST_F(SimMeterWire, ANewFrameEndsAnUnfinishedDataPhaseButNotAnUnreadAnswer) {
  plug({});
  RawHost host(bridge);
  ASSERT_EQ(host.write(frame(0x0009, 3, 40)), kBridgeOk);
  // Sends 10 of the 40 announced bytes. The 26-byte probe frame that follows would fit in the 30
  // still due, but the meter takes it as a new command. The first status to arrive has id 4, so
  // the broken-off command gets none.
  ASSERT_EQ(host.write(Bytes(10, 0xEE)), kBridgeOk);
  const auto [probe, status] = host.transact(frame(0x0101, 4, 8), 8);
  EXPECT_EQ(status.id, 4u);
  EXPECT_EQ(get32(probe, 4), 1u);

  // What the meter answered stays on its way, as a real meter's does: the next reads get it
  // first, then the answer to the next command.
  ASSERT_EQ(host.write(frame(0x0101, 5, 8)), kBridgeOk);
  ASSERT_EQ(host.write(frame(0x0102, 6, 8)), kBridgeOk);
  EXPECT_EQ(get32(host.read(8), 4), 1u);
  EXPECT_EQ(host.status().id, 5u);
  EXPECT_EQ(get32(host.read(8), 4), kSimLatestProtocolVersion);
  EXPECT_EQ(host.status().id, 6u);
}

TEST_F(SimMeterWire, KeepsOnlyItsLatestCommandsInItsLog) {
  auto meter = plug({});
  RawHost host(bridge);
  const std::size_t sent = kSimMeterCommandLog + 10;
  for (std::size_t id = 1; id <= sent; ++id)
    host.transact(frame(0x0101, static_cast<std::uint32_t>(id), 8), 8);
  const auto commands = meter->commands();
  ASSERT_EQ(commands.size(), kSimMeterCommandLog);
  // Ten commands more than the log holds were sent, so ids 1 to 10 are gone and 11 is the oldest
  // left.
  EXPECT_EQ(commands.front().transactionId, 11u);
  EXPECT_EQ(commands.back().transactionId, sent);
  EXPECT_EQ(meter->commandCount(0x0101), sent) << "the count goes on";
}

TEST_F(SimMeterWire, AReadEndsWithTheTransferTheMeterIsSending) {
  plug({});
  RawHost host(bridge);
  ASSERT_EQ(host.write(frame(0x0101, 1, 8)), kBridgeOk);
  // Answer and status together are exactly the 24 bytes asked for, yet the read returns only the
  // first 8. Transfers are not joined, so the host needs one read for each.
  EXPECT_EQ(host.read(24).size(), 8u) << "the answer, not the status behind it";
  EXPECT_EQ(host.read(24).size(), 16u);
}

TEST_F(SimMeterWire, ReadOutsComeFromTheSignalFrameByFrame) {
  // Gives each sample a value made from its own arguments, so a swapped channel, frame or index
  // changes the numbers read out.
  struct Ramp final : SimSignal {
    std::uint16_t flickerCount(std::uint32_t channel, std::uint32_t rate, std::uint32_t i) const override {
      return static_cast<std::uint16_t>(channel * 1000 + rate / 1000 + i);
    }
    std::uint16_t pixelCount(std::uint32_t t, std::uint32_t frame, std::uint32_t pixel) const override {
      return static_cast<std::uint16_t>(t + 100 * frame + pixel);
    }
  };
  SimMeterConfig config;
  config.pixelCount = 3;
  auto meter = plug(config);
  meter->setSignal(std::make_shared<Ramp>());
  RawHost host(bridge);

  // The parameters are rate, sample count and channel. Sample i is 2 * 1000 + 8000 / 1000 + i,
  // which gives 2008, 2009 and 2010.
  ASSERT_EQ(host.transact(frame(0x6000, 1, 0, {8000, 3, 2})).second.word, kSimStatusOk);
  const Bytes flicker = host.transact(frame(0x6001, 2, 6, {3}), 6).first;
  EXPECT_EQ((std::vector<int>{get16(flicker, 0), get16(flicker, 2), get16(flicker, 4)}),
            (std::vector<int>{2008, 2009, 2010}));

  ASSERT_EQ(host.transact(frame(0x6010, 3, 0, {50, 2, 7})).second.word, kSimStatusOk);  // rate, frames, time
  // Here the parameter counts pixel values, not frames: 2 frames of 3 pixels make 6 values, or 12
  // bytes. With time 7, the first frame is 7, 8, 9 and the second starts at 7 + 100.
  const Bytes burst = host.transact(frame(0x6011, 4, 12, {6}), 12).first;
  std::vector<int> values;
  for (std::size_t i = 0; i < 6; ++i) values.push_back(get16(burst, 2 * i));
  EXPECT_EQ(values, (std::vector<int>{7, 8, 9, 107, 108, 109}));

  ASSERT_EQ(host.transact(frame(0x6020, 5, 0, {20, 2})).second.word, kSimStatusOk);  // time, frames
  // This read-out counts in frames: 2 frames of 3 pixels at 2 bytes each are 12 bytes. Offset 10
  // holds the last pixel of the second frame, 20 + 100 * 1 + 2 = 122.
  const auto [frames, status] = host.transact(frame(0x6021, 6, 12, {2}), 12);
  EXPECT_EQ(status.word, kSimStatusOk);
  EXPECT_EQ(get16(frames, 10), 20 + 100 + 2);
  EXPECT_EQ(host.transact(frame(0x6021, 7, 18, {3}), 18).second.word, 0x8004) << "only 2 frames taken";
}

TEST_F(SimMeterWire, RecordsEveryFrameItReceived) {
  auto meter = plug({});
  RawHost host(bridge);
  host.transact(frame(0x1001, 10, 0, {25, 0, 1}));
  Bytes junk = frame(0x0101, 11, 8);
  // Clears the magic, so the meter doesn't take the bytes as a frame. It still logs them, with
  // status word 0, and sends nothing back, which is why no read follows the write.
  put32(junk, 0, 0);
  host.write(junk);
  const auto commands = meter->commands();
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].opcode, 0x1001);
  EXPECT_EQ(commands[0].transactionId, 10u);
  EXPECT_EQ(commands[0].parameters, (std::vector<std::uint32_t>{25, 0, 1}));
  EXPECT_EQ(commands[0].statusWord, kSimStatusOk);
  EXPECT_EQ(commands[1].statusWord, 0) << "not a frame: not answered";
  EXPECT_EQ(meter->commandCount(0x1001), 1u);
}

}  // namespace
}  // namespace orva
