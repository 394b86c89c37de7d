#pragma once
// The USB identities (vendor and product) that the libusb bridge takes for meters.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orva {

struct UsbIdentity {
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  friend bool operator==(const UsbIdentity&, const UsbIdentity&) = default;
};

// The meters' bridge chip as it leaves the factory.
inline constexpr UsbIdentity kMeterBridgeIdentity{0x10c4, 0xea61};

// Identities written as hexadecimal "vvvv:pppp", separated by commas, semicolons or blanks;
// an empty text gives none. Nothing when an entry is malformed; error then names it.
std::optional<std::vector<UsbIdentity>> ParseUsbIdentities(std::string_view text, std::string& error);

// "vvvv:pppp" in lower-case hexadecimal.
std::string UsbIdentityText(UsbIdentity identity);

}  // namespace orva
