/*
 * Checks LibusbBridge against the scripted bus, then the transport functions on top of it, and
 * last a bridge on the real libusb. Through the fixture, a test plugs in devices, calls the bridge
 * by index or handle and compares the status, the bytes moved, the device's records and the manual
 * clock. The fixture makes its bridge at the first call, so the options and init_ have to be set
 * before that. Devices can be changed later too, since test and bridge share them. Tests that plug
 * in a meter for each case pull the old one out, so that the next is at index 0 again.
 */
#include "instrument/usb/libusb_bridge.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "instrument/usb/usb_transport.h"
#include "tests/instrument/usb/fake_libusb.h"

namespace orva {
namespace {

using testing::BulkCall;
using testing::FakeDevice;
using testing::FakeLibusb;

constexpr std::uint16_t kVendor = kMeterBridgeIdentity.vendorId;
constexpr std::uint16_t kProduct = kMeterBridgeIdentity.productId;
constexpr char kRulePath[] = "/opt/orva-one/udev/60-orva-one-meters.rules";

// The values wrap after 255. With a start, the result is the tail of a longer run: counting(16, 4)
// equals bytes 4 to 19 of counting(20).
std::vector<std::uint8_t> counting(std::size_t size, std::uint8_t start = 0) {
  std::vector<std::uint8_t> bytes(size);
  std::iota(bytes.begin(), bytes.end(), start);
  return bytes;
}

class LibusbBridgeTest : public ::testing::Test {
 protected:
  // Made on first use, so that a test can first set up the bus and the options.
  LibusbBridge& bridge() {
    if (!bridge_) {
      options.clock = &clock;
      options.udevRulePath = kRulePath;
      options.notice = [this](const std::string& message) { notices.push_back(message); };
      // The new fake takes over the list of shared pointers, so the devices a test already holds
      // are the ones the bridge sees. From here on bus() gives this fake, and a device added later
      // goes to it and not to bus_.
      auto calls = std::make_unique<FakeLibusb>(clock);
      calls->init = init_;
      calls->devices = bus_.devices;
      calls->listResult = bus_.listResult;
      // Ownership moves to the bridge in the next statement, so the plain pointer has to be taken
      // first. It can be used as long as the bridge lives.
      fake_ = calls.get();
      bridge_ = std::make_shared<LibusbBridge>(std::move(calls), options);
    }
    return *bridge_;
  }
  std::shared_ptr<LibusbBridge> sharedBridge() {
    bridge();
    return bridge_;
  }
  // The bus as the bridge sees it; before the bridge exists, the one it will get.
  FakeLibusb& bus() { return fake_ ? *fake_ : bus_; }

  // Adds two devices, but the bridge's index counts meters alone: on an empty bus the hub gets
  // address 2, and the meter gets address 3 and index 0.
  std::shared_ptr<FakeDevice> plugMeter(std::string serial) {
    bus().add(0x1d6b, 0x0002);  // a root hub on the way
    return bus().add(kVendor, kProduct, std::move(serial));
  }

  // 99 is a count no test expects, so a bridge that leaves n unset is noticed.
  std::uint32_t count() {
    std::uint32_t n = 99;
    EXPECT_EQ(bridge().deviceCount(n), kBridgeOk);
    return n;
  }

  // The buffer starts as zeros, so it is a terminated string even if the bridge writes nothing;
  // serial is then empty.
  int serialOf(std::uint32_t index, std::string& serial) {
    std::array<char, kBridgeSerialBufferSize> text{};
    const int status = bridge().serialText(index, text);
    serial = text.data();
    return status;
  }

  UsbHandle openFirst() {
    UsbHandle handle = 0;
    EXPECT_EQ(bridge().open(0, handle), kBridgeOk);
    return handle;
  }

  platform::ManualClock clock;
  LibusbBridgeOptions options;
  std::vector<std::string> notices;
  int init_ = LIBUSB_SUCCESS;

