#include "tests/fuzz/replay_bridge.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "instrument/device/command_frames.h"
#include "instrument/usb/byte_order.h"

namespace orva::fuzz {

namespace {
constexpr std::string_view kSerial = "FUZZ-METER";
constexpr UsbHandle kHandle = 1;
}  // namespace

void TransactionIdMask::wrote(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kFrameTransactionId + 4 || LoadLe32(bytes, kFrameMagic) != kCommandMagic) return;
  lastId_ = LoadLe32(bytes, kFrameTransactionId);
}

void TransactionIdMask::mask(std::span<std::uint8_t> read) const {
  if (read.size() != kStatusFrameSize) return;
  StoreLe32(read, kStatusTransactionId, LoadLe32(read, kStatusTransactionId) ^ lastId_);
}

int ReplayBridge::deviceCount(std::uint32_t& count) {
  count = 1;
  return kBridgeOk;
}

int ReplayBridge::serialText(std::uint32_t index, std::span<char, kBridgeSerialBufferSize> text) {
  if (index != 0) return kBridgeDeviceNotFound;
  std::memcpy(text.data(), kSerial.data(), kSerial.size());
  text[kSerial.size()] = '\0';
  return kBridgeOk;
}

int ReplayBridge::open(std::uint32_t index, UsbHandle& handle) {
  if (index != 0) return kBridgeDeviceNotFound;
  handle = kHandle;
  return kBridgeOk;
}

int ReplayBridge::close(UsbHandle handle) { return handle == kHandle ? kBridgeOk : kBridgeInvalidHandle; }

int ReplayBridge::read(UsbHandle handle, std::span<std::uint8_t> buffer, std::uint32_t& bytesRead,
                       std::uint32_t /*timeoutMs*/) {
  if (handle != kHandle) return kBridgeInvalidHandle;
  const std::size_t taken = std::min(buffer.size(), answers_.size());
  std::copy_n(answers_.begin(), taken, buffer.begin());
  answers_ = answers_.subspan(taken);
  if (taken == buffer.size()) mask_.mask(buffer);
  bytesRead = static_cast<std::uint32_t>(taken);
  return taken == 0 && !buffer.empty() ? kBridgeTimedOut : kBridgeOk;
}

int ReplayBridge::write(UsbHandle handle, std::span<const std::uint8_t> buffer, std::uint32_t& bytesWritten,
                        std::uint32_t /*timeoutMs*/) {
  if (handle != kHandle) return kBridgeInvalidHandle;
  mask_.wrote(buffer);
  bytesWritten = static_cast<std::uint32_t>(buffer.size());
  return kBridgeOk;
}

int ReplayBridge::setTimeouts(std::uint32_t, std::uint32_t) { return kBridgeOk; }

int ReplayBridge::getTimeouts(std::uint32_t& readMs, std::uint32_t& writeMs) {
  readMs = 0;
  writeMs = 0;
  return kBridgeOk;
}

int RecordingBridge::read(UsbHandle handle, std::span<std::uint8_t> buffer, std::uint32_t& bytesRead,
                          std::uint32_t timeoutMs) {
  const int status = bridge_->read(handle, buffer, bytesRead, timeoutMs);
  if (status != kBridgeOk) return status;
  std::vector<std::uint8_t> answer(buffer.begin(), buffer.begin() + bytesRead);
  mask_.mask(answer);
  answers_.insert(answers_.end(), answer.begin(), answer.end());
  return status;
}

}  // namespace orva::fuzz
