#pragma once
// One flicker waveform of a meter, captured into the analyser of its flicker driver.
#include "instrument/device/device_context.h"
#include "instrument/flicker/flicker_analyzer.h"

namespace orva {

// Whether the meter's protocol has the commands that sample a flicker waveform.
bool DevCanSampleFlicker(const DeviceContext& device);

// Holds the meter's busy word. Puts analyzer (when given) into the meter's flicker driver,
// freeing the one it replaces; without one the driver's analyser serves. On the first call for
// a meter with a built-in shutter the channels' dark levels are taken with the shutter closed.
// Then the channel (chosen automatically, or the given one held to 0 to 3) is captured at the
// analyser's rate for its capture count. True when every step succeeded (the dark levels, the
// channel choice and the capture); only then does the driver hold a waveform to analyse
// (FlickerDriverAnalyse).
bool DevMeasureFlicker(DeviceContext& device, bool automaticChannel, int channel,
                       FlickerAnalyzerPtr analyzer = nullptr);

// The slot call: the meter of the slot held for the whole call; false, with nothing sent, when
// the slot has no open meter.
bool DevMeasureFlicker(int slot, bool automaticChannel, int channel, FlickerAnalyzerPtr analyzer = nullptr);

}  // namespace orva
