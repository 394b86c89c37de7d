#pragma once
// The hot-plug thread of the device manager and its polling pass.
#include "instrument/device/device_manager.h"

namespace orva {

// Closes the open meters that have left the bus (or whose handle no longer reaches them) and
// opens the ones that have appeared; sets the changed flag for every close and every open
// tried. A meter that was reached but did not answer is tried again only after a back-off
// (kOpenRetryFirst, doubling up to kOpenRetryLongest) while it stays on the bus.
void HotPlugPass(DeviceManager& manager);
// The thread: a pass every period until the stop flag is set. The starter marks it running.
void HotPlugRun(DeviceManager& manager);

}  // namespace orva
