/*
 * Turns a spec text, given directly or read from the environment, into a bridge or an error text.
 */
#include "instrument/usb/bridge_from_environment.h"

#include <cstdlib>

#include "instrument/sim/sim_bridge_spec.h"

namespace orva {

BridgeChoice BridgeFromSpec(std::string_view spec) {
  constexpr std::string_view kSim = "sim:";
  BridgeChoice choice;
  if (spec.starts_with(kSim)) {
    // Only the part after the prefix is passed on: "sim:2" hands over "2".
    choice.bridge = SimBridgeFromSpec(spec.substr(kSim.size()), choice.error);
  } else {
    choice.error = std::string(kBridgeVariable) + ": unknown bridge \"" + std::string(spec) +
                   "\" (only simulated meters, \"sim:N\", are available)";
  }
  return choice;
}

BridgeChoice BridgeFromEnvironment() {
  const char* spec = std::getenv(kBridgeVariable);
  // An empty variable counts as unset.
  if (spec == nullptr || *spec == '\0')
    return {nullptr, std::string(kBridgeVariable) + " is not set; no bridge to the meters"};
  return BridgeFromSpec(spec);
}

}  // namespace orva
