#pragma once
// Simulated meters under a white LED, opened by the device manager on a test clock, for the
// tests of the measurement tasks.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "instrument/device/device_manager.h"
#include "instrument/sim/sim_bridge.h"
#include "instrument/sim/sim_light_source.h"
#include "instrument/sim/sim_model_profiles.h"
#include "instrument/sim/sim_sensor_model.h"
#include "platform/clock.h"

namespace orva {

class MeasureTasks : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(DevMgrStart(bridge, 0, 300, clock)); }
  void TearDown() override { DevMgrStop(); }

  // The meter's slot; config is the model's, with the serial numbers of name.
  int plug(const std::string& name, const char* model = "PY310A",
           const std::function<void(SimMeterConfig&)>& configure = {}) {
    SimMeterConfig config = SimModelMeterConfig(*SimFindModelProfile(model), 1);
    config.usbSerial = "USB-" + name;
    config.serialNumber = name;
    if (configure) configure(config);
    meter = bridge->plug(config);
    meter->withOptics([&](SimOptics& optics) {
      optics.setSensor(SimModelSensorConfig(config));
      optics.setLight(SimWhiteLed(5));
    });
    DevMgrPoll();
    return DevMgrSlotOfSerial(name);
  }

  platform::ManualClock clock;
  std::shared_ptr<SimBridge> bridge = std::make_shared<SimBridge>(clock);
  std::shared_ptr<SimMeter> meter;
};

}  // namespace orva
