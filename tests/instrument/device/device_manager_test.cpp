// The device manager driven pass by pass: meters opened and closed as they come and go, the
// device slots, the changed flag, lookups by serial, and records that outlive their close
// while a snapshot holds them.
#include "instrument/device/device_manager.h"

#include <gtest/gtest.h>

#include "instrument/device/command_routines.h"
#include "instrument/device/command_transact.h"
#include "instrument/usb/usb_transport.h"
#include "instrument/sim/sim_model_profiles.h"
#include "tests/instrument/device/sim_manager.h"

namespace orva {
namespace {

using testing::SimManager;

class DeviceManagerPasses : public SimManager {
 protected:
  std::vector<std::string> listed() const {
    std::vector<std::string> names;
    for (const auto& device : DevMgrSnapshot()) names.emplace_back(DeviceTextView(device->serialNumber));
    return names;
  }
};

TEST_F(DeviceManagerPasses, MetersAreListedInTheOrderTheyWereOpened) {
  plug("A");
  plug("B");
  DevMgrPoll();
  plug("C");
  DevMgrPoll();
  EXPECT_EQ(listed(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(DeviceTextView(DevMgrFirstDevice()->serialNumber), "A");
  bridge->unplug("USB-A");
  DevMgrPoll();
  EXPECT_EQ(listed(), (std::vector<std::string>{"B", "C"}));
}

TEST_F(DeviceManagerPasses, SlotsAreGivenInTheOrderAskedAndKeptWhileOpen) {
  for (const char* name : {"A", "B", "C"}) plug(name);
  DevMgrPoll();
  EXPECT_EQ(DevMgrSlotOfSerial("C"), 0);
  EXPECT_EQ(DevMgrSlotOfSerial("A"), 1);
  EXPECT_EQ(DevMgrSlotOfSerial("B"), 2);
  EXPECT_EQ(DevMgrSlotOfSerial("A"), 1);
  EXPECT_EQ(DevMgrSlotOfSerial("nobody"), -1);
  EXPECT_EQ(DeviceTextView(DevMgrDeviceAtSlot(1)->serialNumber), "A");
  EXPECT_EQ(DevMgrDeviceAtSlot(3), nullptr);
  EXPECT_EQ(DevMgrDeviceAtSlot(-1), nullptr);
  EXPECT_EQ(DevMgrDeviceAtSlot(16), nullptr);

  // A leaves: its slot is empty and goes to the next meter that asks.
  bridge->unplug("USB-A");
  DevMgrPoll();
  EXPECT_EQ(DevMgrDeviceAtSlot(1), nullptr);
  EXPECT_EQ(DevMgrSlotOfSerial("A"), -1);
  EXPECT_EQ(plugAndSlot("D"), 1);
  EXPECT_EQ(DevMgrSlotOfSerial("C"), 0);
}

TEST_F(DeviceManagerPasses, AnOpenRecordSharesItsSlotWithItsSerialAndAClosedOneGetsNone) {
  for (const char* name : {"A", "B"}) plug(name);
  DevMgrPoll();
  const std::shared_ptr<DeviceContext> b = DevMgrSnapshot()[1];
  EXPECT_EQ(DevMgrSlotOfDevice(*b), 0) << "given on first request";
  EXPECT_EQ(DevMgrSlotOfSerial("B"), 0);
  EXPECT_EQ(DevMgrSlotOfSerial("A"), 1);
  EXPECT_EQ(DevMgrSlotOfDevice(*DevMgrSnapshot()[0]), 1);
  EXPECT_EQ(DevMgrDeviceAtSlot(0), b);

  // B leaves; the record its holder kept is no open meter any more.
  bridge->unplug("USB-B");
  DevMgrPoll();
  EXPECT_EQ(DevMgrSlotOfDevice(*b), -1);
  EXPECT_EQ(DevMgrDeviceAtSlot(0), nullptr);
}

TEST_F(DeviceManagerPasses, TheSeventeenthMeterGetsNoSlot) {
  for (int i = 0; i < 17; ++i) plug("M" + std::to_string(i));
  DevMgrPoll();
  EXPECT_EQ(DevMgrSnapshot().size(), 17u);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(DevMgrSlotOfSerial("M" + std::to_string(i)), i);
  EXPECT_EQ(DevMgrSlotOfSerial("M16"), -1);
  EXPECT_EQ(DevMgrSlotOfDevice(*DevMgrSnapshot()[16]), -1);
  bridge->unplug("USB-M3");
  DevMgrPoll();
  EXPECT_EQ(DevMgrSlotOfSerial("M16"), 3);
}

TEST_F(DeviceManagerPasses, TheChangedFlagReadsTrueOnceAfterAChange) {
  EXPECT_FALSE(DevMgrTakeChangedFlag());
  DevMgrPoll();
  EXPECT_FALSE(DevMgrTakeChangedFlag()) << "nothing changed";
  plug("A");
  DevMgrPoll();
  EXPECT_TRUE(DevMgrTakeChangedFlag());
  EXPECT_FALSE(DevMgrTakeChangedFlag());
  DevMgrPoll();
  EXPECT_FALSE(DevMgrTakeChangedFlag());
  bridge->unplug("USB-A");
  DevMgrPoll();
  EXPECT_TRUE(DevMgrTakeChangedFlag());
  EXPECT_FALSE(DevMgrTakeChangedFlag());
}

TEST_F(DeviceManagerPasses, AMeterWhoseOpenFailsIsTriedAndFlaggedInEveryPass) {
  SimMeterConfig config;
  config.probesBeforeReady = 1000;
  auto meter = plug("DEAF", config);
  for (int pass = 1; pass <= 3; ++pass) {
    DevMgrPoll();
    EXPECT_TRUE(DevMgrTakeChangedFlag()) << pass;
    EXPECT_TRUE(DevMgrSnapshot().empty());
    EXPECT_EQ(meter->commandCount(0x0101), 5u * pass);
  }
  EXPECT_EQ(DevMgrSlotOfSerial("DEAF"), -1);
}

TEST_F(DeviceManagerPasses, ABridgeThatCannotCountClosesEveryMeter) {
  plug("A");
  plug("B");
  DevMgrPoll();
  bridge->addFault({.op = BridgeOp::DeviceCount, .kind = SimCallFaultKind::Fail});
  DevMgrPoll();
  EXPECT_TRUE(DevMgrSnapshot().empty());
  DevMgrPoll();
  EXPECT_EQ(DevMgrSnapshot().size(), 2u) << "found again on the next pass";
}

TEST_F(DeviceManagerPasses, FindTakesAUsbSerialAndAnswersOnlyForOpenMeters) {
  plug("A");
  DevMgrPoll();
  const std::string remembered(DeviceTextView(DevMgrFirstDevice()->usbSerial));
  EXPECT_EQ(DevMgrFind(remembered), DevMgrFirstDevice());
  EXPECT_EQ(DevMgrFind("A"), nullptr) << "the serial number is not the USB serial";
  bridge->unplug("USB-A");
  DevMgrPoll();
  EXPECT_EQ(DevMgrFind(remembered), nullptr);
}

TEST_F(DeviceManagerPasses, ASnapshotKeepsAClosedRecordWhole) {
  plug("A");
  DevMgrPoll();
  const DeviceList snapshot = DevMgrSnapshot();
  bridge->unplug("USB-A");
  DevMgrPoll();
  EXPECT_TRUE(DevMgrSnapshot().empty());
  ASSERT_EQ(snapshot.size(), 1u);
  EXPECT_EQ(DeviceTextView(snapshot[0]->serialNumber), "A");
  EXPECT_TRUE(snapshot[0]->latestResult);
  EXPECT_TRUE(snapshot[0]->measureEngine);
  EXPECT_FALSE(DevProbe(*snapshot[0])) << "its connection is closed";
}

TEST_F(DeviceManagerPasses, ClearMarksClearsEveryConnectedMark) {
  plug("A");
  plug("B");
  DevMgrPoll();
  for (const auto& device : DevMgrSnapshot()) device->connectedMark = 1;
  EXPECT_EQ(DevMgrClearMarks(), 1);
  for (const auto& device : DevMgrSnapshot()) EXPECT_EQ(device->connectedMark, 0);
}

TEST_F(DeviceManagerPasses, AHeldMeterIsBusyUntilTheHoldEnds) {
  const int slot = plugAndSlot("A");
  const auto device = DevMgrDeviceAtSlot(slot);
  {
    const DeviceHold first = DevMgrHoldSlot(slot);
    ASSERT_TRUE(first);
    EXPECT_EQ(device->busyWord, 1);
    {
      const DeviceHold second = DevMgrHoldSlot(slot);
      EXPECT_EQ(device->busyWord, 2);
    }
    EXPECT_EQ(device->busyWord, 1);
  }
  EXPECT_EQ(device->busyWord, 0);
  EXPECT_FALSE(DevMgrHoldSlot(slot + 1));
}

TEST_F(DeviceManagerPasses, StopClosesEveryMeterAndAStoppedManagerAnswersNothing) {
  plug("A");
  plug("B");
  DevMgrPoll();
  const int slot = DevMgrSlotOfSerial("B");
  DevMgrStop();
  std::size_t closes = 0;
  for (const auto& call : bridge->calls())
    if (call.op == BridgeOp::Close && call.status == kBridgeOk) ++closes;
  EXPECT_EQ(closes, 2u);
  EXPECT_TRUE(DevMgrSnapshot().empty());
  EXPECT_EQ(DevMgrDeviceAtSlot(slot), nullptr);
  EXPECT_EQ(DevMgrSlotOfSerial("B"), -1);
  EXPECT_FALSE(DevMgrTakeChangedFlag());
  DevMgrPoll();
}

TEST_F(DeviceManagerPasses, ModelsOfEveryProtocolVersionOpenSideBySide) {
  int n = 0;
  for (const SimModelProfile& profile : SimModelProfiles()) {
    SimMeterConfig config = SimModelMeterConfig(profile, ++n);
    bridge->plug(config);
  }
  DevMgrPoll();
  std::vector<std::uint16_t> versions;
  for (const auto& device : DevMgrSnapshot()) versions.push_back(device->protocolVersion);
  ASSERT_EQ(versions.size(), SimModelProfiles().size());
  for (const std::uint16_t version : {257, 258, 259, 260, 261, 262, 263})
    EXPECT_NE(std::find(versions.begin(), versions.end(), version), versions.end()) << version;
}

TEST(DeviceManagerPeriod, IsClampedTo300To2000Ms) {
  EXPECT_EQ(DevMgrClampPeriod(100), 300u);
  EXPECT_EQ(DevMgrClampPeriod(300), 300u);
  EXPECT_EQ(DevMgrClampPeriod(1000), 1000u);
  EXPECT_EQ(DevMgrClampPeriod(5000), 2000u);
}

}  // namespace
}  // namespace orva

namespace orva {
namespace {

struct InjectedFault {
  const char* name;
  SimCallFault fault;
};

TEST_F(DeviceManagerPasses, EveryInjectedBridgeFaultEndsInAReportedFailure) {
  // Faults at the open: the meter is not listed, and is tried again.
  for (const InjectedFault& c : {InjectedFault{"serial text", {BridgeOp::SerialText, SimCallFaultKind::Fail, "USB-A"}},
                                 InjectedFault{"open", {BridgeOp::Open, SimCallFaultKind::Fail, "USB-A"}}}) {
    bridge->clearFaults();
    bridge->addFault(c.fault);
    plug("A");
    DevMgrPoll();
    EXPECT_EQ(DevMgrFind("USB-A"), nullptr) << c.name;
    DevMgrPoll();
    EXPECT_NE(DevMgrFind("USB-A"), nullptr) << c.name << ": opened on the next pass";
    bridge->unplug("USB-A");
    DevMgrPoll();
  }

  // A command that times out fails with the transport's error after the time-out has passed.
  plug("B");
  DevMgrPoll();
  const auto device = DevMgrFind("USB-B");
  ASSERT_TRUE(device);
  bridge->addFault({BridgeOp::Read, SimCallFaultKind::TimeOut, "USB-B"});
  const auto before = clock.elapsed();
  EXPECT_FALSE(DevProbe(*device));
  EXPECT_NE(device->lastError, 0u);
  EXPECT_GE(clock.elapsed() - before, std::chrono::milliseconds(kCommandTimeoutMs));

  // A close the bridge refuses is reported by the transport.
  bridge->addFault({BridgeOp::Close, SimCallFaultKind::Fail, "USB-B"});
  EXPECT_FALSE(UsbClose(device->usbHandle));
}

}  // namespace
}  // namespace orva
