#pragma once
// Sending commands to a meter. Each routine takes the device's transaction lock for its one
// command, looks the opcode up for the device's protocol generation and, when the generation
// lacks it, sends nothing and returns false (a read then leaves its output unchanged).
#include <cstdint>
#include <initializer_list>
#include <span>

#include "instrument/device/device_context.h"

namespace orva {

// A command of the catalogue with its parameter words and its data phase: payload is read
// into or written from as the catalogue says. False, with nothing sent, when the parameters
// do not fit the command's block or a payload is given to a command without a data phase.
bool CmdSend(DeviceContext& device, int logicalCommand, std::initializer_list<std::uint32_t> parameters,
             std::span<std::uint8_t> payload = {});

// A command without parameters that reads or writes buffer.size() bytes.
bool CmdReadBlock(DeviceContext& device, int logicalCommand, std::span<std::uint8_t> buffer);
bool CmdWriteBlock(DeviceContext& device, int logicalCommand, std::span<const std::uint8_t> data);
// Reads 8 bytes; value is their second word, set only on success.
bool CmdReadValue(DeviceContext& device, int logicalCommand, std::uint32_t& value);
// Writes 8 bytes: word 0 zero, word 1 the value.
bool CmdWriteValue(DeviceContext& device, int logicalCommand, std::uint32_t value);

// Whether the meter answers and says it is ready (second word not 0).
bool DevProbe(DeviceContext& device);
// Reads the protocol version into the device.
bool DevReadProtocolVersion(DeviceContext& device);

}  // namespace orva
