/*
 * Runs the transport functions against two bridges: a scripted one, whose log shows which calls
 * the transport made and with what sizes and time-outs, and a simulated one that can block an
 * enumeration. The transport functions take no bridge argument, so UsbInit sets the one they all
 * use, and each fixture takes it away again at the end. The tests cover the cutting of transfers
 * into chunks, failures part way, time-outs, opening and closing, serial texts, and the lock that
 * enumeration holds but transfers do not.
 */
#include "instrument/usb/usb_transport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "instrument/sim/sim_bridge.h"
#include "platform/clock.h"
#include "tests/instrument/usb/scripted_bridge.h"

namespace orva {
namespace {

using testing::ScriptedBridge;
using testing::ScriptedCall;
using Sizes = std::vector<std::uint32_t>;

class Transport : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(UsbInit(bridge)); }
  // Takes the bridge out again, so the next test cannot run on this one's.
  void TearDown() override { UsbInit(nullptr); }

  std::shared_ptr<ScriptedBridge> bridge = std::make_shared<ScriptedBridge>();
};

struct ChunkCase {
  std::uint32_t length;
  Sizes chunks;
};

class TransportChunks : public Transport, public ::testing::WithParamInterface<ChunkCase> {};

TEST_P(TransportChunks, WritesGoOutInChunksOfAtMost1024Bytes) {
  const ChunkCase& c = GetParam();
  const std::vector<std::uint8_t> data(c.length, 0x5A);
  // Preset to a wrong count, so the length 0 case shows that the transfer writes 0 itself although
  // no chunk goes out.
  std::uint32_t written = 99;
  EXPECT_TRUE(UsbWrite(1, data, written, 5000));
  EXPECT_EQ(written, c.length);
  EXPECT_EQ(bridge->sizesOf(ScriptedCall::Write), c.chunks);
}

TEST_P(TransportChunks, ReadsComeInChunksOfAtMost1024BytesInOrder) {
  const ChunkCase& c = GetParam();
  std::vector<std::uint8_t> data(c.length, 0);
  std::uint32_t read = 99;
  EXPECT_TRUE(UsbRead(1, data, read, 5000));
  EXPECT_EQ(read, c.length);
  EXPECT_EQ(bridge->sizesOf(ScriptedCall::Read), c.chunks);
  // The pattern runs on across bridge calls, so a chunk stored a few bytes off shows at its first
  // wrong index.
  for (std::size_t i = 0; i < data.size(); ++i) ASSERT_EQ(data[i], ScriptedBridge::pattern(i)) << i;
}

// 2500 bytes make 1024 + 1024 + 452, and 1025 leaves a last chunk of one byte. Length 0 must not
// reach the bridge at all.
INSTANTIATE_TEST_SUITE_P(Lengths, TransportChunks,
                         ::testing::Values(ChunkCase{0, {}}, ChunkCase{16, {16}}, ChunkCase{1024, {1024}},
                                           ChunkCase{1025, {1024, 1}}, ChunkCase{2500, {1024, 1024, 452}}),
                         [](const auto& info) { return "Bytes" + std::to_string(info.param.length); });

struct FailureCase {
  const char* name;
  bool isRead;
  bool shortChunk;  // else the chunk's call fails
  // Counted from 0, as the scripted bridge counts its transfers.
  int chunk;
  // Bytes reported in total: the whole chunks before the bad one plus what a short chunk still
  // moved.
  std::uint32_t moved;
  // The sizes asked for, the bad chunk included; a chunk after it would show as one entry too
  // many.
  Sizes calls;
};

class TransportFailures : public Transport, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(TransportFailures, AFailedOrShortChunkEndsTheTransferWithFalse) {
  const FailureCase& c = GetParam();
  (c.isRead ? (c.shortChunk ? bridge->shortRead : bridge->failRead)
            : (c.shortChunk ? bridge->shortWrite : bridge->failWrite)) = c.chunk;
  // 2500 bytes give chunks 0, 1 and 2, so a case can hit the first, a middle or the last one.
  std::vector<std::uint8_t> data(2500, 0);
  std::uint32_t moved = 0;
  const bool ok = c.isRead ? UsbRead(1, data, moved, 5000) : UsbWrite(1, data, moved, 5000);
  EXPECT_FALSE(ok);
  EXPECT_EQ(moved, c.moved);
  EXPECT_EQ(bridge->sizesOf(c.isRead ? ScriptedCall::Read : ScriptedCall::Write), c.calls);
}