 private:
  FakeLibusb bus_{clock};
  FakeLibusb* fake_ = nullptr;
  // Declared last and so destroyed first, while the clock and the notices that the bridge was
  // given still exist.
  std::shared_ptr<LibusbBridge> bridge_;
};

// The third device differs from the id that the access notice names, 10c4:ea61, only in its last
// digit, so the product id has to match as well as the vendor's. The fourth is one that counts
// only when the options list it. Indexes run over the matching devices alone: 0 is A1, 1 is B2,
// and 2 is one past the end.
TEST_F(LibusbBridgeTest, CountsOnlyTheMetersIdentitiesInBusOrder) {
  bus().add(0x1d6b, 0x0002);
  bus().add(kVendor, kProduct, "A1");
  bus().add(0x10c4, 0xea60, "OTHER");
  bus().add(0x1234, 0xabcd, "EXTRA");
  bus().add(kVendor, kProduct, "B2");
  EXPECT_EQ(count(), 2u);
  std::string serial;
  EXPECT_EQ(serialOf(0, serial), kBridgeOk);
  EXPECT_EQ(serial, "A1");
  EXPECT_EQ(serialOf(1, serial), kBridgeOk);
  EXPECT_EQ(serial, "B2");
  EXPECT_EQ(serialOf(2, serial), kBridgeDeviceNotFound);
  EXPECT_TRUE(notices.empty());
}

TEST_F(LibusbBridgeTest, MoreIdentitiesAddTheirDevices) {
  // Has to come before count(), which makes the bridge; adding devices does not make it. The third
  // device misses the second identity by one in its product id.
  options.identities = {kMeterBridgeIdentity, {0x1234, 0xabcd}};
  bus().add(kVendor, kProduct, "A1");
  bus().add(0x1234, 0xabcd, "EXTRA");
  bus().add(0x1234, 0xabce, "NOT");
  EXPECT_EQ(count(), 2u);
  std::string serial;
  EXPECT_EQ(serialOf(1, serial), kBridgeOk);
  EXPECT_EQ(serial, "EXTRA");
}

// The hub shows that the bus can be reached, so a count of 0 is an ordinary answer here. A list
// without even a hub does give a notice, as the next test shows.
TEST_F(LibusbBridgeTest, NoMeterOnTheBusIsNoDeviceAndNoComplaint) {
  bus().add(0x1d6b, 0x0002);
  bus().add(0x046d, 0xc52b, "MOUSE");
  EXPECT_EQ(count(), 0u);
  UsbHandle handle = 0;
  EXPECT_EQ(bridge().open(0, handle), kBridgeDeviceNotFound);
  EXPECT_TRUE(notices.empty());
}

TEST_F(LibusbBridgeTest, UnreachableUsbIsNoDeviceToldOnce) {
  struct Case {
    const char* name;
    int init;
    bool hubs;
    const char* says;
  };
  for (const Case& c : {Case{"libusb fails to start", LIBUSB_ERROR_OTHER, true, "LIBUSB_ERROR_OTHER"},
                        Case{"no bus at all", LIBUSB_SUCCESS, false, "no USB bus"}}) {
    // Each case needs a bridge of its own, because a bridge gives this notice once. In the first
    // case a hub is on the bus, so only the failed start can be the reason; in the second the
    // listing succeeds but is empty.
    SCOPED_TRACE(c.name);
    LibusbBridgeOptions bridgeOptions;
    bridgeOptions.clock = &clock;
    std::vector<std::string> told;
    bridgeOptions.notice = [&](const std::string& message) { told.push_back(message); };
    auto calls = std::make_unique<FakeLibusb>(clock);
    calls->init = c.init;
    if (c.hubs) calls->add(0x1d6b, 0x0002);
    LibusbBridge unreachable(std::move(calls), bridgeOptions);
    // Five counts and a failed open together give one notice. The counts still succeed with 0
    // devices, so a caller that polls them sees no error.
    for (int pass = 0; pass < 5; ++pass) {
      std::uint32_t n = 99;
      EXPECT_EQ(unreachable.deviceCount(n), kBridgeOk);
      EXPECT_EQ(n, 0u);
    }
    UsbHandle handle = 0;
    EXPECT_NE(unreachable.open(0, handle), kBridgeOk);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("No USB devices can be reached"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find(c.says), std::string::npos) << told[0];
  }
}

// Unlike a failed start, a listing error makes the count itself fail, so the caller can tell it
// from a bus without meters. It is set on the fixture's own bus and copied when bridge() makes the
// fake.
TEST_F(LibusbBridgeTest, ABusThatCannotBeListedIsAFailedCount) {
  bus().listResult = LIBUSB_ERROR_NO_MEM;
  std::uint32_t n = 0;
  EXPECT_NE(bridge().deviceCount(n), kBridgeOk);
  EXPECT_TRUE(notices.empty());
}

TEST_F(LibusbBridgeTest, SerialComesFromTheSerialStringDescriptorOncePerPlug) {
  // The longest text that fits together with its terminating zero, so a limit off by one would cut
  // it.
  const std::string longest(kBridgeSerialBufferSize - 1, 'S');
  const auto meter = plugMeter(longest);
  std::string serial;
  for (int pass = 0; pass < 3; ++pass) {
    EXPECT_EQ(serialOf(0, serial), kBridgeOk);
    EXPECT_EQ(serial, longest);
  }
  EXPECT_EQ(meter->stringReads, 1);
  EXPECT_EQ(meter->openHandles, 0) << "the device is closed again after its serial is read";

  // Pulled out and plugged in again, it is a new device with perhaps another serial.
  meter->pulledOut = true;
  // The meter comes back with the same bus number and address, so nothing in the listing marks it
  // as new. This count lets the bridge see the bus without it and forget the old text.
  EXPECT_EQ(count(), 0u);
  meter->pulledOut = false;
  meter->serial = "NEW";
  EXPECT_EQ(serialOf(0, serial), kBridgeOk);
  EXPECT_EQ(serial, "NEW");
}

// An empty serial gives descriptor index 0, from which the bridge knows without opening the device
// that there is nothing to read.
TEST_F(LibusbBridgeTest, SerialFailsWithoutADescriptorOrWhenItCannotBeRead) {
  const auto noSerial = plugMeter("");
  std::string serial;
  EXPECT_EQ(serialOf(0, serial), kBridgeDeviceNotFound);
  EXPECT_EQ(noSerial->opens, 0);

  noSerial->pulledOut = true;
  // With the first meter pulled out, this one has index 0. A good serial is kept but a failure is
  // not, so the third try asks the device again and succeeds.
  const auto failing = plugMeter("X1");
  failing->stringResult = LIBUSB_ERROR_PIPE;
  EXPECT_EQ(serialOf(0, serial), kBridgeReadError);
  failing->stringResult = LIBUSB_ERROR_TIMEOUT;
  EXPECT_EQ(serialOf(0, serial), kBridgeTimedOut);
  failing->stringResult = LIBUSB_SUCCESS;
  EXPECT_EQ(serialOf(0, serial), kBridgeOk) << "a failed read is tried again";
  EXPECT_EQ(serial, "X1");
}

TEST_F(LibusbBridgeTest, AccessDeniedIsToldOncePerMeterWithTheUdevRule) {
  const auto first = plugMeter("A1");
  first->openResult = LIBUSB_ERROR_ACCESS;
  std::string serial;
  // The hot-plug pass asks again and again.
  for (int pass = 0; pass < 4; ++pass) {
    // The serial and the open are both refused, eight times in all, and share one notice.
    EXPECT_EQ(serialOf(0, serial), kBridgeAccessDenied);
    UsbHandle handle = 0;
    EXPECT_EQ(bridge().open(0, handle), kBridgeAccessDenied);
  }
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0].find(kRulePath), std::string::npos) << notices[0];
  EXPECT_NE(notices[0].find("/etc/udev/rules.d/"), std::string::npos) << notices[0];
  EXPECT_NE(notices[0].find("10c4:ea61"), std::string::npos) << notices[0];

