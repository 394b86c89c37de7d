// The hot-plug pass opening meters while others leave the bus: a meter pulled out between the
// enumeration and the open moves the device indexes, and no record may then carry one meter's
// name while it talks to another.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "instrument/device/device_manager.h"
#include "instrument/sim/sim_bridge.h"
#include "platform/clock.h"

namespace orva {
namespace {

// The simulated bus, except that it pulls one meter out at the moment a chosen device index is
// opened, as a user might between the host's reading of the serial text and its open.
class PullingBridge final : public UsbBridge {
 public:
  explicit PullingBridge(std::shared_ptr<SimBridge> bus) : bus_(std::move(bus)) {}

  void pullAtOpen(std::uint32_t index, std::string usbSerial) {
    armedIndex_ = index;
    pulled_ = std::move(usbSerial);
  }

  int deviceCount(std::uint32_t& count) override { return bus_->deviceCount(count); }
  int serialText(std::uint32_t index, std::span<char, kBridgeSerialBufferSize> text) override {
    return bus_->serialText(index, text);
  }
  int open(std::uint32_t index, UsbHandle& handle) override {
    if (!pulled_.empty() && index == armedIndex_) {
      bus_->unplug(pulled_);
      pulled_.clear();
    }
    return bus_->open(index, handle);
  }
  int close(UsbHandle handle) override { return bus_->close(handle); }
  int read(UsbHandle handle, std::span<std::uint8_t> buffer, std::uint32_t& bytesRead,
           std::uint32_t timeoutMs) override {
    return bus_->read(handle, buffer, bytesRead, timeoutMs);
  }
  int write(UsbHandle handle, std::span<const std::uint8_t> buffer, std::uint32_t& bytesWritten,
            std::uint32_t timeoutMs) override {
    return bus_->write(handle, buffer, bytesWritten, timeoutMs);
  }
  int setTimeouts(std::uint32_t readMs, std::uint32_t writeMs) override {
    return bus_->setTimeouts(readMs, writeMs);
  }
  int getTimeouts(std::uint32_t& readMs, std::uint32_t& writeMs) override {
    return bus_->getTimeouts(readMs, writeMs);
  }

 private:
  std::shared_ptr<SimBridge> bus_;
  std::uint32_t armedIndex_ = 0;
  std::string pulled_;
};

class HotPlugOpen : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(DevMgrStart(pulling, 0, 300, clock)); }
  void TearDown() override { DevMgrStop(); }

  void plug(const std::string& name) {
    SimMeterConfig config;
    config.usbSerial = "USB-" + name;
    config.serialNumber = name;
    bus->plug(config);
  }

  // Every open record talks to the meter it is named after: its serial number, read from the
  // meter over its handle, belongs to its USB serial text.
  void expectEveryRecordNamedAfterItsMeter() {
    for (const auto& device : DevMgrSnapshot())
      EXPECT_EQ("USB-" + std::string(DeviceTextView(device->serialNumber)), DeviceTextView(device->usbSerial));
  }

  platform::ManualClock clock;
  std::shared_ptr<SimBridge> bus = std::make_shared<SimBridge>(clock);
  std::shared_ptr<PullingBridge> pulling = std::make_shared<PullingBridge>(bus);
};

TEST_F(HotPlugOpen, AMeterPulledAtTheOpenShiftsTheIndexesAndTheOpenIsTriedAgain) {
  plug("A");
  plug("B");
  plug("C");
  // The pass sees A, B, C; as it opens B at index 1, A leaves and C moves to index 1.
  pulling->pullAtOpen(1, "USB-A");
  DevMgrPoll();
  expectEveryRecordNamedAfterItsMeter();
  EXPECT_EQ(DevMgrFind("USB-B"), nullptr) << "B is not opened on C's handle";

  DevMgrPoll();
  expectEveryRecordNamedAfterItsMeter();
  EXPECT_EQ(DevMgrFind("USB-A"), nullptr);
  ASSERT_NE(DevMgrFind("USB-B"), nullptr);
  ASSERT_NE(DevMgrFind("USB-C"), nullptr);
  EXPECT_EQ(DevMgrSnapshot().size(), 2u);
}

TEST_F(HotPlugOpen, AnIndexThatNoLongerHoldsTheMeterSeenIsNotOpened) {
  plug("A");
  plug("B");
  DevMgrPoll();
  ASSERT_EQ(DevMgrSnapshot().size(), 2u);
  // C arrives; as the pass opens it at index 2, A leaves: index 2 is empty and C sits at 1.
  plug("C");
  pulling->pullAtOpen(2, "USB-A");
  DevMgrPoll();
  expectEveryRecordNamedAfterItsMeter();
  DevMgrPoll();
  expectEveryRecordNamedAfterItsMeter();
  EXPECT_NE(DevMgrFind("USB-B"), nullptr);
  EXPECT_NE(DevMgrFind("USB-C"), nullptr);
  EXPECT_EQ(DevMgrSnapshot().size(), 2u);
}

}  // namespace
}  // namespace orva
