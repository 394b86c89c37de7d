#pragma once
// A simulated bridge built from a short text: the part after "sim:" in ORVA_BRIDGE.
#include <memory>
#include <string>
#include <string_view>

#include "instrument/sim/sim_bridge.h"

namespace orva {

inline constexpr int kSimMostMeters = 64;

// "N" gives N of the brand's meters (0 to kSimMostMeters). Null, with the reason in error,
// for any other text.
std::shared_ptr<SimBridge> SimBridgeFromText(std::string_view meters, std::string& error,
                                             platform::Clock& clock = platform::systemClock());

}  // namespace orva
