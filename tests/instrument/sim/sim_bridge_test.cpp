// The simulated bridge: its bus, handles, faults and call log.
#include "instrument/sim/sim_bridge.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "tests/instrument/sim/raw_host.h"

namespace orva {
namespace {

using namespace std::chrono_literals;
using testing::Bytes;
using testing::frame;
using testing::get32;
using testing::named;
using testing::RawHost;

// Takes the device count first, then reads one serial for each index below it, so the result keeps
// the order of the bus. If the count fails, the list stays empty and the failed expectation is
// recorded. The checks are EXPECT because gtest's ASSERT macros can't be used in a function that
// returns a value.
std::vector<std::string> bus(SimBridge& bridge) {
  std::uint32_t count = 0;
  EXPECT_EQ(bridge.deviceCount(count), kBridgeOk);
  std::vector<std::string> serials;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::array<char, kBridgeSerialBufferSize> text{};
    EXPECT_EQ(bridge.serialText(i, text), kBridgeOk);
    serials.emplace_back(text.data());
  }
  return serials;
}

// The clock is declared before the bridge because members are built in that order and the bridge
// is constructed on the clock. The clock is a manual one that a timed-out read moves forward, so
// these tests spend no real time on timeouts.
class SimBus : public ::testing::Test {
 protected:
  platform::ManualClock clock;
  SimBridge bridge{clock};
};

TEST_F(SimBus, MetersComeAndGoInBusOrder) {
  bridge.plug(named("A"));
  bridge.plug(named("B"));
  bridge.plug(named("C"));
  EXPECT_EQ(bus(bridge), (std::vector<std::string>{"A", "B", "C"}));
  // Pulling B closes the gap: C moves from index 2 to index 1, so index 2 is past the end for both
  // serialText and open below. A second unplug of the same serial finds nothing and returns false.
  EXPECT_TRUE(bridge.unplug("B"));
  EXPECT_FALSE(bridge.unplug("B"));
  EXPECT_EQ(bus(bridge), (std::vector<std::string>{"A", "C"}));
  std::array<char, kBridgeSerialBufferSize> text{};
  EXPECT_EQ(bridge.serialText(2, text), kBridgeDeviceNotFound);
  UsbHandle handle = 0;
  EXPECT_EQ(bridge.open(2, handle), kBridgeDeviceNotFound);
}

TEST_F(SimBus, AMeterHasOneConnectionAtATime) {
  bridge.plug(named("A"));
  UsbHandle first = 0, second = 0;
  ASSERT_EQ(bridge.open(0, first), kBridgeOk);
  // The refusal is about the connection, not the meter: once the first handle is closed, the same
  // index opens again. The new handle has a different value, so a stale copy of the first can't
  // pass for the second.
  EXPECT_EQ(bridge.open(0, second), kBridgeDeviceBusy);
  EXPECT_EQ(bridge.close(first), kBridgeOk);
  EXPECT_EQ(bridge.close(first), kBridgeInvalidHandle);
  EXPECT_EQ(bridge.open(0, second), kBridgeOk);
  EXPECT_NE(first, second);
}

// The old handle goes through two stages. While the meter is off the bus, its calls report that
// the device is not found; once the meter is back, they report an invalid handle. Only a handle
// opened after the return reaches the meter.
TEST_F(SimBus, APulledMeterFailsItsHandleAndComesBackFreshWhenPluggedAgain) {
  auto meter = bridge.plug(named("A"));
  RawHost old(bridge);
  ASSERT_TRUE(bridge.unplug("A"));
  EXPECT_FALSE(meter->attached());
  EXPECT_EQ(old.write(frame(0x0101, 1, 8)), kBridgeDeviceNotFound);
  int status = 0;
  old.read(8, &status);
  EXPECT_EQ(status, kBridgeDeviceNotFound);

  // Plugs the same meter object back in rather than a new one with the same serial, so the dead
  // handle can't be put down to a different meter.
  bridge.plug(meter);
  EXPECT_EQ(old.write(frame(0x0101, 1, 8)), kBridgeInvalidHandle) << "the old handle stays dead";
  RawHost fresh(bridge);
  EXPECT_EQ(fresh.transact(frame(0x0101, 2, 8), 8).second.word, 0x8000);
  // A handle that died with its meter can still be closed once without an error, unlike one that
  // was already closed.
  EXPECT_EQ(bridge.close(old.handle()), kBridgeOk);
}

// A meter whose answer comes after the host gave up: the bytes reach the next read.
TEST_F(SimBus, AnAnswerThatCameAfterTheReadTimedOutReachesTheNextRead) {
  bridge.plug(named("A"));
  RawHost host(bridge);
  // The last two fields are how many matching calls to let through and how many to hit after that.
  // With 0 and 1, just the first read from A times out.
  bridge.addFault({BridgeOp::Read, SimCallFaultKind::TimeOut, "A", 0, 1});
  ASSERT_EQ(host.write(frame(0x0101, 7, 8)), kBridgeOk);
  int status = 0;
  EXPECT_TRUE(host.read(8, &status).empty());
  EXPECT_EQ(status, kBridgeTimedOut);
  ASSERT_EQ(host.write(frame(0x0102, 8, 8)), kBridgeOk);
  // The timed-out read took nothing from the queue. After the second command it holds the probe's
  // 8 bytes, the status for id 7, the version's 8 bytes and the status for id 8, and the four
  // reads take them in that order.
  EXPECT_EQ(get32(host.read(8), 4), 1u) << "the probe's answer, late";
  EXPECT_EQ(host.status().id, 7u);
  EXPECT_EQ(get32(host.read(8), 4), kSimLatestProtocolVersion);
  EXPECT_EQ(host.status().id, 8u);
}

TEST_F(SimBus, AHandleIsOpenUntilItsMeterIsPulledEvenWhenPluggedAgain) {
  auto meter = bridge.plug(named("A"));
  RawHost host(bridge);
  EXPECT_TRUE(bridge.handleOpen(host.handle()));
  EXPECT_FALSE(bridge.handleOpen(host.handle() + 1));
  ASSERT_TRUE(bridge.unplug("A"));
  bridge.plug(meter);
  // Being plugged in again isn't enough: the meter is attached here, yet the handle opened before
  // the pull stays closed.
  EXPECT_FALSE(bridge.handleOpen(host.handle()));
  RawHost again(bridge);
  EXPECT_TRUE(bridge.handleOpen(again.handle()));
  EXPECT_EQ(bridge.close(again.handle()), kBridgeOk);
  EXPECT_FALSE(bridge.handleOpen(again.handle()));
}

TEST_F(SimBus, KeepsOnlyItsLatestCallsInItsLog) {
  bridge.plug(named("A"));
  // Makes five calls more than the log holds, so that the oldest entries have to go.
  for (std::size_t n = 0; n < kSimBridgeCallLog + 5; ++n) {
    std::uint32_t count = 0;
    bridge.deviceCount(count);
  }
  const auto calls = bridge.calls();
  ASSERT_EQ(calls.size(), kSimBridgeCallLog);
  // Ordinals run without a gap through the kept entries and are not renumbered when old ones are
  // dropped. A first ordinal above 5 shows that entries went from the front.
  EXPECT_EQ(calls.back().ordinal - calls.front().ordinal + 1, kSimBridgeCallLog);
  EXPECT_GT(calls.front().ordinal, 5u);
}

TEST_F(SimBus, AReadWithNothingToSendTimesOutOnTheBridgeClock) {
  bridge.plug(named("A"));
  RawHost host(bridge);
  Bytes buffer(16);
  std::uint32_t got = 0;
  const auto before = clock.elapsed();
  EXPECT_EQ(bridge.read(host.handle(), buffer, got, 250), kBridgeTimedOut);
  EXPECT_EQ(got, 0u);
  // The manual clock moves by exactly the timeout asked for, here 250 ms, which shows that the
  // bridge waits on its own clock and not on real time.
  EXPECT_EQ(clock.elapsed() - before, 250ms);
}

TEST(SimBusThreads, AReadWaitingForAnAnswerEndsWhenTheMeterIsPulled) {
  SimBridge bridge;  // the real clock: the read would wait its whole 60 s
  bridge.plug(named("A"));
  RawHost host(bridge);
  std::atomic<int> status{-1};
  std::thread reader([&] {
    Bytes buffer(16);
    std::uint32_t got = 0;
    status = bridge.read(host.handle(), buffer, got, 60000);
  });
  // Pull it out while the reader waits (or before it starts: either way it must not wait).
  std::this_thread::sleep_for(5ms);
  // The unplug has to end the blocked read itself. If it did not, the join below would last until
  // the 60 s timeout, and the status would be a timeout instead of a missing device.
  bridge.unplug("A");
  reader.join();
  EXPECT_EQ(status, kBridgeDeviceNotFound);
}

TEST(SimBusThreads, ABlockedEnumerationWaitsUntilReleased) {
  SimBridge bridge;
  bridge.plug(named("A"));
  bridge.blockEnumeration();
  // No real count is negative, so -1 means that the thread has not yet come back from deviceCount.
  std::atomic<int> count{-1};
  std::thread enumerator([&] {
    std::uint32_t n = 0;
    bridge.deviceCount(n);
    count = static_cast<int>(n);
  });
  while (bridge.enumerationWaiters() == 0) std::this_thread::yield();
  // The loop above ends only when a waiter is registered, so the thread is known to be held inside
  // the call here. Without that wait, -1 could merely mean that the thread had not started.
  EXPECT_EQ(count, -1);
  bridge.releaseEnumeration();
  enumerator.join();
  EXPECT_EQ(count, 1);
}

// One row of the table: a fault, and what three reads in a row must return under it. Entry i of
// both arrays belongs to probe i. The name becomes part of the gtest test name, so it must be
// unique and free of spaces and punctuation.
struct CallFaultCase {
  const char* name;
  SimCallFault fault;
  // Status of the 1st, 2nd and 3rd probe transaction's answer read (8 bytes asked).
  std::array<int, 3> statuses;
  std::array<std::uint32_t, 3> got;
};

class SimCallFaults : public SimBus, public ::testing::WithParamInterface<CallFaultCase> {};

// Sends three probes but reads only 8 bytes after each, leaving the 16-byte statuses queued.
// Without a fault, the second read therefore gets the first half of the first status and the third
// read gets the rest, which still makes 8 bytes each time.
TEST_P(SimCallFaults, HitOnlyTheCallsTheyAreMeantFor) {
  bridge.plug(named("A"));
  bridge.addFault(GetParam().fault);
  RawHost host(bridge);
  for (std::size_t i = 0; i < 3; ++i) {
    // The result is ignored because in the vanishing row the third write goes to a meter that is
    // already gone.
    host.write(frame(0x0101, 1, 8));
    Bytes buffer(8);
    // Starts at a value that no row expects, so a failed read has to set the count to 0 itself.
    std::uint32_t got = 99;
    EXPECT_EQ(bridge.read(host.handle(), buffer, got, 10), GetParam().statuses[i]) << "probe " << i;
    EXPECT_EQ(got, GetParam().got[i]) << "probe " << i;
  }
}

// In the fault's last two numbers, 1 and 1 spare the first read and hit only the second, while 1
// and kSimEveryTime hit the second and those after it. A short first read returns 4 of the 8 bytes
// asked. The second read then gets just the other 4, because a read stops at the end of the
// answer, and the third gets 8 from the status behind it.
INSTANTIATE_TEST_SUITE_P(Faults, SimCallFaults,
                         ::testing::Values(CallFaultCase{"SecondReadFails",
                                                         {BridgeOp::Read, SimCallFaultKind::Fail, "", 1, 1},
                                                         {kBridgeOk, kBridgeReadError, kBridgeOk},
                                                         {8, 0, 8}},
                                           CallFaultCase{
                                               "ReadsFailFromTheSecondOn",
                                               {BridgeOp::Read, SimCallFaultKind::Fail, "", 1, kSimEveryTime},
                                               {kBridgeOk, kBridgeReadError, kBridgeReadError},
                                               {8, 0, 0}},
                                           // What a short read leaves comes with the next.
                                           CallFaultCase{"FirstReadShort",
                                                         {BridgeOp::Read, SimCallFaultKind::Short, "A", 0, 1},
                                                         {kBridgeOk, kBridgeOk, kBridgeOk},
                                                         {4, 4, 8}},
                                           CallFaultCase{"OtherMetersFaultOnly",
                                                         {BridgeOp::Read, SimCallFaultKind::Fail, "B", 0, 3},
                                                         {kBridgeOk, kBridgeOk, kBridgeOk},
                                                         {8, 8, 8}},
                                           CallFaultCase{"WritesFaultNotReads",
                                                         {BridgeOp::Write, SimCallFaultKind::Fail, "", 0, 0},
                                                         {kBridgeOk, kBridgeOk, kBridgeOk},
                                                         {8, 8, 8}},
                                           CallFaultCase{"MeterVanishesAtTheSecondRead",
                                                         {BridgeOp::Read, SimCallFaultKind::Vanish, "", 1, 1},
                                                         {kBridgeOk, kBridgeDeviceNotFound, kBridgeDeviceNotFound},
                                                         {8, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimBus, AVanishingWriteTakesTheMeterOffTheBus) {
  bridge.plug(named("A"));
  bridge.plug(named("B"));
  // Leaves out the two counts, and the defaults hit the first write. The fault acts during the
  // call: the write itself fails, and A is off the bus when it returns.
  bridge.addFault({BridgeOp::Write, SimCallFaultKind::Vanish, "A"});
  RawHost host(bridge);
  EXPECT_EQ(host.write(frame(0x0101, 1, 8)), kBridgeDeviceNotFound);
  EXPECT_EQ(bus(bridge), (std::vector<std::string>{"B"}));
}

TEST_F(SimBus, AShortWriteDeliversHalfTheFrame) {
  auto meter = bridge.plug(named("A"));
  bridge.addFault({BridgeOp::Write, SimCallFaultKind::Short});
  RawHost host(bridge);
  // Three parameters make a block of 4 + 3 * 4 = 16 bytes, and with the 24-byte header the frame
  // is 40. Half of that is 20 bytes, less than a header, so the meter counts no command.
  Bytes command = frame(0x1001, 1, 0, {10, 0, 0});  // 40 bytes
  std::uint32_t written = 0;
  // A short write still reports success, so only the written count tells the caller that bytes are
  // missing.
  EXPECT_EQ(bridge.write(host.handle(), command, written, 10), kBridgeOk);
  EXPECT_EQ(written, 20u);
  EXPECT_EQ(meter->commandCount(0x1001), 0u);
}

TEST_F(SimBus, EnumerationAndOpenFaults) {
  bridge.plug(named("A"));
  bridge.addFault({BridgeOp::DeviceCount, SimCallFaultKind::Fail});
  bridge.addFault({BridgeOp::SerialText, SimCallFaultKind::Fail, "A"});
  bridge.addFault({BridgeOp::Open, SimCallFaultKind::Vanish});
  std::uint32_t count = 7;
  EXPECT_NE(bridge.deviceCount(count), kBridgeOk);
  // A failed count leaves the caller's variable as it was.
  EXPECT_EQ(count, 7u);
  std::array<char, kBridgeSerialBufferSize> text{};
  EXPECT_NE(bridge.serialText(0, text), kBridgeOk);
  UsbHandle handle = 0;
  EXPECT_NE(bridge.open(0, handle), kBridgeOk);
  // The count and serial faults were used up by the calls above, so the enumeration inside bus()
  // succeeds and its empty list means that the meter really left.
  EXPECT_TRUE(bus(bridge).empty()) << "vanished while being opened";
}

struct StatusFaultCase {
  const char* name;
  SimStatusFault fault;
  // magic, id and word of the probe's status, three probes in a row (id 100 + i).
  std::array<bool, 3> damaged;
};

class SimStatusFaultsOnWire : public SimBus, public ::testing::WithParamInterface<StatusFaultCase> {};

TEST_P(SimStatusFaultsOnWire, DamageTheStatusFramesTheyAreMeantFor) {
  auto meter = bridge.plug(named("A"));
  meter->addStatusFault(GetParam().fault);
  RawHost host(bridge);
  for (std::uint32_t i = 0; i < 3; ++i) {
    const auto status = host.transact(frame(0x0101, 100 + i, 8), 8).second;
    // One wrong field is enough to count as damaged. The switch below then checks that the damage
    // is of the kind the row asked for.
    const bool intact = status.magic == 0x55443311 && status.id == 100 + i && status.word == 0x8000;
    EXPECT_EQ(!intact, GetParam().damaged[i]) << "probe " << i;
    if (intact) continue;
    switch (GetParam().fault.kind) {
      case SimStatusFaultKind::WrongMagic:
        EXPECT_NE(status.magic, 0x55443311u);
        break;
      case SimStatusFaultKind::WrongId:
        EXPECT_NE(status.id, 100 + i);
        EXPECT_EQ(status.word, 0x8000);
        break;
      case SimStatusFaultKind::StatusWord:
        EXPECT_EQ(status.word, GetParam().fault.statusWord);
        break;
    }
  }
}

// The fields after the kind are the status word, the opcode to match, how many statuses to spare
// and how many to hit. With 1 and 1, only the second probe's status is hit. The last row waits for
// 0x0102, so the three 0x0101 probes pass untouched.
INSTANTIATE_TEST_SUITE_P(
    Faults, SimStatusFaultsOnWire,
    ::testing::Values(
        StatusFaultCase{"WrongMagicOnce", {SimStatusFaultKind::WrongMagic}, {true, false, false}},
        StatusFaultCase{
            "WrongIdSecond", {SimStatusFaultKind::WrongId, 0, kSimAnyOpcode, 1, 1}, {false, true, false}},
        StatusFaultCase{"StatusWordAlways",
                        {SimStatusFaultKind::StatusWord, 0x8001, kSimAnyOpcode, 0, kSimEveryTime},
                        {true, true, true}},
        StatusFaultCase{"OtherOpcodeOnly",
                        {SimStatusFaultKind::StatusWord, 0x8001, 0x0102, 0, 3},
                        {false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimBus, LogsEveryCallInOrderWithItsSizes) {
  bridge.plug(named("A"));
  // Empties the log after plugging, so that it holds just what the host does from here on.
  bridge.clearCalls();
  RawHost host(bridge);
  host.transact(frame(0x0101, 1, 8), 8);
  const auto calls = bridge.calls();
  ASSERT_EQ(calls.size(), 4u);
  const std::array ops{BridgeOp::Open, BridgeOp::Write, BridgeOp::Read, BridgeOp::Read};
  // Opening moves no bytes. The probe frame is a 24-byte header plus a 2-byte block, 26 in all,
  // and its answer and status are read separately as 8 and 16.
  const std::array<std::uint32_t, 4> requested{0, 26, 8, 16};
  for (std::size_t i = 0; i < calls.size(); ++i) {
    // Compares with the first entry, so the check holds whatever ordinal the log has reached after
    // being cleared.
    EXPECT_EQ(calls[i].ordinal, calls[0].ordinal + i);
    EXPECT_EQ(calls[i].op, ops[i]);
    EXPECT_EQ(calls[i].requested, requested[i]);
    EXPECT_EQ(calls[i].usbSerial, "A");
    EXPECT_EQ(calls[i].status, kBridgeOk);
  }
  EXPECT_EQ(calls[2].transferred, 8u);
  EXPECT_EQ(calls[2].timeoutMs, 1000u);
}

TEST(SimBrandMeter, NumberedMetersHaveDistinctSerialsOfTheBrandModel) {
  const SimMeterConfig first = SimBrandMeterConfig(1);
  const SimMeterConfig twelfth = SimBrandMeterConfig(12);
  // The number is padded to four digits: 1 becomes 0001 and 12 becomes 0012.
  EXPECT_EQ(first.usbSerial, "SIMUSB0001");
  EXPECT_EQ(twelfth.serialNumber, "ORVA0012");
  EXPECT_EQ(first.typeCode, kSimBrandTypeCode);
  EXPECT_LT(first.usbSerial.size(), 32u) << "fits a device slot";
}

}  // namespace
}  // namespace orva
