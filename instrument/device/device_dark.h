#pragma once
// The meter's own dark calibration.
#include "instrument/device/device_context.h"

namespace orva {

// Closes the built-in shutter (when the meter has one), runs the dark calibration of the
// meter's exposure mode and waits for it, then opens the shutter again. Holds the meter's busy
// word. The result is the calibration's; the shutter commands are not examined.
bool DevDarkCalibrate(DeviceContext& device);

// The slot call: the meter of the slot held for the whole call; false, with nothing sent, when
// the slot has no open meter.
bool DevDarkCalibrate(int slot);

}  // namespace orva
