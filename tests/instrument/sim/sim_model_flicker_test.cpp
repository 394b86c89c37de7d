// A shuttered model plugged with its model's sensor, as the tests and the program plug meters,
// measured for flicker through the device layer: its dark levels are taken behind the shutter,
// so steady light reads no flicker (dark levels taken in the light made it read above 1).
#include <gtest/gtest.h>

#include <memory>

#include "instrument/device/device_flicker.h"
#include "instrument/device/device_open.h"
#include "instrument/device/flicker_driver.h"
#include "instrument/sim/sim_bridge.h"
#include "instrument/sim/sim_light_source.h"
#include "instrument/sim/sim_model_profiles.h"
#include "instrument/sim/sim_sensor_model.h"
#include "instrument/usb/usb_transport.h"

namespace orva {
namespace {

TEST(SimModelFlicker, SteadyLightOnAShutteredModelReadsNoFlicker) {
  for (const char* model : {"TZ840B SUPREME", "TZ970G", "KW-7294"}) {
    SCOPED_TRACE(model);
    platform::ManualClock clock;
    auto bridge = std::make_shared<SimBridge>(clock);
    const SimMeterConfig config = SimModelMeterConfig(*SimFindModelProfile(model), 1);
    bridge->plug(config)->withOptics([&](SimOptics& optics) {
      optics.setSensor(SimModelSensorConfig(config));
      optics.setLight(SimWhiteLed(5));
    });
    ASSERT_TRUE(UsbInit(bridge, clock));
    const std::shared_ptr<DeviceContext> device = DevOpenRecord(0, clock);
    ASSERT_TRUE(device);
    FlickerDriverInit(device->flickerDriver, *device);
    ASSERT_TRUE(DevMeasureFlicker(*device, true, 0));
    float percentFlicker = -1;
    float flickerIndex = -1;
    ASSERT_TRUE(FlickerDriverAnalyse(device->flickerDriver, percentFlicker, flickerIndex));
    EXPECT_LT(percentFlicker, 0.002f);
    UsbClose(device->usbHandle);
    UsbInit(nullptr);
  }
}

}  // namespace
}  // namespace orva
