#pragma once
// Which firmware of a meter predates the extended capture of its model.
#include "instrument/device/device_context.h"

namespace orva {

// True when the firmware version in the descriptor (major x 10000 + minor x 100 + build) is
// older than 1.1.7.
bool DevIsLegacyFirmware(const DeviceContext& device);

}  // namespace orva
