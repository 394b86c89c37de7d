/*
 * Turns a logical command into one exchange with the meter: find the opcode for the device's
 * generation, build the frame, run CmdTransact. The command and status frames belong to the device
 * and are reused by each command, so the transaction lock is held from building the frame to the
 * end of the exchange. CmdSend follows the catalogue for block length and direction; the other
 * routines send the shortest block and fix the direction themselves.
 */
#include "instrument/device/command_routines.h"

#include <array>
#include <mutex>
#include <vector>

#include "instrument/device/command_catalogue.h"
#include "instrument/device/command_table.h"
#include "instrument/device/command_transact.h"
#include "instrument/usb/byte_order.h"

namespace orva {
namespace {

std::uint16_t opcodeOf(const DeviceContext& device, int logicalCommand) {
  return CmdLookupOpcode(device.protocolGeneration, logicalCommand);
}

// One command without parameters whose data phase moves buffer, under the lock.
bool blockCommand(DeviceContext& device, std::uint16_t opcode, std::span<std::uint8_t> buffer,
                  TransferDirection direction) {
  // Tested before the lock is taken, so a command the generation lacks touches neither the frames
  // nor the meter.
  if (opcode == kNoOpcode) return false;
  std::lock_guard lock(device.transactionLock);
  CmdBuildHeader(device.commandFrame, opcode, kBlockWithoutParameters,
                 static_cast<std::uint32_t>(buffer.size()));
  return CmdTransact(device, device.commandFrame, device.statusFrame, buffer, direction);
}

// An 8-byte answer of a fixed-opcode command; its second word on success.
bool readSecondWord(DeviceContext& device, std::uint16_t opcode, std::uint32_t& value) {
  // Only bytes 4 to 7 are used; the first word is ignored.
  std::array<std::uint8_t, 8> answer{};
  if (!blockCommand(device, opcode, answer, TransferDirection::Read)) return false;
  value = LoadLe32(answer, 4);
  return true;
}

}  // namespace

bool CmdSend(DeviceContext& device, int logicalCommand, std::initializer_list<std::uint32_t> parameters,
             std::span<std::uint8_t> payload) {
  const std::optional<CatalogueEntry> entry = CmdCatalogueEntry(logicalCommand);
  const std::uint16_t opcode = opcodeOf(device, logicalCommand);
  if (!entry || opcode == kNoOpcode) return false;
  // A block of 16 has room for three words, so a fourth is refused here. Fewer are accepted, and
  // the words not given go out as zero because the header step clears the frame.
  if (parameters.size() > CmdParameterWords(entry->blockLength)) return false;
  if (entry->phase == DataPhase::None && !payload.empty()) return false;

  std::lock_guard lock(device.transactionLock);
  CmdBuildHeader(device.commandFrame, opcode, entry->blockLength, static_cast<std::uint32_t>(payload.size()));
  std::size_t k = 0;
  for (const std::uint32_t value : parameters) CmdSetParameter(device.commandFrame, k++, value);
  // A command without a data phase goes as a Read with an empty payload.
  const auto direction =
      entry->phase == DataPhase::Write ? TransferDirection::Write : TransferDirection::Read;
  return CmdTransact(device, device.commandFrame, device.statusFrame, payload, direction);
}

bool CmdReadBlock(DeviceContext& device, int logicalCommand, std::span<std::uint8_t> buffer) {
  return blockCommand(device, opcodeOf(device, logicalCommand), buffer, TransferDirection::Read);
}

bool CmdWriteBlock(DeviceContext& device, int logicalCommand, std::span<const std::uint8_t> data) {
  // blockCommand takes a span of mutable bytes for both directions, so the const data is copied
  // first.
  std::vector<std::uint8_t> copy(data.begin(), data.end());
  return blockCommand(device, opcodeOf(device, logicalCommand), copy, TransferDirection::Write);
}

bool CmdReadValue(DeviceContext& device, int logicalCommand, std::uint32_t& value) {
  const std::uint16_t opcode = opcodeOf(device, logicalCommand);
  return opcode != kNoOpcode && readSecondWord(device, opcode, value);
}

bool CmdWriteValue(DeviceContext& device, int logicalCommand, std::uint32_t value) {
  std::array<std::uint8_t, 8> data{};
  StoreLe32(data, 4, value);
  return blockCommand(device, opcodeOf(device, logicalCommand), data, TransferDirection::Write);
}

// The opcode is fixed, so the probe does not depend on the generation the device holds.
bool DevProbe(DeviceContext& device) {
  std::uint32_t ready = 0;
  return readSecondWord(device, kOpcodeProbe, ready) && ready != 0;
}

// Keeps the low 16 bits of the answer's second word. Only the version is stored; the generation
// used for opcode lookups stays as it was.
bool DevReadProtocolVersion(DeviceContext& device) {
  std::uint32_t version = 0;
  if (!readSecondWord(device, kOpcodeProtocolVersion, version)) return false;
  device.protocolVersion = static_cast<std::uint16_t>(version & 0xFFFF);
  return true;
}

}  // namespace orva
