#pragma once
// One simulated meter on a started device manager, for the single-meter pages' captures: its
// sensor and light can be changed between captures.
#include <gtest/gtest.h>

#include <functional>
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

class SimulatedMeter {
 public:
  SimulatedMeter() { EXPECT_TRUE(DevMgrStart(bridge_, 0, 300, clock_)); }
  ~SimulatedMeter() { DevMgrStop(); }
  SimulatedMeter(const SimulatedMeter&) = delete;
  SimulatedMeter& operator=(const SimulatedMeter&) = delete;

  // Plugs a meter of the model under the light; returns its open record. `adjust` may change
  // its sensor first (range, noise).
  std::shared_ptr<DeviceContext> plug(const std::string& serial, const SimLightSource& light,
                                      const std::function<void(SimSensorConfig&)>& adjust = {},
                                      const char* model = "PY310A") {
    SimMeterConfig config = SimModelMeterConfig(*SimFindModelProfile(model), 1);
    config.usbSerial = "USB-" + serial;
    config.serialNumber = serial;
    meter_ = bridge_->plug(config);
    SimSensorConfig sensor = SimModelSensorConfig(config);
    if (adjust) adjust(sensor);
    meter_->withOptics([&](SimOptics& optics) {
      optics.setSensor(sensor);
      optics.setLight(light);
    });
    DevMgrPoll();
    return DevMgrFirstDevice();
  }
  void setLight(const SimLightSource& light) {
    meter_->withOptics([&](SimOptics& optics) { optics.setLight(light); });
  }
  void setHeadAttached(bool attached) {
    meter_->withOptics([&](SimOptics& optics) { optics.setSensorHeadAttached(attached); });
  }

 private:
  platform::ManualClock clock_;
  std::shared_ptr<SimBridge> bridge_ = std::make_shared<SimBridge>(clock_);
  std::shared_ptr<SimMeter> meter_;
};

// A light of the same level at every wavelength.
inline SimLightSource FlatLight(double level) {
  SimLightSource light;
  light.spectrum.assign(kSimLightLastNm - kSimLightFirstNm + 1, level);
  return light;
}

}  // namespace orva::testing
