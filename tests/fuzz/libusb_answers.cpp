#include "tests/fuzz/libusb_answers.h"

#include <libusb.h>

#include <algorithm>
#include <chrono>

namespace orva::fuzz {
namespace {

// Enough to reach every path; more only slows the fuzzer down.
constexpr std::uint8_t kMostDevices = 8;
constexpr std::uint8_t kMostInterfaces = 4;
constexpr std::uint8_t kMostEndpoints = 8;

class ReplayHandle final : public LibusbDeviceHandle {
 public:
  explicit ReplayHandle(ReplayLibusb& answers) : answers_(answers) {}

  int stringDescriptorAscii(std::uint8_t, std::span<char> text) override {
    if (const int failed = answers_.result(); failed < 0) return failed;
    if (text.empty()) return LIBUSB_ERROR_INVALID_PARAM;
    // As libusb: at most the buffer less its terminator.
    const std::size_t length = std::min<std::size_t>(answers_.byte(), text.size() - 1);
    for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>(answers_.byte());
    text[length] = '\0';
    return static_cast<int>(length);
  }

  int activeInterfaces(std::vector<LibusbInterfaceInfo>& interfaces) override {
    if (const int failed = answers_.result(); failed < 0) return failed;
    interfaces.clear();
    const std::uint8_t count = std::min(answers_.byte(), kMostInterfaces);
    for (std::uint8_t i = 0; i < count; ++i) {
      LibusbInterfaceInfo interface;
      interface.number = answers_.byte();
      const std::uint8_t endpoints = std::min(answers_.byte(), kMostEndpoints);
      for (std::uint8_t e = 0; e < endpoints; ++e) {
        LibusbEndpointInfo endpoint;
        endpoint.address = answers_.byte();
        endpoint.attributes = answers_.byte();
        endpoint.maxPacketSize = answers_.word();
        interface.endpoints.push_back(endpoint);
      }
      interfaces.push_back(std::move(interface));
    }
    return LIBUSB_SUCCESS;
  }

  int claimInterface(int) override { return answers_.result(); }
  int releaseInterface(int) override { return answers_.result(); }

  int bulkRead(std::uint8_t, std::span<std::uint8_t> data, int& transferred, unsigned) override {
    transferred = 0;
    const int outcome = answers_.result();
    if (answers_.ended()) return outcome;
    answers_.took(answers_.word());
    transferred = answers_.signedWord32();
    const auto filled =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(transferred, 0)), data.size());
    for (std::size_t i = 0; i < filled; ++i) data[i] = answers_.byte();
    answers_.deliver(data.first(filled));
    return outcome;
  }

  int bulkWrite(std::uint8_t, std::span<const std::uint8_t>, int& transferred, unsigned) override {
    transferred = 0;
    const int outcome = answers_.result();
    if (answers_.ended()) return outcome;
    answers_.took(answers_.word());
    transferred = answers_.signedWord32();
    return outcome;
  }

  int clearHalt(std::uint8_t) override { return answers_.result(); }

 private:
  ReplayLibusb& answers_;
};

class RecordingHandle final : public LibusbDeviceHandle {
 public:
  RecordingHandle(std::unique_ptr<LibusbDeviceHandle> handle, RecordingLibusb& answers)
      : handle_(std::move(handle)), answers_(answers) {}

  int stringDescriptorAscii(std::uint8_t index, std::span<char> text) override {
    const int length = handle_->stringDescriptorAscii(index, text);
    answers_.result(length);
    if (length >= 0) {
      answers_.byte(static_cast<std::uint8_t>(length));
      answers_.bytes(
          std::span(reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<std::size_t>(length)));
    }
    return length;
  }

  int activeInterfaces(std::vector<LibusbInterfaceInfo>& interfaces) override {
    const int outcome = handle_->activeInterfaces(interfaces);
    answers_.result(outcome);
    if (outcome < 0) return outcome;
    answers_.byte(static_cast<std::uint8_t>(interfaces.size()));
    for (const LibusbInterfaceInfo& interface : interfaces) {
      answers_.byte(static_cast<std::uint8_t>(interface.number));
      answers_.byte(static_cast<std::uint8_t>(interface.endpoints.size()));
      for (const LibusbEndpointInfo& endpoint : interface.endpoints) {
        answers_.byte(endpoint.address);
        answers_.byte(endpoint.attributes);
        answers_.word(endpoint.maxPacketSize);
      }
    }
    return outcome;
  }

  int claimInterface(int number) override { return recorded(handle_->claimInterface(number)); }
  int releaseInterface(int number) override { return recorded(handle_->releaseInterface(number)); }

