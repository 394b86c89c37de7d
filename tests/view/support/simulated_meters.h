#pragma once
// Several simulated meters on one started device manager, plugged and pulled by the test.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "instrument/device/device_manager.h"
#include "instrument/sim/sim_bridge.h"
#include "instrument/sim/sim_light_source.h"
#include "instrument/sim/sim_meter.h"
#include "instrument/sim/sim_model_profiles.h"
#include "instrument/sim/sim_optics.h"
#include "instrument/sim/sim_sensor_model.h"
#include "platform/clock.h"

namespace orva::testing {

class SimulatedMeters {
 public:
  SimulatedMeters() { EXPECT_TRUE(DevMgrStart(bridge_, 0, 300, clock_)); }
  ~SimulatedMeters() { DevMgrStop(); }
  SimulatedMeters(const SimulatedMeters&) = delete;
  SimulatedMeters& operator=(const SimulatedMeters&) = delete;

  // Plugs a meter of the model with that serial under the light; returns its open record.
  // `adjust` may change its sensor first (sensitivity, noise).
  std::shared_ptr<DeviceContext> plug(const std::string& serial, const char* model,
                                      const SimLightSource& light,
                                      const std::function<void(SimSensorConfig&)>& adjust = {}) {
    SimMeterConfig config = SimModelMeterConfig(*SimFindModelProfile(model), 1);
    config.usbSerial = "USB-" + serial;
    config.serialNumber = serial;
    std::shared_ptr<SimMeter> meter = bridge_->plug(config);
    SimSensorConfig sensor = SimModelSensorConfig(config);
    if (adjust) adjust(sensor);
    meter->withOptics([&](SimOptics& optics) {
      optics.setSensor(sensor);
      optics.setLight(light);
    });
    meters_[serial] = meter;
    DevMgrPoll();
    return DevMgrFind(config.usbSerial);
  }
  void setHeadAttached(const std::string& serial, bool attached) {
    meters_.at(serial)->withOptics([&](SimOptics& optics) { optics.setSensorHeadAttached(attached); });
  }
  // The meter leaves the bus; the manager has not noticed yet.
  void pull(const std::string& serial) { bridge_->unplug("USB-" + serial); }

 private:
  platform::ManualClock clock_;
  std::shared_ptr<SimBridge> bridge_ = std::make_shared<SimBridge>(clock_);
  std::map<std::string, std::shared_ptr<SimMeter>> meters_;
};

}  // namespace orva::testing
