/*
 * Answers the meter's settings commands from one stored copy of the settings. handle picks the
 * command by its opcode; the set commands check their payload before they change the copy, and the
 * get commands build their reply from it. A payload of the wrong size or a value out of range
 * gives a bad-parameter failure and leaves the copy as it was. Single values travel in the second
 * word of eight bytes, both ways.
 */
#include "instrument/sim/sim_settings.h"

#include <algorithm>
#include <bit>

#include "instrument/sim/sim_firmware.h"
#include "instrument/usb/byte_order.h"

namespace orva {
namespace {

constexpr std::uint16_t kSetClock = 0x0009;
constexpr std::uint16_t kSetUserGains = 0x0013;
constexpr std::uint16_t kGetUserGains = 0x0014;
constexpr std::uint16_t kSetMaxIntegration = 0x0017;
constexpr std::uint16_t kGetMaxIntegration = 0x0018;
constexpr std::uint16_t kReadMatrixSlot = 0x0020;
constexpr std::uint16_t kSelectMatrixSlot = 0x0021;
constexpr std::uint16_t kGetMatrixSlot = 0x0022;
constexpr std::uint16_t kGetExposureMode = 0x0024;

// The gains start at byte 4; the first word is ignored on a write and is zero in a reply.
constexpr std::size_t kUserGainsBytes = 52;
constexpr std::size_t kMatrixSlotBytes = 168;
constexpr std::size_t kMatrixNameOffset = 8;
constexpr std::size_t kMatrixNameCapacity = 32;
// The name field ends here, at 8 + 32 = 40, and 168 - 40 = 128 bytes are left: room for 16
// doubles.
constexpr std::size_t kMatrixValuesOffset = 40;

SimReply secondWord(std::uint32_t value) {
  SimReply reply;
  reply.data.assign(8, 0);
  StoreLe32(reply.data, 4, value);
  return reply;
}

// The second word of an 8-byte value the host wrote.
std::optional<std::uint32_t> writtenValue(const SimCommand& command) {
  if (command.payload.size() != 8) return std::nullopt;
  return LoadLe32(command.payload, 4);
}

std::int32_t word(const SimCommand& command, std::size_t k) {
  return static_cast<std::int32_t>(LoadLe32(command.payload, 4 * k));
}

}  // namespace

std::optional<SimReply> SimSettings::handle(const SimOpcode& opcode, const SimCommand& command) {
  switch (opcode.opcode) {
    case kSetClock:
      return setClock(command);
    case kSetUserGains:
      return setUserGains(command);
    case kGetUserGains:
      return userGains();
    case kSetMaxIntegration: {
      const auto value = writtenValue(command);
      // Zero is refused like a wrong length, so no command can store a maximum of zero.
      if (!value || *value == 0) return SimFailure(kSimStatusBadParameter);
      stored_.maxIntegration = *value;
      return SimReply{};
    }
    case kGetMaxIntegration:
      return secondWord(stored_.maxIntegration);
    case kReadMatrixSlot:
      return matrixSlot(command);
    case kSelectMatrixSlot:
      return selectMatrixSlot(command);
    case kGetMatrixSlot:
      return secondWord(stored_.activeMatrixSlot);
    case kGetExposureMode:
      return secondWord(stored_.exposureMode);
    default:
      return std::nullopt;
  }
}

SimReply SimSettings::setClock(const SimCommand& command) {
  if (command.payload.size() != 4 * stored_.clock.size()) return SimFailure(kSimStatusBadParameter);
  for (std::size_t k = 0; k < stored_.clock.size(); ++k) stored_.clock[k] = word(command, k);
  return {};
}

SimReply SimSettings::setUserGains(const SimCommand& command) {
  if (command.payload.size() != kUserGainsBytes) return SimFailure(kSimStatusBadParameter);
  // Gain 0 comes from byte 4, gain 1 from byte 8. The bits are taken unchanged, so userGains gives
  // back exactly what was written.
  for (std::size_t k = 0; k < stored_.userGains.size(); ++k)
    stored_.userGains[k] = std::bit_cast<float>(LoadLe32(command.payload, 4 * (k + 1)));
  return {};
}

SimReply SimSettings::userGains() const {
  SimReply reply;
  reply.data.assign(kUserGainsBytes, 0);
  for (std::size_t k = 0; k < stored_.userGains.size(); ++k)
    StoreLe32(reply.data, 4 * (k + 1), std::bit_cast<std::uint32_t>(stored_.userGains[k]));
  return reply;
}

SimReply SimSettings::matrixSlot(const SimCommand& command) const {
  const std::uint32_t slot = command.parameter(0);
  if (slot >= kSimMatrixSlots) return SimFailure(kSimStatusBadParameter);
  const SimMatrixSlot& stored = stored_.matrixSlots[slot];
  SimReply reply;
  reply.data.assign(kMatrixSlotBytes, 0);
  // At most 31 characters are copied, so the zero fill always leaves a terminator in the 32-byte
  // field.
  std::copy_n(stored.name.begin(), std::min(stored.name.size(), kMatrixNameCapacity - 1),
              reply.data.begin() + kMatrixNameOffset);
  // Each double goes with its two halves swapped: the high half first.
  for (std::size_t k = 0; k < stored.matrix.size(); ++k) {
    // 1.0 has the bits 0x3FF0000000000000 and goes out as 00 00 F0 3F 00 00 00 00.
    const auto bits = std::bit_cast<std::uint64_t>(stored.matrix[k]);
    StoreLe32(reply.data, kMatrixValuesOffset + 8 * k, static_cast<std::uint32_t>(bits >> 32));
    StoreLe32(reply.data, kMatrixValuesOffset + 8 * k + 4, static_cast<std::uint32_t>(bits));
  }
  return reply;
}

SimReply SimSettings::selectMatrixSlot(const SimCommand& command) {
  const auto slot = writtenValue(command);
  // The value is tested for presence first, as the comparison reads it.
  if (!slot || *slot >= kSimMatrixSlots) return SimFailure(kSimStatusBadParameter);
  stored_.activeMatrixSlot = *slot;
  return {};
}

}  // namespace orva
