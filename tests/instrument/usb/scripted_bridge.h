/*
 * Plays the USB bridge under the transport, so that a test decides what each call answers and can
 * read afterwards what was asked. A bridge call first logs itself, then looks at its failure
 * switch, and only after that writes its outputs, so a failed call is still in the log and leaves
 * the caller's variables alone. The log and the transfer counters share one mutex. The switches,
 * the stream offset and the stored time-outs have no lock: tests set the switches between calls,
 * and one thread at a time may read.
 */
#pragma once
// A bridge for testing the transport alone: devices are serial texts, reads serve a byte
// pattern, and any call can be made to fail or come up short.
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "instrument/usb/usb_bridge.h"

namespace orva::testing {

struct ScriptedCall {
  enum Op { Count, Serial, Open, Close, Read, Write, SetTimeouts, GetTimeouts } op;
  // Bytes asked for in Read and Write, but the device index in Serial and Open and the handle in
  // Close; the other calls leave it 0.
  std::uint32_t size = 0;
  std::uint32_t timeoutMs = 0;
};

class ScriptedBridge final : public UsbBridge {
 public:
  std::vector<std::string> serials;
  // The byte at stream offset i of the reads is pattern(i).
  static std::uint8_t pattern(std::size_t i) { return static_cast<std::uint8_t>(i * 7 + 3); }
  // Transfer number n (0-based, reads and writes counted apart) fails, or moves shortBy fewer.
  std::optional<int> failRead, failWrite, shortRead, shortWrite;
  // Must not exceed the chunk it shortens, as the subtraction is unsigned. With 24, a 1024-byte
  // chunk moves 1000.
  std::uint32_t shortBy = 24;
  bool failCount = false, failSerial = false, failOpen = false, failClose = false;
  UsbHandle nextHandle = 0x1234;

  // Hands out a copy, so a test can walk the log without holding the lock.
  std::vector<ScriptedCall> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  std::vector<std::uint32_t> sizesOf(ScriptedCall::Op op) const {
    std::vector<std::uint32_t> sizes;
    for (const auto& c : calls())
      if (c.op == op) sizes.push_back(c.size);
    return sizes;
  }

  // A failed count leaves the caller's variable as it was.
  int deviceCount(std::uint32_t& count) override {
    record({ScriptedCall::Count});
    if (failCount) return kBridgeDeviceNotFound;
    count = static_cast<std::uint32_t>(serials.size());
    return kBridgeOk;
  }
  int serialText(std::uint32_t index, std::span<char, kBridgeSerialBufferSize> text) override {
    record({ScriptedCall::Serial, index});
    if (failSerial || index >= serials.size()) return kBridgeDeviceNotFound;
    // A serial as long as the buffer comes without a terminator.
    std::memcpy(text.data(), serials[index].data(), std::min(serials[index].size(), text.size()));
    if (serials[index].size() < text.size()) text[serials[index].size()] = '\0';
    return kBridgeOk;
  }
  int open(std::uint32_t index, UsbHandle& handle) override {
    record({ScriptedCall::Open, index});
    if (failOpen || index >= serials.size()) return kBridgeDeviceNotFound;
    handle = nextHandle;
    return kBridgeOk;
  }
  int close(UsbHandle handle) override {
    record({ScriptedCall::Close, handle});
    return failClose ? kBridgeInvalidHandle : kBridgeOk;
  }
  int read(UsbHandle, std::span<std::uint8_t> buffer, std::uint32_t& bytesRead,
           std::uint32_t timeoutMs) override {
    const int n = counted(reads_);
    record({ScriptedCall::Read, static_cast<std::uint32_t>(buffer.size()), timeoutMs});
    // An unset optional equals no number, so without a setting no transfer matches.
    if (failRead == n) return kBridgeReadError;
    bytesRead = static_cast<std::uint32_t>(buffer.size()) - (shortRead == n ? shortBy : 0);
    for (std::uint32_t i = 0; i < bytesRead; ++i) buffer[i] = pattern(streamOffset_ + i);
    // Advances by the bytes moved, so the pattern runs on from one chunk to the next, even after a
    // short one.
    streamOffset_ += bytesRead;
    return kBridgeOk;
  }
  int write(UsbHandle, std::span<const std::uint8_t> buffer, std::uint32_t& bytesWritten,
            std::uint32_t timeoutMs) override {
    const int n = counted(writes_);
    record({ScriptedCall::Write, static_cast<std::uint32_t>(buffer.size()), timeoutMs});
    if (failWrite == n) return kBridgeWriteError;
    bytesWritten = static_cast<std::uint32_t>(buffer.size()) - (shortWrite == n ? shortBy : 0);
    return kBridgeOk;
  }
  int setTimeouts(std::uint32_t readMs, std::uint32_t writeMs) override {
    record({ScriptedCall::SetTimeouts});
    readTimeout_ = readMs;
    writeTimeout_ = writeMs;
    return kBridgeOk;
  }
  int getTimeouts(std::uint32_t& readMs, std::uint32_t& writeMs) override {
    record({ScriptedCall::GetTimeouts});
    readMs = readTimeout_;
    writeMs = writeTimeout_;
    return kBridgeOk;
  }

 private:
  // Takes the mutex itself, so it must not be called with the mutex held.
  void record(ScriptedCall call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(call);
  }
  // Gives the number before the increment: the first transfer is 0, and failed ones use up a
  // number too.
  int counted(int& counter) {
    std::lock_guard lock(mutex_);
    return counter++;
  }

  mutable std::mutex mutex_;
  std::vector<ScriptedCall> calls_;
  int reads_ = 0;
  int writes_ = 0;
  std::size_t streamOffset_ = 0;
  std::uint32_t readTimeout_ = 0;
  std::uint32_t writeTimeout_ = 0;
};

}  // namespace orva::testing