// A short chunk lacks 24 bytes: a short second read gives 1024 + 1000 = 2024, a short last one
// 2048 + 428 = 2476. A failed chunk adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Chunks, TransportFailures,
    ::testing::Values(FailureCase{"ReadFirstFails", true, false, 0, 0, {1024}},
                      FailureCase{"ReadSecondFails", true, false, 1, 1024, {1024, 1024}},
                      FailureCase{"ReadSecondShort", true, true, 1, 1024 + 1000, {1024, 1024}},
                      FailureCase{"ReadLastShort", true, true, 2, 2048 + 428, {1024, 1024, 452}},
                      FailureCase{"WriteSecondFails", false, false, 1, 1024, {1024, 1024}},
                      FailureCase{"WriteFirstShort", false, true, 0, 1000, {1024}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Transport, EachTransferRunsWithItsOwnTimeOutAndLeavesTheBridgeDefaultsAlone) {
  // 1500 bytes need two chunks, hence two time-outs in each list below: the second chunk must
  // carry the caller's value as well.
  std::vector<std::uint8_t> data(1500, 0);
  std::uint32_t moved = 0;
  ASSERT_TRUE(UsbWrite(1, data, moved, 700));
  ASSERT_TRUE(UsbRead(1, data, moved, 9000));
  std::vector<std::uint32_t> writeTimeouts, readTimeouts;
  for (const auto& call : bridge->calls()) {
    if (call.op == ScriptedCall::Write) writeTimeouts.push_back(call.timeoutMs);
    if (call.op == ScriptedCall::Read) readTimeouts.push_back(call.timeoutMs);
  }
  EXPECT_EQ(writeTimeouts, (Sizes{700, 700}));
  EXPECT_EQ(readTimeouts, (Sizes{9000, 9000}));
  // Only the start-up touched the bridge-wide time-outs.
  EXPECT_EQ(bridge->sizesOf(ScriptedCall::SetTimeouts).size(), 1u);
  EXPECT_TRUE(bridge->sizesOf(ScriptedCall::GetTimeouts).empty());
  std::uint32_t readDefault = 0, writeDefault = 0;
  // This call is logged like any other, so it has to come after the check that no GetTimeouts was
  // made.
  bridge->getTimeouts(readDefault, writeDefault);
  EXPECT_EQ(readDefault, 5000u);
  EXPECT_EQ(writeDefault, 5000u);
}

// Each thread makes 50 transfers of four chunks, so their calls have many chances to interleave.
// Only one thread reads, because the scripted bridge's stream offset has no lock.
TEST_F(Transport, ConcurrentTransfersKeepTheirOwnTimeOuts) {
  // Two meters' threads transfer at once; neither may run with the other's time-out.
  std::vector<std::uint8_t> a(4096, 0), b(4096, 0);
  std::thread reader([&] {
    std::uint32_t moved = 0;
    for (int i = 0; i < 50; ++i) UsbRead(1, a, moved, 111);
  });
  std::thread writer([&] {
    std::uint32_t moved = 0;
    for (int i = 0; i < 50; ++i) UsbWrite(2, b, moved, 222);
  });
  reader.join();
  writer.join();
  for (const auto& call : bridge->calls()) {
    if (call.op == ScriptedCall::Read) {
      EXPECT_EQ(call.timeoutMs, 111u);
    } else if (call.op == ScriptedCall::Write) {
      EXPECT_EQ(call.timeoutMs, 222u);
    }
  }
}

TEST_F(Transport, CountAnswersTheBridgeOrMinusOneOnFailure) {
  bridge->serials = {"A", "B", "C"};
  EXPECT_EQ(UsbDeviceCount(), 3);
  // A failed count must differ from an empty bus, which would answer 0.
  bridge->failCount = true;
  EXPECT_EQ(UsbDeviceCount(), -1);
}

TEST_F(Transport, OpenNeedsADeviceOnTheBusAndKeepsTheHandleOnlyOnSuccess) {
  // A marker value: the failed opens below must leave it in place.
  UsbHandle handle = 7;
  EXPECT_FALSE(UsbOpen(handle, 0));
  EXPECT_TRUE(bridge->sizesOf(ScriptedCall::Open).empty()) << "no open without a device";
  bridge->serials = {"A"};
  bridge->failOpen = true;
  EXPECT_FALSE(UsbOpen(handle, 0));
  EXPECT_EQ(handle, 7u);
  bridge->failOpen = false;
  EXPECT_TRUE(UsbOpen(handle, 0));
  EXPECT_EQ(handle, bridge->nextHandle);
  // The device is there and opening works again, so only the negative index can be the reason.
  EXPECT_FALSE(UsbOpen(handle, -1));
}

TEST_F(Transport, CloseIsAttemptedOnlyWhileADeviceIsReported) {
  EXPECT_FALSE(UsbClose(0x1234));
  EXPECT_TRUE(bridge->sizesOf(ScriptedCall::Close).empty());
  bridge->serials = {"A"};
  EXPECT_TRUE(UsbClose(0x1234));
  // For a Close the logged size is the handle, so this checks that the right one was passed on.
  EXPECT_EQ(bridge->sizesOf(ScriptedCall::Close), Sizes{0x1234});
  bridge->failClose = true;
  EXPECT_FALSE(UsbClose(0x1234));
  bridge->failCount = true;
  EXPECT_FALSE(UsbClose(0x1234));
  // Two closes reached the bridge, the good one and the failing one; the third call stopped at the
  // failed count.
  EXPECT_EQ(bridge->sizesOf(ScriptedCall::Close).size(), 2u);
}

struct SerialCase {
  std::size_t length;
  int capacity;
  bool fits;
};

class TransportSerials : public Transport, public ::testing::WithParamInterface<SerialCase> {};

TEST_P(TransportSerials, ASerialIsCopiedOnlyWhenItFitsWithItsTerminator) {
  const SerialCase& c = GetParam();
  std::string serial(c.length, 'S');
  // A different last character makes a lost end visible, which a text of equal letters would hide
  // from the eye.
  if (!serial.empty()) serial.back() = 'E';
  bridge->serials = {serial};
  // Eight more bytes than the capacity told to the function, so a refused serial must leave those
  // behind the end alone too.
  std::vector<char> out(static_cast<std::size_t>(c.capacity) + 8, '#');
  EXPECT_EQ(UsbGetSerial(0, out.data(), c.capacity), c.fits);
  if (c.fits) {
    EXPECT_EQ(std::string(out.data()), serial.substr(0, std::min<std::size_t>(c.length, 255)));
  } else {
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](char ch) { return ch == '#'; })) << "output untouched";
  }
}

