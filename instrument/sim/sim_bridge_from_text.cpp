#include "instrument/sim/sim_bridge_from_text.h"

#include <charconv>

namespace orva {

std::shared_ptr<SimBridge> SimBridgeFromText(std::string_view meters, std::string& error,
                                             platform::Clock& clock) {
  int count = -1;
  const auto [end, failure] = std::from_chars(meters.data(), meters.data() + meters.size(), count);
  if (meters.empty() || failure != std::errc() || end != meters.data() + meters.size() || count < 0 ||
      count > kSimMostMeters) {
    error = "simulated meters: expected a count from 0 to " + std::to_string(kSimMostMeters) + ", got \"" +
            std::string(meters) + "\"";
    return nullptr;
  }
  auto bridge = std::make_shared<SimBridge>(clock);
  for (int n = 1; n <= count; ++n) bridge->plug(SimBrandMeterConfig(n));
  return bridge;
}

}  // namespace orva