  int bulkRead(std::uint8_t endpoint, std::span<std::uint8_t> data, int& transferred,
               unsigned timeoutMs) override {
    const platform::TimePoint start = answers_.clock().now();
    const int outcome = handle_->bulkRead(endpoint, data, transferred, timeoutMs);
    transfer(outcome, start, transferred);
    answers_.bytes(
        data.first(std::min<std::size_t>(static_cast<std::size_t>(std::max(transferred, 0)), data.size())));
    return outcome;
  }

  int bulkWrite(std::uint8_t endpoint, std::span<const std::uint8_t> data, int& transferred,
                unsigned timeoutMs) override {
    const platform::TimePoint start = answers_.clock().now();
    const int outcome = handle_->bulkWrite(endpoint, data, transferred, timeoutMs);
    transfer(outcome, start, transferred);
    return outcome;
  }

  int clearHalt(std::uint8_t endpoint) override { return recorded(handle_->clearHalt(endpoint)); }

 private:
  int recorded(int outcome) {
    answers_.result(outcome);
    return outcome;
  }
  void transfer(int outcome, platform::TimePoint start, int transferred) {
    answers_.result(outcome);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(answers_.clock().now() - start).count();
    answers_.word(static_cast<std::uint16_t>(std::min<long long>(ms, UINT16_MAX)));
    answers_.signedWord32(transferred);
  }

  std::unique_ptr<LibusbDeviceHandle> handle_;
  RecordingLibusb& answers_;
};

}  // namespace

ReplayLibusb::ReplayLibusb(std::span<const std::uint8_t> answers, platform::ManualClock& clock)
    : answers_(answers), clock_(clock) {}

std::uint8_t ReplayLibusb::byte() {
  if (answers_.empty()) return 0;
  const std::uint8_t value = answers_.front();
  answers_ = answers_.subspan(1);
  return value;
}

std::uint16_t ReplayLibusb::word() {
  const std::uint8_t low = byte();
  return static_cast<std::uint16_t>(low | byte() << 8);
}

std::int32_t ReplayLibusb::signedWord32() {
  const std::uint16_t low = word();
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(low) | static_cast<std::uint32_t>(word())
                                                                         << 16);
}

int ReplayLibusb::result() {
  if (answers_.empty()) return LIBUSB_ERROR_NO_DEVICE;
  const auto value = static_cast<std::int8_t>(byte());
  return value < 0 ? int{value} : int{LIBUSB_SUCCESS};
}

void ReplayLibusb::took(std::uint16_t ms) { clock_.advance(std::chrono::milliseconds(ms)); }

int ReplayLibusb::listDevices(std::vector<LibusbDeviceInfo>& devices) {
  if (const int failed = result(); failed < 0) return failed;
  devices.clear();
  const std::uint8_t count = std::min(byte(), kMostDevices);
  for (std::uint8_t i = 0; i < count; ++i) {
    LibusbDeviceInfo device;
    device.bus = byte();
    device.address = byte();
    device.vendorId = word();
    device.productId = word();
    device.serialIndex = byte();
    devices.push_back(device);
  }
  return LIBUSB_SUCCESS;
}

int ReplayLibusb::open(const LibusbDeviceInfo&, std::unique_ptr<LibusbDeviceHandle>& handle) {
  if (const int failed = result(); failed < 0) return failed;
  handle = std::make_unique<ReplayHandle>(*this);
  return LIBUSB_SUCCESS;
}

void RecordingLibusb::word(std::uint16_t value) {
  byte(static_cast<std::uint8_t>(value));
  byte(static_cast<std::uint8_t>(value >> 8));
}

void RecordingLibusb::signedWord32(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  word(static_cast<std::uint16_t>(bits));
  word(static_cast<std::uint16_t>(bits >> 16));
}

int RecordingLibusb::listDevices(std::vector<LibusbDeviceInfo>& devices) {
  const int outcome = calls_->listDevices(devices);
  result(outcome);
  if (outcome < 0) return outcome;
  byte(static_cast<std::uint8_t>(devices.size()));
  for (const LibusbDeviceInfo& device : devices) {
    byte(device.bus);
    byte(device.address);
    word(device.vendorId);
    word(device.productId);
    byte(device.serialIndex);
  }
  return outcome;
}

int RecordingLibusb::open(const LibusbDeviceInfo& device, std::unique_ptr<LibusbDeviceHandle>& handle) {
  std::unique_ptr<LibusbDeviceHandle> opened;
  const int outcome = calls_->open(device, opened);
  result(outcome);
  if (outcome < 0) return outcome;
  handle = std::make_unique<RecordingHandle>(std::move(opened), *this);
  return outcome;
}

}  // namespace orva::fuzz
