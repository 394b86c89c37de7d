#pragma once
// A simulated meter of a model, opened by the device manager, whose sensor is the one its
// calibration files describe: what the engine captures from it comes back as the light.
#include <memory>
#include <string_view>

#include "instrument/device/device_manager.h"
#include "instrument/sim/sim_light_source.h"
#include "instrument/sim/sim_model_profiles.h"
#include "instrument/sim/sim_sensor_model.h"
#include "tests/instrument/device/sim_manager.h"

namespace orva::testing {

class SimEngineMeter : public SimManager {
 protected:
  // Plugs in and opens meter number 1 of the model; its shutter works when the model has one.
  void openModel(std::string_view model, bool shutter, bool calibrationFiles = true) {
    config = SimModelMeterConfig(*SimFindModelProfile(model), 1);
    config.files.calibrationSet = calibrationFiles;
    meter = plug("ENGINE", config);
    SimSensorConfig sensor = SimModelSensorConfig(config);
    sensor.builtInShutter = shutter;
    meter->withOptics([&](SimOptics& optics) { optics.setSensor(sensor); });
    DevMgrPoll();
    slot = DevMgrSlotOfSerial("ENGINE");
    ASSERT_GE(slot, 0);
    device = DevMgrDeviceAtSlot(slot);
    ASSERT_TRUE(device);
  }

  void light(SimLightSource source) {
    meter->withOptics([&](SimOptics& optics) { optics.setLight(std::move(source)); });
  }

  MeasureEngine& engine() { return *device->measureEngine; }

  SimMeterConfig config;
  std::shared_ptr<SimMeter> meter;
  int slot = -1;
  std::shared_ptr<DeviceContext> device;
};

}  // namespace orva::testing
