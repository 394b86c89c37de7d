/*
 * Runs one exchange with a meter over USB: it checks the frame against its own length fields,
 * drops late input, writes the frame, moves the payload, then reads and checks the status frame. A
 * failure at any step ends the exchange and leaves its code and the frame's opcode in the device
 * record. CmdTransact does not take the transaction lock itself, so callers bracket it with
 * DevCmdLock and DevCmdUnlock.
 */
#include "instrument/device/command_transact.h"

#include <array>

#include "instrument/usb/byte_order.h"
#include "instrument/usb/usb_transport.h"

namespace orva {
namespace {

// Reads whatever the meter still sends after a transaction that failed part-way.
void clearStaleInput(DeviceContext& device) {
  std::array<std::uint8_t, kUsbChunkSize> scratch{};
  // With 64 reads of up to 50 ms each, a meter that keeps sending holds the transaction up for
  // about 3.2 s at most.
  for (int read = 0; read < kStaleReadsAtMost; ++read) {
    std::uint32_t moved = 0;
    UsbRead(device.usbHandle, scratch, moved, kStaleReadTimeoutMs);
    if (moved == 0) break;
  }
}

}  // namespace

bool CmdTransact(DeviceContext& device, const CommandFrame& frame, StatusFrame& status,
                 std::span<std::uint8_t> payload, TransferDirection direction) {
  device.lastError = 0;
  device.lastFailedOpcode = 0;
  // A refusal before sending passes sent as false and leaves staleInput as it was, so a mark from
  // an earlier failure still reaches the next transaction.
  const auto fail = [&](std::uint32_t code, bool sent = true) {
    device.lastError = code;
    device.lastFailedOpcode = LoadLe16(frame, kFrameOpcode);
    // Only a status word the meter answered in full ends the exchange cleanly.
    if (sent && code != kErrorStatusWord) device.staleInput = true;
    return false;
  };

  // A frame or buffer that does not hold what the frame announces is never sent.
  const std::uint32_t frameLength = LoadLe32(frame, kFrameLength);
  const std::uint32_t payloadLength = LoadLe32(frame, kFramePayloadLength);
  if (frameLength < kFrameHeaderSize + kBlockWithoutParameters || frameLength > frame.size())
    return fail(kErrorFrameWrite, false);
  if (payloadLength > payload.size()) return fail(kErrorDataPhase, false);
  if (device.staleInput) {
    clearStaleInput(device);
    device.staleInput = false;
  }

  const std::uint32_t timeoutMs = device.transferTimeoutMs;
  std::uint32_t moved = 0;
  if (!UsbWrite(device.usbHandle, std::span(frame).first(frameLength), moved, timeoutMs))
    return fail(kErrorFrameWrite);

  if (payloadLength != 0) {
    // The buffer may be larger than the frame announces; only its first payloadLength bytes take
    // part.
    const auto data = payload.first(payloadLength);
    const bool done = direction == TransferDirection::Read
                          ? UsbRead(device.usbHandle, data, moved, timeoutMs)
                          : UsbWrite(device.usbHandle, data, moved, timeoutMs);
    if (!done) return fail(kErrorDataPhase);
  }

  if (!UsbRead(device.usbHandle, status, moved, timeoutMs)) return fail(kErrorStatusRead);
  if (LoadLe32(status, kStatusMagicOffset) != kStatusMagic) return fail(kErrorStatusMagic);
  if (LoadLe32(status, kStatusTransactionId) != LoadLe32(frame, kFrameTransactionId))
    return fail(kErrorTransactionId);
  if (LoadLe16(status, kStatusWord) != kStatusSuccess) return fail(kErrorStatusWord);

  ++device.transactionCount;
  return true;
}

void DevCmdLock(DeviceContext* device) {
  if (device) device->transactionLock.lock();
}

void DevCmdUnlock(DeviceContext* device) {
  if (device) device->transactionLock.unlock();
}

}  // namespace orva
