#pragma once
// Bridges for the meter target. The replay bridge has one meter whose answers are the bytes
// of the input, served in order to every read as it asks for them; writes go nowhere. The
// recording bridge forwards to another bridge and keeps what its reads brought, which
// replayed gives the same session.
//
// A status frame echoes the transaction id of its command, which the host draws at random; in
// the stored answers every read of a status frame's size holds its id XOR the id of the last
// command written, so that a recorded answer matches on replay and a changed one may not.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "instrument/usb/usb_bridge.h"

namespace orva::fuzz {

// Notes the transaction id of each command frame written and masks status-sized reads with it.
class TransactionIdMask {
 public:
  void wrote(std::span<const std::uint8_t> bytes);
  void mask(std::span<std::uint8_t> read) const;

 private:
  std::uint32_t lastId_ = 0;
};

class ReplayBridge final : public UsbBridge {
 public:
  explicit ReplayBridge(std::span<const std::uint8_t> answers) : answers_(answers) {}

  // Bytes no read has taken.
  std::size_t unread() const { return answers_.size(); }

  int deviceCount(std::uint32_t& count) override;
  int serialText(std::uint32_t index, std::span<char, kBridgeSerialBufferSize> text) override;
  int open(std::uint32_t index, UsbHandle& handle) override;
  int close(UsbHandle handle) override;
  // The next bytes of the answers; fewer than asked for when they run out.
  int read(UsbHandle handle, std::span<std::uint8_t> buffer, std::uint32_t& bytesRead,
           std::uint32_t timeoutMs) override;
  int write(UsbHandle handle, std::span<const std::uint8_t> buffer, std::uint32_t& bytesWritten,
            std::uint32_t timeoutMs) override;
  int setTimeouts(std::uint32_t readMs, std::uint32_t writeMs) override;
  int getTimeouts(std::uint32_t& readMs, std::uint32_t& writeMs) override;

 private:
  std::span<const std::uint8_t> answers_;
  TransactionIdMask mask_;
};

class RecordingBridge final : public UsbBridge {
 public:
  explicit RecordingBridge(std::shared_ptr<UsbBridge> bridge) : bridge_(std::move(bridge)) {}

  const std::vector<std::uint8_t>& answers() const { return answers_; }

  int deviceCount(std::uint32_t& count) override { return bridge_->deviceCount(count); }
  int serialText(std::uint32_t index, std::span<char, kBridgeSerialBufferSize> text) override {
    return bridge_->serialText(index, text);
  }
  int open(std::uint32_t index, UsbHandle& handle) override { return bridge_->open(index, handle); }
  int close(UsbHandle handle) override { return bridge_->close(handle); }
  int read(UsbHandle handle, std::span<std::uint8_t> buffer, std::uint32_t& bytesRead,
           std::uint32_t timeoutMs) override;
  int write(UsbHandle handle, std::span<const std::uint8_t> buffer, std::uint32_t& bytesWritten,
            std::uint32_t timeoutMs) override {
    mask_.wrote(buffer);
    return bridge_->write(handle, buffer, bytesWritten, timeoutMs);
  }
  int setTimeouts(std::uint32_t readMs, std::uint32_t writeMs) override {
    return bridge_->setTimeouts(readMs, writeMs);
  }
  int getTimeouts(std::uint32_t& readMs, std::uint32_t& writeMs) override {
    return bridge_->getTimeouts(readMs, writeMs);
  }

 private:
  std::shared_ptr<UsbBridge> bridge_;
  std::vector<std::uint8_t> answers_;
  TransactionIdMask mask_;
};

}  // namespace orva::fuzz
