#include "tests/fuzz/measure_road.h"

#include "app/tasks/measure_device.h"
#include "instrument/device/device_dark.h"
#include "instrument/device/device_engine.h"
#include "instrument/device/device_flicker.h"
#include "instrument/device/device_manager.h"
#include "instrument/device/device_settings.h"
#include "instrument/device/flicker_driver.h"

namespace orva::fuzz {
namespace {

constexpr std::int32_t kMains = 50;
constexpr std::uint32_t kIntegrationTime = 20;
// Small analysers keep each flicker capture short.
constexpr std::uint32_t kFlickerSamples = 256;
constexpr std::uint32_t kFlickerRate = 2560;

void measure(int slot) {
  const auto device = DevMgrDeviceAtSlot(slot);
  if (!device) return;
  FlickerDriverInit(device->flickerDriver, *device);
  FlickerDriverSetAnalyzer(device->flickerDriver, FlickerAnalyzerCreate(kFlickerSamples, kFlickerRate, 11, 300));
  const std::unique_ptr<ColourResult> result = ColourResultCreate();

  DevSetCaptureFlag(slot, 0);
  DevSetEngineMode(slot, 0);
  DevSetMaxIntegration(slot, 500u * 1000u);
  DevSetSyncParams(slot, 1, kMains);
  if (DevHasCalibrationFiles(slot) && DevEngineDarkCalibrate(slot))
    MeasureDevice(slot, *result, false, kIntegrationTime, 2, false);

  DevSetSyncParams(slot, 0, kMains);
  DevSetCaptureFlag(slot, 1);
  MeasureDevice(slot, *result, false, kIntegrationTime, 2, true);
  DevDarkCalibrate(slot);
  DevSelectMatrix(slot, 1);
  float x = 0, y = 0, z = 0, gain = 0;
  if (DevGetUserGains(*device, x, y, z, gain)) DevSetUserGains(*device, x, y, z, gain * 2);
  for (int channel = 0; channel < 4; ++channel)
    DevMeasureFlicker(slot, false, channel, FlickerAnalyzerCreate(kFlickerSamples, kFlickerRate, 11, 300));
}

}  // namespace

void RunMeasureRoad(std::shared_ptr<UsbBridge> bridge, platform::Clock& clock) {
  if (!DevMgrStart(std::move(bridge), 0, kHotPlugShortestPeriodMs, clock)) return;
  DevMgrPoll();
  if (const auto device = DevMgrFirstDevice()) measure(DevMgrSlotOfSerial(DeviceTextView(device->serialNumber)));
  DevMgrStop();
}

}  // namespace orva::fuzz