// 31 characters and the terminator just fill 32, while 32 characters would need 33. The empty
// serial still needs one byte.
INSTANTIATE_TEST_SUITE_P(Lengths, TransportSerials,
                         ::testing::Values(SerialCase{31, 32, true}, SerialCase{32, 32, false},
                                           SerialCase{0, 1, true}, SerialCase{255, 256, true},
                                           // the bridge fills the whole buffer: cut to 255
                                           SerialCase{256, 256, true}, SerialCase{256, 255, false}),
                         [](const auto& info) {
                           // Length 256 occurs with two capacities, so both numbers are needed to
                           // keep the test names apart.
                           return "Length" + std::to_string(info.param.length) + "Capacity" +
                                  std::to_string(info.param.capacity);
                         });

TEST_F(Transport, SerialFailsForABridgeFailureOrABadIndex) {
  bridge->serials = {"A"};
  char out[32] = "untouched";
  bridge->failSerial = true;
  EXPECT_FALSE(UsbGetSerial(0, out, 32));
  bridge->failSerial = false;
  EXPECT_FALSE(UsbGetSerial(1, out, 32));
  EXPECT_FALSE(UsbGetSerial(-1, out, 32));
  EXPECT_STREQ(out, "untouched");
}

TEST(TransportInit, SetsTheBridgeTimeOutsAndWithoutABridgeEveryOperationFails) {
  auto bridge = std::make_shared<ScriptedBridge>();
  bridge->serials = {"A"};
  ASSERT_TRUE(UsbInit(bridge));
  std::uint32_t readMs = 0, writeMs = 0;
  // Asked of the bridge itself, to see what the start-up stored there.
  bridge->getTimeouts(readMs, writeMs);
  EXPECT_EQ(readMs, kUsbDefaultTimeoutMs);
  EXPECT_EQ(writeMs, kUsbDefaultTimeoutMs);

  // Starting without a bridge is reported as a failure and also drops the bridge in use. That
  // bridge still lists a device, so the failures below come from its absence.
  EXPECT_FALSE(UsbInit(nullptr));
  UsbHandle handle = 0;
  char serial[32];
  std::array<std::uint8_t, 4> data{};
  std::uint32_t moved = 0;
  EXPECT_EQ(UsbDeviceCount(), -1);
  EXPECT_FALSE(UsbGetSerial(0, serial, 32));
  EXPECT_FALSE(UsbOpen(handle, 0));
  EXPECT_FALSE(UsbClose(handle));
  EXPECT_FALSE(UsbWrite(handle, data, moved, 10));
  EXPECT_FALSE(UsbRead(handle, data, moved, 10));
}