  // Joins the bus while the bridge is running. The first meter's notice must not silence this one,
  // so the bridge has to remember for each meter whether it has told.
  const auto second = bus().add(kVendor, kProduct, "B2");
  second->openResult = LIBUSB_ERROR_ACCESS;
  EXPECT_EQ(serialOf(1, serial), kBridgeAccessDenied);
  EXPECT_EQ(serialOf(1, serial), kBridgeAccessDenied);
  EXPECT_EQ(notices.size(), 2u);
}

struct EndpointCase {
  const char* name;
  std::vector<LibusbInterfaceInfo> interfaces;
  std::optional<int> interface;  // none: the meter cannot be opened
  // The endpoint addresses the transfers have to use; they stay 0 in the cases that cannot be
  // opened.
  std::uint8_t in = 0, out = 0;
};

class LibusbBridgeEndpoints : public LibusbBridgeTest, public ::testing::WithParamInterface<EndpointCase> {};

// The claim shows which interface was chosen, but only a transfer shows the endpoints, so one byte
// is written and one read, and the recorded addresses are compared. A meter without a suitable
// interface has to be closed again without a claim.
TEST_P(LibusbBridgeEndpoints, OpenClaimsTheFirstInterfaceWithABulkEndpointEachWay) {
  const EndpointCase& c = GetParam();
  const auto meter = plugMeter("A1");
  meter->interfaces = c.interfaces;
  meter->sends = {{0x42}};
  UsbHandle handle = 0;
  const int status = bridge().open(0, handle);
  if (!c.interface) {
    EXPECT_EQ(status, kBridgeDeviceNotFound);
    EXPECT_TRUE(meter->claimed.empty());
    EXPECT_EQ(meter->openHandles, 0);
    return;
  }
  ASSERT_EQ(status, kBridgeOk);
  EXPECT_EQ(meter->claimed, std::vector<int>{*c.interface});
  const std::array<std::uint8_t, 1> command{0x10};
  std::uint32_t moved = 0;
  EXPECT_EQ(bridge().write(handle, command, moved, 100), kBridgeOk);
  std::array<std::uint8_t, 1> answer{};
  EXPECT_EQ(bridge().read(handle, answer, moved, 100), kBridgeOk);
  ASSERT_EQ(meter->writes.size(), 1u);
  ASSERT_EQ(meter->reads.size(), 1u);
  EXPECT_EQ(meter->writes[0].endpoint, c.out);
  EXPECT_EQ(meter->reads[0].endpoint, c.in);
}

