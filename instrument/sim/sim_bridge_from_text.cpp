/*
 * Turns a short text into a simulated bridge with its meters plugged in. The trimmed text is tried
 * as a whole number first and read as a comma-separated list of models only when it isn't one.
 * Both paths just fill a list of configurations; the bridge is made once the whole text is
 * accepted, so a rejected text returns null with error set and leaves nothing half built.
 */
#include "instrument/sim/sim_bridge_from_text.h"

#include <charconv>
#include <vector>

#include "instrument/sim/sim_model_profiles.h"
#include "instrument/sim/sim_sensor_model.h"

namespace orva {
namespace {

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The end check refuses trailing characters, so "3" is a count while "3x" goes on to the model
// list. "-1" does parse, and the caller's range check rejects it.
std::optional<int> countOf(std::string_view text) {
  int count = -1;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (text.empty() || failure != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return count;
}

}  // namespace

std::shared_ptr<SimBridge> SimBridgeFromText(std::string_view meters, std::string& error,
                                             platform::Clock& clock) {
  const std::string_view text = trimmed(meters);
  std::vector<SimMeterConfig> configs;
  if (const std::optional<int> count = countOf(text)) {
    if (*count < 0 || *count > kSimMostMeters) {
      error = "simulated meters: a count from 0 to " + std::to_string(kSimMostMeters) + ", got \"" +
              std::string(meters) + "\"";
      return nullptr;
    }
    for (int n = 1; n <= *count; ++n) configs.push_back(SimBrandMeterConfig(n));
  } else {
    std::size_t start = 0;
    // With <= the loop also runs for the empty item after a trailing comma, so "A," looks up "A"
    // and then "" instead of dropping the comma silently.
    while (start <= text.size()) {
      const std::size_t comma = std::min(text.find(',', start), text.size());
      const std::string_view item = trimmed(text.substr(start, comma - start));
      const std::optional<SimModelProfile> profile = SimFindModelProfile(item);
      if (!profile) {
        error = "simulated meters: \"" + std::string(item) +
                "\" is neither a model name nor a type code such as #175";
        return nullptr;
      }
      if (configs.size() == static_cast<std::size_t>(kSimMostMeters)) {
        error = "simulated meters: at most " + std::to_string(kSimMostMeters);
        return nullptr;
      }
      configs.push_back(SimModelMeterConfig(*profile, static_cast<int>(configs.size()) + 1));
      start = comma + 1;
    }
  }
  auto bridge = std::make_shared<SimBridge>(clock);
  for (const SimMeterConfig& config : configs) {
    // The program's meters see through the sensor their calibration files describe, so that a
    // measurement through the engine gives back the light.
    const SimSensorConfig sensor = SimModelSensorConfig(config);
    bridge->plug(config)->withOptics([&](SimOptics& optics) { optics.setSensor(sensor); });
  }
  return bridge;
}

}  // namespace orva
