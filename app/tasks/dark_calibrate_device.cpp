#include "app/tasks/dark_calibrate_device.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <mutex>
#include <span>

#include "app/tasks/dark_frame_check.h"
#include "instrument/colour/colour_result.h"
#include "instrument/device/device_busy.h"
#include "instrument/device/device_capture.h"
#include "instrument/device/device_dark.h"
#include "instrument/device/device_engine.h"
#include "instrument/device/device_manager.h"
#include "instrument/device/flicker_driver.h"
#include "instrument/engine/measure_engine.h"

namespace orva {
namespace {

// The look at the sensor before a meter's own dark calibration integrates as long as the
// longest standard dark frame: long enough for the light of a room to fill the counter.
constexpr std::uint32_t kLookMilliseconds = 1000;
constexpr std::uint32_t kLookMicroseconds = 1000000;

// The engine's dark state that a refused calibration puts back.
struct EngineDark {
  DarkTable table;
  bool ready = false;
  std::int32_t mode = 0;
};

DarkOutcome EngineDarkCalibrate(int slot) {
  auto previous = std::make_unique<EngineDark>();
  {
    const DeviceHold device = DevMgrHoldSlot(slot);
    if (!device || !device->measureEngine) return DarkOutcome::Failed;
    const MeasureEngine& engine = *device->measureEngine;
    *previous = {engine.darkTableB, engine.darkReady, engine.darkMode};
  }
  if (!DevEngineDarkCalibrate(slot)) return DarkOutcome::Failed;
  const DeviceHold device = DevMgrHoldSlot(slot);
  if (!device || !device->measureEngine) return DarkOutcome::Failed;
  MeasureEngine& engine = *device->measureEngine;
  if (!DarkTableSawLight(engine.darkTableB, engine.pixelCount)) return DarkOutcome::Calibrated;
  engine.darkTableB = previous->table;
  engine.darkReady = previous->ready;
  engine.darkMode = previous->mode;
  return DarkOutcome::SensorLit;
}

// A meter calibrates its own dark frame where the program cannot see it: a raw frame taken just
// before shows what the sensor sees. A frame that cannot be had is no reason to refuse.
bool SensorSeesLight(int slot) {
  const DeviceHold device = DevMgrHoldSlot(slot);
  const std::unique_ptr<ColourResult> frame = ColourResultCreate();
  if (!device || !frame) return false;
  const std::uint32_t time = device->microsecondExposure != 0 ? kLookMicroseconds : kLookMilliseconds;
  if (!DevCaptureRaw(*device, *frame, false, time, device->settings.get().exposureMode)) return false;
  const std::size_t pixels = std::min<std::size_t>(frame->pixelCount, std::size(frame->rawCounts));
  return FrameSawLight(std::span<const std::uint16_t>(frame->rawCounts, pixels));
}

DarkOutcome OwnDarkCalibrate(int slot) {
  if (SensorSeesLight(slot)) return DarkOutcome::SensorLit;
  return DevDarkCalibrate(slot) ? DarkOutcome::Calibrated : DarkOutcome::Failed;
}

}  // namespace

DarkOutcome DarkCalibrateDevice(int slot) {
  const std::shared_ptr<DeviceContext> device = DevMgrDeviceAtSlot(slot);
  if (!device) return DarkOutcome::Failed;
  const std::lock_guard task(device->taskLock);
  DarkOutcome outcome = DarkOutcome::Calibrated;
  if (device->settings.get().synchronousMode != 0)
    outcome = EngineDarkCalibrate(slot);
  else if (device->builtInShutter == 0)
    outcome = OwnDarkCalibrate(slot);
  // The flicker channels saw the same light: their dark levels stay too.
  if (outcome == DarkOutcome::SensorLit) return outcome;
  // The flicker channels' dark levels are the driver's, used only by the thread holding the meter.
  const DeviceBusyGuard held(*device);
  if (!held) return DarkOutcome::Failed;
  FlickerDriverMeasureAll(device->flickerDriver);
  return outcome;
}

}  // namespace orva