constexpr std::uint8_t kBulk = LIBUSB_TRANSFER_TYPE_BULK;
constexpr std::uint8_t kInterrupt = LIBUSB_TRANSFER_TYPE_INTERRUPT;

// LaterInterface lists its OUT endpoint first, so the direction has to come from the address and
// not from the order. OnlyOneDirection has one direction on each of two interfaces, and these must
// not be joined into a pair. The names have no spaces because GoogleTest makes test names of them.
INSTANTIATE_TEST_SUITE_P(
    Configurations, LibusbBridgeEndpoints,
    ::testing::Values(
        EndpointCase{"OneBulkPair", {{0, {{0x81, kBulk, 64}, {0x01, kBulk, 64}}}}, 0, 0x81, 0x01},
        EndpointCase{"InterruptEndpointsAreSkipped",
                     {{0, {{0x83, kInterrupt, 8}, {0x82, kBulk, 64}, {0x03, kInterrupt, 8}, {0x02, kBulk, 64}}}},
                     0,
                     0x82,
                     0x02},
        EndpointCase{"LaterInterface",
                     {{0, {{0x81, kInterrupt, 8}}}, {1, {{0x02, kBulk, 512}, {0x83, kBulk, 512}}}},
                     1,
                     0x83,
                     0x02},
        EndpointCase{"OnlyOneDirection", {{0, {{0x81, kBulk, 64}}}, {1, {{0x02, kBulk, 64}}}}, std::nullopt},
        EndpointCase{"NoInterfaces", {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// The interface is claimed on a device that is already open, so a failed claim has to close it
// again; otherwise openHandles would grow from case to case. An I/O error at the claim gives the
// same status as a missing device.
TEST_F(LibusbBridgeTest, OpenFailuresLeaveNothingOpen) {
  struct Case {
    int claim;
    int status;
  };
  const auto meter = plugMeter("A1");
  for (const Case& c : {Case{LIBUSB_ERROR_BUSY, kBridgeDeviceBusy}, Case{LIBUSB_ERROR_NO_DEVICE, kBridgeDeviceNotFound},
                        Case{LIBUSB_ERROR_IO, kBridgeDeviceNotFound}}) {
    meter->claimResult = c.claim;
    UsbHandle handle = 0;
    EXPECT_EQ(bridge().open(0, handle), c.status);
    EXPECT_EQ(meter->openHandles, 0);
  }
  EXPECT_TRUE(notices.empty());
}

TEST_F(LibusbBridgeTest, CloseReleasesTheInterfaceAndTheHandleGoesStale) {
  const auto meter = plugMeter("A1");
  const UsbHandle handle = openFirst();
  EXPECT_NE(handle, 0u);
  EXPECT_EQ(meter->openHandles, 1);
  EXPECT_EQ(bridge().close(handle), kBridgeOk);
  EXPECT_EQ(meter->released, std::vector<int>{0});
  EXPECT_EQ(meter->openHandles, 0);

  EXPECT_EQ(bridge().close(handle), kBridgeInvalidHandle);
  std::array<std::uint8_t, 4> bytes{};
  // Starts at 9 to show that the count is set to 0 even for a stale handle. The empty list of
  // reads shows that the device was not asked.
  std::uint32_t moved = 9;
  EXPECT_EQ(bridge().read(handle, bytes, moved, 100), kBridgeInvalidHandle);
  EXPECT_EQ(moved, 0u);
  EXPECT_EQ(bridge().write(handle, bytes, moved, 100), kBridgeInvalidHandle);
  EXPECT_TRUE(meter->reads.empty());
}

// A meter reset, or pulled out and plugged in again between two counts, keeps its serial text
// but comes back under a new address: its old handle no longer reaches it.
TEST_F(LibusbBridgeTest, AHandleStaysOpenUntilItsMeterComesBackUnderAnotherAddress) {
  const auto meter = plugMeter("A1");
  const UsbHandle handle = openFirst();
  EXPECT_EQ(count(), 1u);
  EXPECT_TRUE(bridge().handleOpen(handle));
  // The meter goes from address 3 to 13, which no other device here has. The next count compares
  // the bus with the open handle. The serial text has not changed, so a bridge that matched
  // handles by serial would wrongly keep this one.
  meter->info.address = static_cast<std::uint8_t>(meter->info.address + 10);
  EXPECT_EQ(count(), 1u);
  EXPECT_FALSE(bridge().handleOpen(handle));
  std::string serial;
  EXPECT_EQ(serialOf(0, serial), kBridgeOk);
  EXPECT_EQ(serial, "A1");
  EXPECT_TRUE(bridge().handleOpen(openFirst()));
  EXPECT_FALSE(bridge().handleOpen(0));
}

TEST_F(LibusbBridgeTest, TwoMetersGetTheirOwnHandles) {
  const auto a = plugMeter("A1");
  const auto b = plugMeter("B2");
  UsbHandle first = 0, second = 0;
  ASSERT_EQ(bridge().open(0, first), kBridgeOk);
  ASSERT_EQ(bridge().open(1, second), kBridgeOk);
  EXPECT_NE(first, second);
  a->sends = {{1}};
  b->sends = {{2}};
  std::array<std::uint8_t, 1> byte{};
  std::uint32_t moved = 0;
  ASSERT_EQ(bridge().read(second, byte, moved, 100), kBridgeOk);
  EXPECT_EQ(byte[0], 2);
  ASSERT_EQ(bridge().read(first, byte, moved, 100), kBridgeOk);
  EXPECT_EQ(byte[0], 1);

  // With the first meter gone, the second moves from index 1 to 0 but its handle goes on working:
  // a handle belongs to its meter, not to an index. The count closes the first meter's device.
  a->pulledOut = true;
  EXPECT_EQ(count(), 1u);
  EXPECT_EQ(a->openHandles, 0);
  b->sends = {{3}};
  ASSERT_EQ(bridge().read(second, byte, moved, 100), kBridgeOk) << "the meter still there stays open";
  EXPECT_EQ(byte[0], 3);
}

// In 64-byte packets the three transfers end on short packets of 36, 44 and 48 bytes, and each
// ends one bulk read: 100, 300 and 624 bytes make 1024. A bridge that took the first short packet
// for the end would give back 100.
TEST_F(LibusbBridgeTest, AReadLoopsOverShortTransfersUntilTheChunkIsComplete) {
  const auto meter = plugMeter("A1");
  const std::vector<std::uint8_t> sent = counting(1024);
  // The device answers in transfers that each end on a short packet.
  meter->sends = {{sent.begin(), sent.begin() + 100},
                  {sent.begin() + 100, sent.begin() + 400},
                  {sent.begin() + 400, sent.end()}};
  const UsbHandle handle = openFirst();
  std::vector<std::uint8_t> chunk(1024);
  std::uint32_t bytesRead = 0;
  EXPECT_EQ(bridge().read(handle, chunk, bytesRead, 5000), kBridgeOk);
  EXPECT_EQ(bytesRead, 1024u);
  EXPECT_EQ(chunk, sent);
  EXPECT_EQ(meter->reads.size(), 3u);
}

// A bulk read of just 4 bytes would overflow on the 20-byte packet, so the bridge asks for a whole
// packet of 64, hands out 4 bytes and keeps 16. The second read is served from those without
// another transfer.
TEST_F(LibusbBridgeTest, ReadsAskForWholePacketsAndKeepWhatComesBeyond) {
  const auto meter = plugMeter("A1");
  const std::vector<std::uint8_t> sent = counting(20);
  meter->sends = {sent};
  const UsbHandle handle = openFirst();

  std::array<std::uint8_t, 4> header{};
  std::array<std::uint8_t, 16> body{};
  std::uint32_t bytesRead = 0;
  ASSERT_EQ(bridge().read(handle, header, bytesRead, 5000), kBridgeOk);
  ASSERT_EQ(bridge().read(handle, body, bytesRead, 5000), kBridgeOk);
  EXPECT_EQ(bytesRead, 16u);
  EXPECT_EQ(std::vector<std::uint8_t>(header.begin(), header.end()), counting(4));
  EXPECT_EQ(std::vector<std::uint8_t>(body.begin(), body.end()), counting(16, 4));
  ASSERT_EQ(meter->reads.size(), 1u) << "the body came with the header's packet";
  EXPECT_EQ(meter->reads[0].size, 64u);
}

// In the slow case entries of 10 bytes arrive at 300, 600 and 900 ms, and the fourth would need
// 1200, so 30 bytes are there at the end. Each entry ends its bulk read, so the next call may get
// only what is left of the 1000 ms. With the full time-out for each call, the clock would run past
// the end.
TEST_F(LibusbBridgeTest, AReadEndsAtItsTimeOutWithWhatCame) {
  struct Case {
    const char* name;
    std::deque<std::vector<std::uint8_t>> sends;
    unsigned delayMs;
    std::uint32_t bytes;
  };
  for (const Case& c : {Case{"silent device", {}, 0, 0},
                        Case{"too little", {counting(10)}, 0, 10},
                        Case{"too slow", {counting(10), counting(10), counting(10), counting(10)}, 300, 30}}) {
    SCOPED_TRACE(c.name);
    const auto meter = plugMeter("A1");
    meter->sends = c.sends;
    meter->inDelayMs = c.delayMs;
    const UsbHandle handle = openFirst();
    const auto start = clock.now();
    std::vector<std::uint8_t> chunk(64);
    std::uint32_t bytesRead = 99;
    EXPECT_EQ(bridge().read(handle, chunk, bytesRead, 1000), kBridgeTimedOut);
    EXPECT_EQ(bytesRead, c.bytes);
    EXPECT_EQ(clock.now() - start, std::chrono::milliseconds(1000)) << "neither sooner nor later";
    unsigned given = 0;
    for (const BulkCall& call : meter->reads) {
      EXPECT_GT(call.timeoutMs, 0u) << "0 would wait for ever";
      given = call.timeoutMs;
    }
    EXPECT_LE(given, 1000u);
    bridge().close(handle);
    meter->pulledOut = true;
  }
}

// A time-out of 0 is passed on as 1 ms, the shortest limit libusb has. Four calls of the bridge
// make exactly four transfers, so one whose millisecond has run out is not tried again.
TEST_F(LibusbBridgeTest, ATimeOutOfZeroTakesWhatIsThereAndEnds) {
  const auto meter = plugMeter("A1");
  const UsbHandle handle = openFirst();
  meter->sends = {counting(8)};
  std::array<std::uint8_t, 8> bytes{};
  std::uint32_t moved = 0;
  EXPECT_EQ(bridge().read(handle, bytes, moved, 0), kBridgeOk);
  EXPECT_EQ(bridge().write(handle, bytes, moved, 0), kBridgeOk);
  EXPECT_EQ(bridge().read(handle, bytes, moved, 0), kBridgeTimedOut);
  meter->writeRoom = 0;
  EXPECT_EQ(bridge().write(handle, bytes, moved, 0), kBridgeTimedOut);
  ASSERT_EQ(meter->reads.size() + meter->writes.size(), 4u);
  for (const auto& calls : {meter->reads, meter->writes})
    for (const BulkCall& call : calls) EXPECT_EQ(call.timeoutMs, 1u) << "libusb waits for ever on 0";
}

TEST_F(LibusbBridgeTest, TransferErrorsAreFailuresWithTheBytesMoved) {
  struct Case {
    int fault;
    int read;
    int write;
  };
  for (const Case& c : {Case{LIBUSB_ERROR_NO_DEVICE, kBridgeDeviceNotFound, kBridgeDeviceNotFound},
                        Case{LIBUSB_ERROR_IO, kBridgeReadError, kBridgeWriteError},
                        Case{LIBUSB_ERROR_PIPE, kBridgeReadError, kBridgeWriteError},
                        Case{LIBUSB_ERROR_OVERFLOW, kBridgeReadError, kBridgeWriteError}}) {
    SCOPED_TRACE(c.fault);
    const auto meter = plugMeter("A1");
    const UsbHandle handle = openFirst();
    // 64 bytes are one full packet, so the fake's read goes on past them and meets the fault with
    // 36 of the 100 bytes still to come. The fault stays set, so for LIBUSB_ERROR_PIPE a second
    // try after the halt is cleared fails too, and the 64 bytes of the first still have to be
    // counted.
    meter->sends = {counting(64)};
    meter->readFault = c.fault;
    std::vector<std::uint8_t> chunk(100);
    std::uint32_t moved = 0;
    EXPECT_EQ(bridge().read(handle, chunk, moved, 5000), c.read);
    EXPECT_EQ(moved, 64u);

    // The first try uses up the room, so a second one adds nothing to the 30 bytes.
    meter->writeRoom = 30;
    meter->writeFault = c.fault;
    EXPECT_EQ(bridge().write(handle, chunk, moved, 5000), c.write);
    EXPECT_EQ(moved, 30u);
    bridge().close(handle);
    meter->pulledOut = true;
  }
}

// A halted endpoint would fail every transfer until the meter is plugged in again: a transfer
// clears the halt once and goes on, and reports a stall that comes back.
TEST_F(LibusbBridgeTest, AStalledEndpointIsClearedOnceAndAStallThatStaysIsReported) {
  for (const bool haltsAgain : {false, true}) {
    SCOPED_TRACE(haltsAgain ? "halts again" : "cleared");
    const auto meter = plugMeter("A1");
    const UsbHandle handle = openFirst();
    meter->haltsAgain = haltsAgain;
    // Each side is halted on its own: the read has to clear 0x81 and the write 0x01, once each,
    // even if the stall stays.
    meter->inHalted = meter->outHalted = true;
    meter->sends = {counting(16)};
    std::vector<std::uint8_t> status(16);
    std::uint32_t moved = 0;
    EXPECT_EQ(bridge().read(handle, status, moved, 5000), haltsAgain ? kBridgeReadError : kBridgeOk);
    EXPECT_EQ(moved, haltsAgain ? 0u : 16u);
    EXPECT_EQ(bridge().write(handle, status, moved, 5000), haltsAgain ? kBridgeWriteError : kBridgeOk);
    EXPECT_EQ(meter->clearedHalts, (std::vector<std::uint8_t>{0x81, 0x01}));
    // The next transfers clear again only when the endpoint stalls again.
    meter->sends = {counting(16)};
    EXPECT_EQ(bridge().read(handle, status, moved, 5000), haltsAgain ? kBridgeReadError : kBridgeOk);
    // If the endpoint halts again, this read clears 0x81 once more and makes 3. Otherwise it meets
    // no stall, and the count stays at the 2 of the first read and write.
    EXPECT_EQ(meter->clearedHalts.size(), haltsAgain ? 3u : 2u);
    bridge().close(handle);
    meter->pulledOut = true;
  }
}

TEST_F(LibusbBridgeTest, AMeterPulledOutMidTransferFailsAtOnceAndIsClosedWhenTheBusNoLongerShowsIt) {
  const auto meter = plugMeter("A1");
  const UsbHandle handle = openFirst();
  meter->sends = {counting(64)};
  // The read has 64 of its 1024 bytes when the fault strikes, while the device is still listed.
  // For the write, pulledOut makes the device refuse at once.
  meter->readFault = LIBUSB_ERROR_NO_DEVICE;
  std::vector<std::uint8_t> chunk(1024);
  std::uint32_t moved = 0;
  const auto start = clock.now();
  EXPECT_EQ(bridge().read(handle, chunk, moved, 5000), kBridgeDeviceNotFound);
  meter->pulledOut = true;
  EXPECT_EQ(bridge().write(handle, chunk, moved, 5000), kBridgeDeviceNotFound);
  EXPECT_EQ(clock.now(), start) << "an unplugged meter is not waited for";
  // A failed transfer leaves the device open. The next count closes it and asks for the
  // interface's release although the device is gone, so the caller's own close finds a stale
  // handle.
  EXPECT_EQ(meter->openHandles, 1);
  EXPECT_EQ(count(), 0u);
  EXPECT_EQ(meter->openHandles, 0);
  EXPECT_EQ(meter->released, std::vector<int>{0});
  EXPECT_EQ(bridge().close(handle), kBridgeInvalidHandle);
}

TEST_F(LibusbBridgeTest, AWriteGoesOutWholeOrFailsAtItsTimeOut) {
  const auto meter = plugMeter("A1");
  const UsbHandle handle = openFirst();
  const std::vector<std::uint8_t> frame = counting(200);
  std::uint32_t written = 0;
  ASSERT_EQ(bridge().write(handle, frame, written, 5000), kBridgeOk);
  EXPECT_EQ(written, 200u);
  EXPECT_EQ(meter->received, frame);
  EXPECT_EQ(meter->writes[0].endpoint, 0x01);
  EXPECT_EQ(meter->writes[0].timeoutMs, 5000u);

  meter->received.clear();
  // The device takes 50 of the 200 bytes and then stalls for the whole time-out. The 50 are
  // reported although the write failed, so the caller knows that the device holds part of a frame.
  meter->writeRoom = 50;
  const auto start = clock.now();
  EXPECT_EQ(bridge().write(handle, frame, written, 700), kBridgeTimedOut);
  EXPECT_EQ(written, 50u);
  EXPECT_EQ(clock.now() - start, std::chrono::milliseconds(700));
}

// The two values differ, so a swapped pair would be noticed, and neither is the 1 that the
// variables start with.
TEST_F(LibusbBridgeTest, KeepsTheTimeOutPair) {
  std::uint32_t readMs = 1, writeMs = 1;
  EXPECT_EQ(bridge().setTimeouts(5000, 250), kBridgeOk);
  EXPECT_EQ(bridge().getTimeouts(readMs, writeMs), kBridgeOk);
  EXPECT_EQ(readMs, 5000u);
  EXPECT_EQ(writeMs, 250u);
}

TEST_F(LibusbBridgeTest, TheTransportReadsAndWritesWholeFramesThroughIt) {
  const auto meter = plugMeter("A1");
  // 2500 bytes make eight transfers of 300 and one of 100. As 300 is four packets of 64 and one of
  // 44, and 100 is 64 and 36, each ends on a short packet, and one UsbRead has to put all nine
  // together.
  const std::vector<std::uint8_t> answer = counting(2500, 7);
  // The device answers in 64-byte packets with a short packet every 300 bytes.
  for (std::size_t at = 0; at < answer.size(); at += 300)
    meter->sends.emplace_back(answer.begin() + static_cast<std::ptrdiff_t>(at),
                              answer.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(at + 300, 2500)));
  ASSERT_TRUE(UsbInit(sharedBridge(), clock));
  EXPECT_EQ(UsbDeviceCount(), 1);
  std::array<char, 32> serial{};
  EXPECT_TRUE(UsbGetSerial(0, serial.data(), 32));
  EXPECT_STREQ(serial.data(), "A1");
  UsbHandle handle = 0;
  ASSERT_TRUE(UsbOpen(handle, 0));
  const std::vector<std::uint8_t> command = counting(1500);
  std::uint32_t moved = 0;
  EXPECT_TRUE(UsbWrite(handle, command, moved, 5000));
  EXPECT_EQ(meter->received, command);
  std::vector<std::uint8_t> received(2500);
  EXPECT_TRUE(UsbRead(handle, received, moved, 5000));
  EXPECT_EQ(moved, 2500u);
  EXPECT_EQ(received, answer);
  EXPECT_TRUE(UsbClose(handle));
  // The bridge uses the fixture's clock and notices, which end with this test, so the transport is
  // given a null bridge before that.
  UsbInit(nullptr);
}

// Runs on the real libusb, so the result must not depend on what is plugged in or on whether
// libusb can start: an unreachable bus counts as 0 devices with kBridgeOk too. The open may fail
// for either reason, so only its failure is checked and not the status.
TEST(SystemLibusbBridge, FindsNoDeviceOfAnIdentityNoDeviceHas) {
  LibusbBridgeOptions options;
  options.identities = {{0x0000, 0x0000}};
  LibusbBridge bridge(MakeSystemLibusbCalls(), options);
  std::uint32_t count = 99;
  EXPECT_EQ(bridge.deviceCount(count), kBridgeOk);
  EXPECT_EQ(count, 0u);
  UsbHandle handle = 0;
  EXPECT_NE(bridge.open(0, handle), kBridgeOk);
}

}  // namespace
}  // namespace orva
