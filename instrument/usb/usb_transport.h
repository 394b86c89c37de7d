#pragma once
// Moves bytes to and from the meters through the current bridge: enumeration, open and
// close under the process-wide transport lock, transfers in chunks with a time-out each.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "instrument/usb/usb_bridge.h"
#include "platform/clock.h"

namespace orva {

inline constexpr std::uint32_t kUsbChunkSize = 1024;
inline constexpr std::uint32_t kUsbDefaultTimeoutMs = 5000;
inline constexpr auto kUsbLockWait = std::chrono::milliseconds(3000);

// Makes bridge the one the transport uses and sets its time-outs to 5000 ms each way. The
// clock measures the wait for the transport lock. False for a null bridge, which also
// detaches the transport from the bridge and clock it had.
bool UsbInit(std::shared_ptr<UsbBridge> bridge, platform::Clock& clock = platform::systemClock());

// The number of attached devices; -1 when the lock could not be had or the bridge failed.
int UsbDeviceCount();
// Copies the serial text of the device at index into output (capacity bytes with the
// terminator); output stays untouched on failure.
bool UsbGetSerial(int index, char* output, int capacity);
bool UsbOpen(UsbHandle& handle, int index);
// Opens the device at index under one hold of the transport lock, with its serial text read
// before and after the open into serial (capacity bytes with the terminator): the handle is the
// device of that text. False, with nothing left open, when the text at index is not
// expectedSerial (any text when it is empty) or changed across the open: a device left the bus
// and the indexes moved.
bool UsbOpenNamed(UsbHandle& handle, int index, std::string_view expectedSerial, char* serial, int capacity);
// Whether the handle still reaches its device (UsbBridge::handleOpen); false without a bridge.
bool UsbHandleOpen(UsbHandle handle);
// The close is attempted only while the bridge reports at least one device.
bool UsbClose(UsbHandle handle);
// True when every byte went out; bytesWritten is the count that did.
bool UsbWrite(UsbHandle handle, std::span<const std::uint8_t> data, std::uint32_t& bytesWritten,
              std::uint32_t timeoutMs);
// True when every byte arrived; bytesRead is the count that did. A chunk that brings fewer
// bytes than asked for fails the read: the rest of the buffer would be stale.
bool UsbRead(UsbHandle handle, std::span<std::uint8_t> data, std::uint32_t& bytesRead,
             std::uint32_t timeoutMs);

}  // namespace orva
