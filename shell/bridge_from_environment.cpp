#include "shell/bridge_from_environment.h"

#include <cstdlib>

#include "instrument/sim/sim_bridge_from_text.h"

namespace orva {

BridgeChoice BridgeFromSetting(std::string_view setting) {
  constexpr std::string_view kSim = "sim:";
  BridgeChoice choice;
  if (setting.starts_with(kSim)) {
    choice.bridge = SimBridgeFromText(setting.substr(kSim.size()), choice.error);
  } else {
    choice.error = std::string(kBridgeVariable) + ": unknown bridge \"" + std::string(setting) +
                   "\" (only simulated meters, \"sim:N\" or \"sim:MODEL,MODEL,...\", are available)";
  }
  return choice;
}

BridgeChoice BridgeFromEnvironment() {
  const char* setting = std::getenv(kBridgeVariable);
  if (setting == nullptr || *setting == '\0')
    return {nullptr, std::string(kBridgeVariable) + " is not set; no bridge to the meters"};
  return BridgeFromSetting(setting);
}

}  // namespace orva
