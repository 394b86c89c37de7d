#pragma once
// A simulated bridge built from a short text: the part after "sim:" in ORVA_BRIDGE.
#include <memory>
#include <string>
#include <string_view>

#include "instrument/sim/sim_bridge.h"

namespace orva {

inline constexpr int kSimMostMeters = 64;

// "N" alone gives N of the brand's meters (0 to kSimMostMeters). Otherwise a comma-separated
// list of models, one meter each in that order: a model name as the meters report it, compared
// without regard to case ("TZ840A", "KW-7294H"), the brand's name "ORVA ONE", or a type code
// written with '#' ("#175", "#166"). Null, with the reason in error, for any other text.
std::shared_ptr<SimBridge> SimBridgeFromText(std::string_view meters, std::string& error,
                                             platform::Clock& clock = platform::systemClock());

}  // namespace orva
