#pragma once
// The device manager on a simulated bridge, with one manual clock for the bridge, the manager
// and every wait. Without the hot-plug thread the tests run the polling passes themselves.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "instrument/device/device_manager.h"
#include "instrument/sim/sim_bridge.h"
#include "platform/clock.h"

namespace orva::testing {

class SimManager : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(DevMgrStart(bridge, 0, 300, clock)); }
  void TearDown() override { DevMgrStop(); }

  // Plugs in a meter with USB serial "USB-<name>" and serial number "<name>".
  std::shared_ptr<SimMeter> plug(const std::string& name, SimMeterConfig config = {}) {
    config.usbSerial = "USB-" + name;
    config.serialNumber = name;
    return bridge->plug(config);
  }
  // Plugs the meter in and opens it with a polling pass; its device slot.
  int plugAndSlot(const std::string& name, SimMeterConfig config = {}) {
    plug(name, config);
    DevMgrPoll();
    return DevMgrSlotOfSerial(name);
  }

  platform::ManualClock clock;
  std::shared_ptr<SimBridge> bridge = std::make_shared<SimBridge>(clock);
};

}  // namespace orva::testing
