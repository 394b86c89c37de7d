// The slot calls of the meter's own measurements: each finds the meter of its slot and holds it
// (its busy word set) until it returns, so the hot-plug thread never closes it under the call.
#include <utility>

#include "instrument/device/device_dark.h"
#include "instrument/device/device_flicker.h"
#include "instrument/device/device_manager.h"
#include "instrument/device/device_measure.h"

namespace orva {

bool DevMeasureSingle(ColourResult* result, int slot, bool autoExposure, std::uint32_t integrationTime) {
  const DeviceHold device = DevMgrHoldSlot(slot);
  return device && DevMeasureSingle(*device, result, autoExposure, integrationTime);
}

bool DevMeasureAveraged(int slot, bool autoExposure, std::uint32_t integrationTime, std::int32_t count) {
  const DeviceHold device = DevMgrHoldSlot(slot);
  return device && DevMeasureAveraged(*device, autoExposure, integrationTime, count);
}

bool DevDarkCalibrate(int slot) {
  const DeviceHold device = DevMgrHoldSlot(slot);
  return device && DevDarkCalibrate(*device);
}

bool DevMeasureFlicker(int slot, bool automaticChannel, int channel, FlickerAnalyzerPtr analyzer) {
  const DeviceHold device = DevMgrHoldSlot(slot);
  return device && DevMeasureFlicker(*device, automaticChannel, channel, std::move(analyzer));
}

}  // namespace orva
