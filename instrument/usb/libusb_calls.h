#pragma once
// The few libusb calls the libusb bridge makes, behind one interface so that its logic can be
// tested against a fake. Results are libusb's own: 0 (or a count) for success, a negative
// LIBUSB_ERROR_* code for a failure.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace orva {

// What the device descriptor and the bus say about an attached device.
struct LibusbDeviceInfo {
  std::uint8_t bus = 0;
  std::uint8_t address = 0;
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  // The string descriptor index of the serial number; 0 when the device has none.
  std::uint8_t serialIndex = 0;
};

struct LibusbEndpointInfo {
  std::uint8_t address = 0;     // bit 7 set for IN
  std::uint8_t attributes = 0;  // bits 0-1: the transfer type
  std::uint16_t maxPacketSize = 0;
};

// An interface of the active configuration, in its first alternate setting.
struct LibusbInterfaceInfo {
  int number = 0;
  std::vector<LibusbEndpointInfo> endpoints;
};

// An open device; the destructor closes it.
class LibusbDeviceHandle {
 public:
  virtual ~LibusbDeviceHandle() = default;
  // The string descriptor at index as ASCII into text (terminated); the length or an error.
  virtual int stringDescriptorAscii(std::uint8_t index, std::span<char> text) = 0;
  virtual int activeInterfaces(std::vector<LibusbInterfaceInfo>& interfaces) = 0;
  virtual int claimInterface(int number) = 0;
  virtual int releaseInterface(int number) = 0;
  // One bulk transfer; transferred is valid whatever the result. timeoutMs is never 0, which
  // would mean no time-out at all to libusb.
  virtual int bulkRead(std::uint8_t endpoint, std::span<std::uint8_t> data, int& transferred,
                       unsigned timeoutMs) = 0;
  virtual int bulkWrite(std::uint8_t endpoint, std::span<const std::uint8_t> data, int& transferred,
                        unsigned timeoutMs) = 0;
  // Clears the halt of a stalled endpoint.
  virtual int clearHalt(std::uint8_t endpoint) = 0;
};

class LibusbCalls {
 public:
  virtual ~LibusbCalls() = default;
  // libusb_init's result: 0 when libusb could start.
  virtual int initResult() const = 0;
  // Every attached device in the bus's order (hubs too).
  virtual int listDevices(std::vector<LibusbDeviceInfo>& devices) = 0;
  virtual int open(const LibusbDeviceInfo& device, std::unique_ptr<LibusbDeviceHandle>& handle) = 0;
};

// The calls into the system's libusb-1.0, on a context of their own.
std::unique_ptr<LibusbCalls> MakeSystemLibusbCalls();

}  // namespace orva
