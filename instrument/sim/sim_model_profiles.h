#pragma once
// The simulated meter models: one profile per type code that the meters report, each with
// the protocol version, sensor and firmware of a plausible meter of that model.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "instrument/sim/sim_meter_config.h"

namespace orva {

struct SimModelProfile {
  std::uint16_t typeCode = 0;
  // The model's name as the meters' model table gives it.
  std::string_view name;
  std::uint16_t protocolVersion = kSimLatestProtocolVersion;
  std::uint32_t pixelCount = 1024;
  SimIdentity identity{};
  std::uint32_t exposureMode = 0;
  bool builtInShutter = false;
  // The longest integration time the meter reports, in its class's unit: milliseconds for
  // classes 0 to 3, microseconds for 4 and 5.
  std::uint32_t maxIntegration = 0;
};

// The brand's meter reports type code 175 and is shown under this name.
inline constexpr std::string_view kSimBrandName = "ORVA ONE";

std::span<const SimModelProfile> SimModelProfiles();

// The profile of a type code; a code outside the table gets that of an unlisted model.
SimModelProfile SimModelProfileOf(std::uint16_t typeCode);

// The profile of a model name (compared without regard to case; the brand's name stands for its
// type code), or of a type code written "#175". A type code outside the table gets the profile
// of an unlisted model with that code. None for any other text.
std::optional<SimModelProfile> SimFindModelProfile(std::string_view nameOrCode);

// Meter number n (1, 2, ...) of the model, with serials that tell the meters apart.
SimMeterConfig SimModelMeterConfig(const SimModelProfile& profile, int number);

}  // namespace orva