// The transport lock, held by an enumeration that the simulated bridge keeps blocked.
class TransportLock : public ::testing::Test {
 protected:
  void SetUp() override {
    bridge->plug(SimBrandMeterConfig(1));
    ASSERT_TRUE(UsbInit(bridge, clock));
  }
  // The order matters: the holder thread is stuck in the enumeration until it is released, so
  // joining first would hang. The bridge goes last, when no thread is inside the transport. A test
  // may have joined the holder already.
  void TearDown() override {
    bridge->releaseEnumeration();
    if (holder.joinable()) holder.join();
    UsbInit(nullptr);
  }
  // Starts a thread whose count holds the lock until the enumeration is released.
  void holdTransportLock() {
    // Blocked before the thread starts, or the count could pass through and never hold the lock.
    bridge->blockEnumeration();
    holder = std::thread([this] { heldCount = UsbDeviceCount(); });
    while (bridge->enumerationWaiters() == 0) std::this_thread::yield();
  }

  // Declared before the bridge that is built from it, so it also outlives it.
  platform::ManualClock clock;
  std::shared_ptr<SimBridge> bridge = std::make_shared<SimBridge>(clock);
  std::thread holder;
  // Neither a count nor the -1 of a failure, so it shows that the holder has not finished.
  std::atomic<int> heldCount{-2};
};

TEST_F(TransportLock, ALockHeldLongerThan3000MsMakesCountMinusOneAndTheOthersFalse) {
  holdTransportLock();
  const auto start = clock.elapsed();
  EXPECT_EQ(UsbDeviceCount(), -1);
  // The wait is measured on the manual clock, so this checks how far the transport's waiting moved
  // it, not real time.
  EXPECT_GE(clock.elapsed() - start, kUsbLockWait);
  char serial[32];
  UsbHandle handle = 0;
  EXPECT_FALSE(UsbGetSerial(0, serial, 32));
  EXPECT_FALSE(UsbOpen(handle, 0));
  EXPECT_FALSE(UsbClose(handle));

  bridge->releaseEnumeration();
  holder.join();
  // The holder's own count was only delayed: once released it finds the one meter plugged in
  // SetUp, and the lock is free again.
  EXPECT_EQ(heldCount, 1);
  EXPECT_EQ(UsbDeviceCount(), 1);
}

TEST_F(TransportLock, TransfersDoNotWaitForTheTransportLock) {
  UsbHandle handle = 0;
  // Opening needs the transport lock, so it must come before the lock is held.
  ASSERT_TRUE(UsbOpen(handle, 0));
  holdTransportLock();
  const std::array<std::uint8_t, 3> garbage{1, 2, 3};
  std::uint32_t moved = 0;
  const auto start = clock.elapsed();
  EXPECT_TRUE(UsbWrite(handle, garbage, moved, 5000));
  // The clock has not moved at all, so the write did not spend time on it waiting for the lock.
  EXPECT_EQ(clock.elapsed(), start);
}

}  // namespace
}  // namespace orva
