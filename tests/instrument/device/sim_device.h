#pragma once
// Device records on simulated meters, reached through the transport as the library reaches
// real ones; one manual clock for the bridge, the transport lock and the ready waits.
#include <gtest/gtest.h>

#include <memory>

#include "instrument/device/command_routines.h"
#include "instrument/device/command_table.h"
#include "instrument/device/device_context.h"
#include "instrument/sim/sim_bridge.h"
#include "instrument/usb/byte_order.h"
#include "instrument/usb/usb_transport.h"
#include "platform/clock.h"

namespace orva::testing {

// A fault position that no transfer reaches.
inline constexpr int kNoFault = -2;

// Bytes that differ from their neighbours, so a chunk out of place shows.
inline SimFileBytes NumberedBytes(std::size_t size, int seed = 13) {
  SimFileBytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * seed + i / 256);
  return bytes;
}

class SimDevices : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(UsbInit(bridge, clock)); }
  void TearDown() override { UsbInit(nullptr); }

  // Plugs a meter in and opens a record on it with its version, generation and type code.
  std::unique_ptr<DeviceContext> open(SimMeterConfig config = {}) {
    if (config.usbSerial.empty()) config.usbSerial = "SIM-" + std::to_string(bridge->meters().size());
    meter = bridge->plug(config);
    const int index = static_cast<int>(bridge->meters().size()) - 1;
    auto device = std::make_unique<DeviceContext>(clock);
    EXPECT_TRUE(UsbGetSerial(index, device->usbSerial.data(), kDeviceTextSize));
    EXPECT_TRUE(UsbOpen(device->usbHandle, index));
    EXPECT_TRUE(DevReadProtocolVersion(*device));
    device->protocolGeneration = static_cast<std::uint16_t>(ProtocolGenerationOf(device->protocolVersion));
    StoreLe16(device->descriptor, 20, config.typeCode);
    bridge->clearCalls();
    meter->clearCommands();
    return device;
  }

  // Sizes of the bridge calls of one kind since the record was opened.
  std::vector<std::uint32_t> sizes(BridgeOp op) const {
    std::vector<std::uint32_t> result;
    for (const auto& call : bridge->calls())
      if (call.op == op) result.push_back(call.requested);
    return result;
  }

  platform::ManualClock clock;
  std::shared_ptr<SimBridge> bridge = std::make_shared<SimBridge>(clock);
  // The meter plugged last.
  std::shared_ptr<SimMeter> meter;
};

}  // namespace orva::testing
