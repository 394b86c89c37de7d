#pragma once
// One transaction with a meter: command frame out, optional data phase, status frame back.
#include <cstdint>
#include <span>

#include "instrument/device/command_frames.h"
#include "instrument/device/device_context.h"

namespace orva {

// Transport error codes kept in the device's last-error field (0: none).
inline constexpr std::uint32_t kErrorFrameWrite = 0x5001;     // the command frame did not go out
inline constexpr std::uint32_t kErrorDataPhase = 0x5002;      // the data phase failed
inline constexpr std::uint32_t kErrorStatusWord = 0x5003;     // the status word is not success
inline constexpr std::uint32_t kErrorStatusMagic = 0x5004;    // the status frame's magic is wrong
inline constexpr std::uint32_t kErrorTransactionId = 0x5005;  // the echoed id differs
inline constexpr std::uint32_t kErrorStatusRead = 0x5006;     // no whole status frame came back

// What a transaction clears of a late answer before it starts: reads of this size and time-out
// until one brings nothing, at most this many.
inline constexpr std::uint32_t kStaleReadTimeoutMs = 50;
inline constexpr int kStaleReadsAtMost = 64;

enum class TransferDirection : int { Write = 0, Read = 1 };

// Runs the transaction of frame; the data phase (of the frame's payload length) reads into or
// writes from payload. True on success, which adds one to the transaction count; on failure
// the last-error field holds the reason and the last-failed-opcode field the frame's opcode.
// After a failure the next transaction first reads away what the meter sends late, so that it
// never takes an earlier command's answer for its own. Transfers wait the record's time-out.
// The caller holds the device's transaction lock.
bool CmdTransact(DeviceContext& device, const CommandFrame& frame, StatusFrame& status,
                 std::span<std::uint8_t> payload, TransferDirection direction);

// The device's transaction lock; unlocking a null device does nothing.
void DevCmdLock(DeviceContext* device);
void DevCmdUnlock(DeviceContext* device);

}  // namespace orva
