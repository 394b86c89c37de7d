#pragma once
// Simulated meters of a model, opened by the device manager, whose sensors are the ones their
// calibration files describe: what the engine captures from them comes back as the light.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "instrument/device/device_manager.h"
#include "instrument/sim/sim_light_source.h"
#include "instrument/sim/sim_model_profiles.h"
#include "instrument/sim/sim_sensor_model.h"
#include "tests/instrument/device/sim_manager.h"

namespace orva::testing {

struct EngineMeter {
  SimMeterConfig config;
  std::shared_ptr<SimMeter> meter;
  int slot = -1;
  std::shared_ptr<DeviceContext> device;

  void light(SimLightSource source) const {
    meter->withOptics([&](SimOptics& optics) { optics.setLight(std::move(source)); });
  }
  MeasureEngine& engine() const { return *device->measureEngine; }
};

class SimEngineMeter : public SimManager {
 protected:
  // Plugs in and opens a meter of the model under the name (USB serial "USB-<name>"); its
  // shutter works when the model has one. adjust changes the meter's configuration first.
  EngineMeter plugModel(std::string_view model, bool shutter, const std::string& name,
                        bool calibrationFiles = true,
                        const std::function<void(SimMeterConfig&)>& adjust = nullptr) {
    EngineMeter opened;
    opened.config = SimModelMeterConfig(*SimFindModelProfile(model), 1);
    opened.config.files.calibrationSet = calibrationFiles;
    if (adjust) adjust(opened.config);
    opened.meter = plug(name, opened.config);
    SimSensorConfig sensor = SimModelSensorConfig(opened.config);
    sensor.builtInShutter = shutter;
    opened.meter->withOptics([&](SimOptics& optics) { optics.setSensor(sensor); });
    DevMgrPoll();
    opened.slot = DevMgrSlotOfSerial(name);
    opened.device = DevMgrDeviceAtSlot(opened.slot);
    return opened;
  }

  // The one meter most tests use, named "ENGINE".
  void openModel(std::string_view model, bool shutter, bool calibrationFiles = true) {
    const EngineMeter opened = plugModel(model, shutter, "ENGINE", calibrationFiles);
    ASSERT_GE(opened.slot, 0);
    ASSERT_TRUE(opened.device);
    config = opened.config;
    meter = opened.meter;
    slot = opened.slot;
    device = opened.device;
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
