#pragma once
// What the measuring-road target does with the one meter the device manager opens on the bridge:
// the measurements every page takes of it (the engine's dark calibration and measurement in
// synchronous mode, captures summed by the meter, a flicker waveform beside them), the meter's
// own dark calibration, its matrix and gains, and a flicker capture on each channel. The manager
// is started on the bridge and stopped again.
#include <memory>

#include "instrument/usb/usb_bridge.h"
#include "platform/clock.h"

namespace orva::fuzz {

void RunMeasureRoad(std::shared_ptr<UsbBridge> bridge, platform::Clock& clock);

}  // namespace orva::fuzz
