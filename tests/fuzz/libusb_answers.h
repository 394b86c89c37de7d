#pragma once
// The libusb calls of the libusb bridge, answered from the input. Each answer is stored in the
// order the calls ask for it: a result byte (negative: that libusb error; otherwise success),
// then what the call gives back: a device list (count; bus, address, vendor and product
// identities and serial index of each), a string descriptor (length and its ASCII bytes), the
// interfaces with their endpoints, or a bulk transfer (the milliseconds it took, the count
// libusb reports as transferred, and for a read the bytes that came). Once the answers run out
// every call finds the device gone. The recording calls forward to other calls and store their
// answers the same way, so that replayed they give the same session.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "instrument/usb/libusb_calls.h"
#include "platform/clock.h"

namespace orva::fuzz {

class ReplayLibusb final : public LibusbCalls {
 public:
  ReplayLibusb(std::span<const std::uint8_t> answers, platform::ManualClock& clock);

  // Every byte a bulk read put into the bridge's buffers, in order.
  const std::vector<std::uint8_t>& delivered() const { return delivered_; }
  std::size_t unread() const { return answers_.size(); }

  int initResult() const override { return 0; }
  int listDevices(std::vector<LibusbDeviceInfo>& devices) override;
  int open(const LibusbDeviceInfo& device, std::unique_ptr<LibusbDeviceHandle>& handle) override;

  // The answer's parts; 0 once the answers have run out.
  bool ended() const { return answers_.empty(); }
  std::uint8_t byte();
  std::uint16_t word();
  std::int32_t signedWord32();
  int result();
  void took(std::uint16_t ms);
  void deliver(std::span<const std::uint8_t> bytes) {
    delivered_.insert(delivered_.end(), bytes.begin(), bytes.end());
  }

 private:
  std::span<const std::uint8_t> answers_;
  platform::ManualClock& clock_;
  std::vector<std::uint8_t> delivered_;
};

class RecordingLibusb final : public LibusbCalls {
 public:
  RecordingLibusb(std::unique_ptr<LibusbCalls> calls, platform::ManualClock& clock)
      : calls_(std::move(calls)), clock_(clock) {}

  const std::vector<std::uint8_t>& answers() const { return answers_; }

  int initResult() const override { return calls_->initResult(); }
  int listDevices(std::vector<LibusbDeviceInfo>& devices) override;
  int open(const LibusbDeviceInfo& device, std::unique_ptr<LibusbDeviceHandle>& handle) override;

  void result(int value) {
    answers_.push_back(static_cast<std::uint8_t>(static_cast<std::int8_t>(value < 0 ? value : 0)));
  }
  void byte(std::uint8_t value) { answers_.push_back(value); }
  void word(std::uint16_t value);
  void signedWord32(std::int32_t value);
  void bytes(std::span<const std::uint8_t> values) {
    answers_.insert(answers_.end(), values.begin(), values.end());
  }
  platform::ManualClock& clock() { return clock_; }

 private:
  std::unique_ptr<LibusbCalls> calls_;
  platform::ManualClock& clock_;
  std::vector<std::uint8_t> answers_;
};

}  // namespace orva::fuzz
