#pragma once
// What the meter target does with the one meter on the bridge the transport uses: open it,
// capture and read back, capture raw counts, download a calibration file from its file store,
// take the flicker dark levels, choose a channel, sample it and analyse it, then close it.
#include "platform/clock.h"

namespace orva::fuzz {

void RunMeterSession(platform::Clock& clock);

}  // namespace orva::fuzz
