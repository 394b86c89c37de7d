#pragma once
// Simulated meters of the brand's model that answer their busy polls at once, seeing a white LED
// through their calibrated optics, opened by a started device manager.
#include <memory>

#include "instrument/device/device_manager.h"
#include "instrument/sim/sim_bridge.h"
#include "instrument/sim/sim_light_source.h"
#include "instrument/sim/sim_model_profiles.h"
#include "instrument/sim/sim_sensor_model.h"

namespace orva {

inline std::shared_ptr<SimBridge> StartSimulatedBrandMeters(int count) {
  auto bridge = std::make_shared<SimBridge>();
  for (int n = 1; n <= count; ++n) {
    SimMeterConfig config = SimModelMeterConfig(*SimFindModelProfile("PY310A"), n);
    config.busyPolls = 0;
    bridge->plug(config)->withOptics([&](SimOptics& optics) {
      optics.setSensor(SimModelSensorConfig(config));
      optics.setLight(SimWhiteLed(5));
    });
  }
  DevMgrStart(bridge, 0, 300);
  DevMgrPoll();
  return bridge;
}

}  // namespace orva
