#pragma once
// Picks the bridge the program talks to the meters through, from the environment variable
// ORVA_BRIDGE: "usb" (or nothing) the meters on USB through libusb, "sim:N" N simulated
// meters of the brand's model, "sim:MODEL,MODEL,..." one simulated meter of each model named
// (by name, or by type code as "#175").
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "instrument/usb/usb_bridge.h"

namespace orva {

inline constexpr const char* kBridgeVariable = "ORVA_BRIDGE";

struct BridgeChoice {
  std::shared_ptr<UsbBridge> bridge;
  // Why there is no bridge.
  std::string error;
  // Covers or uncovers the simulated meters' sensors, as a user does with real ones; empty for
  // real meters.
  std::function<void(bool covered)> coverSensors;
};

BridgeChoice BridgeFromSetting(std::string_view setting);
BridgeChoice BridgeFromEnvironment();

}  // namespace orva
