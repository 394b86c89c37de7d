#include "instrument/device/legacy_firmware.h"

namespace orva {
namespace {
// Descriptor bytes of the firmware version.
constexpr std::size_t kFirmwareBuild = 29;
constexpr std::size_t kFirmwareMinor = 30;
constexpr std::size_t kFirmwareMajor = 31;
constexpr int kFirstCurrentFirmware = 10107;  // 1.1.7
}  // namespace

bool DevIsLegacyFirmware(const DeviceContext& device) {
  const auto& d = device.descriptor;
  const int version = d[kFirmwareMajor] * 10000 + d[kFirmwareMinor] * 100 + d[kFirmwareBuild];
  return version < kFirstCurrentFirmware;
}

}  // namespace orva
