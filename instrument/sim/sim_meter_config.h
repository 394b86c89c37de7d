#pragma once
// Who a simulated meter is and how it behaves when it is plugged in.
#include <cstdint>
#include <optional>
#include <string>

#include "instrument/sim/sim_meter_profile.h"
#include "platform/clock.h"

namespace orva {

// The brand's meter reports this type code (and is shown under the brand's name).
inline constexpr std::uint16_t kSimBrandTypeCode = 175;
inline constexpr std::uint16_t kSimLatestProtocolVersion = 263;

struct SimMeterConfig {
  // The text the bridge reports for the device.
  std::string usbSerial;
  // The meter's own serial number.
  std::string serialNumber;
  std::uint16_t typeCode = kSimBrandTypeCode;
  std::uint16_t protocolVersion = kSimLatestProtocolVersion;
  std::uint32_t pixelCount = 1024;
  // What the information block reports as the pixel count, when it is damaged and says other
  // than the sensor has.
  std::optional<std::uint32_t> reportedPixelCount;
  // After a command that starts work the ready poll reports busy this many times ...
  std::uint32_t busyPolls = 2;
  // ... or, when this is not zero, for this long on the bridge's clock.
  platform::Duration busyTime{0};
  // Probes answered with "not ready" after the meter is plugged in.
  std::uint32_t probesBeforeReady = 0;
  // The defaults are the brand's meter (SimModelProfiles, type code 175).
  SimIdentity identity{};
  SimStoredSettings stored{};
  SimStoredFiles files{};
};

// The brand's meter number n (1, 2, ...), with serials that tell the meters apart.
SimMeterConfig SimBrandMeterConfig(int number);

}  // namespace orva
