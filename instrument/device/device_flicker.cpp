/*
 * Captures one flicker waveform under the meter's busy guard. The analyser in use supplies the
 * rate, the capture count and both buffers, and the driver's captured flag records the outcome.
 */
#include "instrument/device/device_flicker.h"

#include <algorithm>

#include "instrument/device/command_table.h"
#include "instrument/device/device_busy.h"
#include "instrument/device/flicker_driver.h"

namespace orva {

bool DevCanSampleFlicker(const DeviceContext& device) {
  return CmdLookupOpcode(device.protocolGeneration, kCmdFlickerStart) != kNoOpcode &&
         CmdLookupOpcode(device.protocolGeneration, kCmdFlickerRead) != kNoOpcode;
}

bool DevMeasureFlicker(DeviceContext& device, bool automaticChannel, int channel,
                       FlickerAnalyzerPtr analyzer) {
  const DeviceBusyGuard busy(device);
  if (!busy) return false;
  FlickerDriver& driver = device.flickerDriver;
  if (analyzer) FlickerDriverSetAnalyzer(driver, std::move(analyzer));
  // Looked up only after a new analyser is set, because setting one frees the analyser it
  // replaces.
  FlickerAnalyzer* inUse = FlickerDriverAnalyzer(driver);
  if (!inUse) return false;
  // Cleared before any sampling, so a failure below cannot leave an earlier waveform marked as
  // this call's.
  driver.captured = false;
  // Every step counts: a dark level or a channel taken from a failed sampling gives a wrong flicker.
  if (driver.shutter && !driver.prepared && FlickerDriverMeasureAll(driver) != 0) return false;
  // Only a given channel is clamped: 7 becomes 3 and -2 becomes 0. A negative automatic choice
  // passes through and ends the call.
  const int chosen =
      automaticChannel ? FlickerDriverSelectChannel(driver) : std::clamp(channel, 0, kFlickerChannels - 1);
  if (chosen < 0) return false;
  driver.captured = FlickerDriverSample(driver, chosen, inUse->sampleRate, inUse->captureCount,
                                        inUse->rawBuffer, inUse->sampleBuffer) == 0;
  return driver.captured;
}

}  // namespace orva
