#include "instrument/sim/sim_identity.h"

#include <algorithm>
#include <bit>

#include "instrument/usb/byte_order.h"

namespace orva {
namespace {

// The serial number runs from offset 40 to the end of the descriptor, with its terminator.
constexpr std::size_t kSerialOffset = 40;

void storeFloat(std::vector<std::uint8_t>& bytes, std::size_t offset, float value) {
  StoreLe32(bytes, offset, std::bit_cast<std::uint32_t>(value));
}

}  // namespace

std::vector<std::uint8_t> SimDescriptor(const SimMeterConfig& config) {
  const SimIdentity& id = config.identity;
  std::vector<std::uint8_t> bytes(kSimDescriptorBytes, 0);
  storeFloat(bytes, 4, id.spectrumPoints);
  storeFloat(bytes, 8, id.startWavelength);
  storeFloat(bytes, 12, id.endWavelength);
  StoreLe16(bytes, 20, config.typeCode);
  bytes[22] = id.hardwareSecond;
  bytes[23] = id.hardwareFirst;
  bytes[28] = id.firmwareBeta;
  bytes[29] = id.firmwareBuild;
  bytes[30] = id.firmwareMinor;
  bytes[31] = id.firmwareMajor;
  StoreLe16(bytes, 36, id.revision1);
  StoreLe16(bytes, 38, id.revision2);
  const std::size_t length = std::min(config.serialNumber.size(), kSimDescriptorBytes - kSerialOffset - 1);
  std::copy_n(config.serialNumber.begin(), length, bytes.begin() + kSerialOffset);
  return bytes;
}

std::vector<std::uint8_t> SimInformationBlock(const SimMeterConfig& config) {
  std::vector<std::uint8_t> bytes(kSimInformationBytes, 0);
  StoreLe32(bytes, 4, static_cast<std::uint32_t>(config.identity.engineClass));
  StoreLe32(bytes, 32, config.reportedPixelCount.value_or(config.pixelCount));
  return bytes;
}

}  // namespace orva
