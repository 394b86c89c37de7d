#include "instrument/device/command_transact.h"

#include "instrument/usb/byte_order.h"
#include "instrument/usb/usb_transport.h"

namespace orva {

bool CmdTransact(DeviceContext& device, const CommandFrame& frame, StatusFrame& status,
                 std::span<std::uint8_t> payload, TransferDirection direction) {
  device.lastError = 0;
  device.lastFailedOpcode = 0;
  const auto fail = [&](std::uint32_t code) {
    device.lastError = code;
    device.lastFailedOpcode = LoadLe16(frame, kFrameOpcode);
    return false;
  };

  // A frame or buffer that does not hold what the frame announces is never sent.
  const std::uint32_t frameLength = LoadLe32(frame, kFrameLength);
  const std::uint32_t payloadLength = LoadLe32(frame, kFramePayloadLength);
  if (frameLength < kFrameHeaderSize + kBlockWithoutParameters || frameLength > frame.size())
    return fail(kErrorFrameWrite);
  if (payloadLength > payload.size()) return fail(kErrorDataPhase);

  std::uint32_t moved = 0;
  if (!UsbWrite(device.usbHandle, std::span(frame).first(frameLength), moved, kCommandTimeoutMs))
    return fail(kErrorFrameWrite);

  if (payloadLength != 0) {
    const auto data = payload.first(payloadLength);
    const bool done = direction == TransferDirection::Read
                          ? UsbRead(device.usbHandle, data, moved, kCommandTimeoutMs)
                          : UsbWrite(device.usbHandle, data, moved, kCommandTimeoutMs);
    if (!done) return fail(kErrorDataPhase);
  }

  if (!UsbRead(device.usbHandle, status, moved, kCommandTimeoutMs)) return fail(kErrorStatusRead);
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
