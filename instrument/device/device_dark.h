#pragma once
// The meter's own dark calibration.
#include "instrument/device/device_context.h"

namespace orva {

// Closes the built-in shutter (when the meter has one), runs the dark calibration of the
// meter's exposure mode and waits for it, then opens the shutter again. Holds the meter's busy
// word. The result is the calibration's; the shutter commands are not examined.
bool DevDarkCalibrate(DeviceContext& device);

}  // namespace orva
