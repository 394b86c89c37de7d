// The device manager driven pass by pass: meters opened and closed as they come and go, the
// device slots, the changed flag, lookups by serial, and records that outlive their close
// while a snapshot holds them.
#include "instrument/device/device_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "instrument/device/command_routines.h"
#include "instrument/device/command_table.h"
#include "instrument/device/command_transact.h"
#include "instrument/device/device_measure.h"
#include "instrument/device/device_settings.h"
#include "instrument/sim/sim_model_profiles.h"
#include "instrument/usb/usb_transport.h"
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

// A meter that never gets ready would hold up every pass: it is tried again after 1 s, then
// 2 s, 4 s ..., each try flagged; plugged in anew, it is tried at once.
TEST_F(DeviceManagerPasses, AMeterThatDoesNotAnswerIsTriedAgainAfterAGrowingWait) {
  SimMeterConfig config;
  config.probesBeforeReady = 1000;
  auto meter = plug("DEAF", config);
  std::size_t tries = 0;
  const auto pass = [&](std::chrono::milliseconds after) {
    clock.advance(after);
    DevMgrPoll();
    const bool tried = meter->commandCount(0x0101) > 5 * tries;
    if (tried) ++tries;
    EXPECT_EQ(DevMgrTakeChangedFlag(), tried);
    return tried;
  };
  using std::chrono_literals::operator""ms;
  EXPECT_TRUE(pass(0ms));
  EXPECT_FALSE(pass(0ms));
  EXPECT_TRUE(pass(1000ms));
  EXPECT_FALSE(pass(1000ms));
  EXPECT_TRUE(pass(1000ms));
  EXPECT_FALSE(pass(3000ms));
  EXPECT_TRUE(pass(1000ms));
  EXPECT_TRUE(DevMgrSnapshot().empty());
  EXPECT_EQ(DevMgrSlotOfSerial("DEAF"), -1);

  bridge->unplug("USB-DEAF");
  DevMgrPoll();
  bridge->plug(meter);
  EXPECT_TRUE(pass(0ms)) << "a meter plugged in anew is not kept waiting";
}

// A meter that never answers at all costs one pass the probes' short time-outs, not five whole
// command time-outs, and a meter behind it on the bus is opened in the same pass.
TEST_F(DeviceManagerPasses, AMeterThatNeverAnswersCostsAPassAFewSecondsAtMost) {
  plug("SILENT");
  plug("A");
  bridge->addFault({BridgeOp::Read, SimCallFaultKind::TimeOut, "USB-SILENT", 0, kSimEveryTime});
  const auto before = clock.elapsed();
  DevMgrPoll();
  const auto took = clock.elapsed() - before;
  EXPECT_LT(took, std::chrono::milliseconds(3500));
  std::printf("a pass with a silent meter: %.1f s\n", std::chrono::duration<double>(took).count());
  EXPECT_EQ(listed(), std::vector<std::string>{"A"});
}

// Reset, or pulled out and plugged in again within one period: the meter shows the same serial
// text, but its old handle no longer reaches it. The record is replaced, the application hears
// of it, and the meter measures again.
TEST_F(DeviceManagerPasses, AMeterThatCameBackWithinAPeriodIsOpenedAgainAndMeasures) {
  auto meter = plug("A");
  DevMgrPoll();
  const auto before = DevMgrFind("USB-A");
  ASSERT_TRUE(before);
  DevMgrTakeChangedFlag();
  bridge->unplug("USB-A");
  bridge->plug(meter);
  DevMgrPoll();
  EXPECT_TRUE(DevMgrTakeChangedFlag());
  const auto after = DevMgrFind("USB-A");
  ASSERT_TRUE(after);
  EXPECT_NE(after, before);
  const int slot = DevMgrSlotOfSerial("A");
  std::uint32_t mode = 9;
  ASSERT_TRUE(DevMgrHoldSlot(slot));
  EXPECT_TRUE(CmdReadValue(*DevMgrHoldSlot(slot), kCmdGetExposureMode, mode));
  EXPECT_TRUE(DevMeasureSingle(nullptr, slot, false, 100));
}

// Two meters of one serial number are two meters: each slot call reaches its own.
TEST_F(DeviceManagerPasses, TwoMetersOfOneSerialNumberAreNamedByTheirOwnRecords) {
  SimMeterConfig twin;
  twin.usbSerial = "USB-1";
  twin.serialNumber = "TWIN";
  auto first = bridge->plug(twin);
  twin.usbSerial = "USB-2";
  auto second = bridge->plug(twin);
  DevMgrPoll();
  const DeviceList open = DevMgrSnapshot();
  ASSERT_EQ(open.size(), 2u);
  const int slotOfFirst = DevMgrSlotOfDevice(*open[0]);
  const int slotOfSecond = DevMgrSlotOfDevice(*open[1]);
  EXPECT_NE(slotOfFirst, slotOfSecond);
  EXPECT_EQ(DevMgrDeviceAtSlot(slotOfSecond), open[1]);
  EXPECT_EQ(DevMgrSlotOfSerial("TWIN"), slotOfFirst) << "a serial number names the first";
  first->clearCommands();
  second->clearCommands();
  ASSERT_TRUE(DevSelectMatrix(slotOfSecond, 3));
  EXPECT_EQ(first->commandCount(0x0021), 0u);
  EXPECT_EQ(second->commandCount(0x0021), 1u);

  DevClose("USB-2");
  EXPECT_EQ(DevMgrSlotOfDevice(*open[1]), -1) << "a closed record has no slot";
}

// Two devices that show one USB serial text cannot be told apart: the first is opened, and the
// text is given once while it stays shared.
TEST_F(DeviceManagerPasses, TwoDevicesOfOneUsbSerialTextAreToldOnce) {
  SimMeterConfig config;
  config.usbSerial = "USB-SAME";
  config.serialNumber = "ONE";
  bridge->plug(config);
  config.serialNumber = "TWO";
  bridge->plug(config);
  DevMgrPoll();
  EXPECT_EQ(listed(), std::vector<std::string>{"ONE"});
  EXPECT_TRUE(DevMgrTakeChangedFlag());
  EXPECT_EQ(DevMgrTakeSharedUsbSerials(), std::vector<std::string>{"USB-SAME"});
  DevMgrPoll();
  EXPECT_TRUE(DevMgrTakeSharedUsbSerials().empty());
  EXPECT_FALSE(DevMgrTakeChangedFlag());

  // Once one has gone and the two are back, it is told again.
  bridge->unplug("USB-SAME");
  DevMgrPoll();
  EXPECT_TRUE(DevMgrTakeSharedUsbSerials().empty());
  bridge->plug(config);
  DevMgrPoll();
  EXPECT_EQ(DevMgrTakeSharedUsbSerials(), std::vector<std::string>{"USB-SAME"});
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
