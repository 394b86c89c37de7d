#pragma once
// The meters' USB bridge: the few operations of the bridge library that the transport uses.
// A bridge is shared by every thread; implementations are safe to call concurrently.
#include <cstddef>
#include <cstdint>
#include <span>

namespace orva {

// The opaque handle the bridge gives for an open device.
using UsbHandle = std::uint32_t;

// Every bridge operation answers a status; 0 is success, anything else a failure.
enum BridgeStatus : int {
  kBridgeOk = 0,
  kBridgeDeviceNotFound = 1,
  kBridgeInvalidHandle = 2,
  kBridgeReadError = 3,
  kBridgeWriteError = 4,
  kBridgeTimedOut = 5,
  kBridgeDeviceBusy = 6,
  kBridgeInvalidParameter = 7,
  kBridgeAccessDenied = 8,
};

// The bridge reports a serial text into a buffer of this size, terminator included.
inline constexpr std::size_t kBridgeSerialBufferSize = 256;

class UsbBridge {
 public:
  virtual ~UsbBridge() = default;

  virtual int deviceCount(std::uint32_t& count) = 0;
  // The zero-terminated serial text of the device at index.
  virtual int serialText(std::uint32_t index, std::span<char, kBridgeSerialBufferSize> text) = 0;
  virtual int open(std::uint32_t index, UsbHandle& handle) = 0;
  virtual int close(UsbHandle handle) = 0;
  // Read and write carry their own time-out: the bridge-wide setting below would be shared
  // by transfers that run on several meters at once.
  virtual int read(UsbHandle handle, std::span<std::uint8_t> buffer, std::uint32_t& bytesRead,
                   std::uint32_t timeoutMs) = 0;
  virtual int write(UsbHandle handle, std::span<const std::uint8_t> buffer, std::uint32_t& bytesWritten,
                    std::uint32_t timeoutMs) = 0;
  // Whether the handle still reaches the device it was opened on: a device that left the bus,
  // or came back under a new address, keeps its serial text but not its handle. A bridge that
  // cannot tell answers true.
  virtual bool handleOpen(UsbHandle handle) {
    (void)handle;
    return true;
  }
  // The bridge-wide default time-outs.
  virtual int setTimeouts(std::uint32_t readMs, std::uint32_t writeMs) = 0;
  virtual int getTimeouts(std::uint32_t& readMs, std::uint32_t& writeMs) = 0;
};

}  // namespace orva
