#include "instrument/usb/usb_transport.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/event.h"

namespace orva {
namespace {

// The loaded bridge and the clock of the lock wait, swapped only by UsbInit.
struct Current {
  std::shared_ptr<UsbBridge> bridge;
  platform::Clock* clock = &platform::systemClock();
};

std::mutex& currentGuard() {
  static std::mutex guard;
  return guard;
}

Current& current() {
  static Current value;
  return value;
}

Current snapshot() {
  std::lock_guard lock(currentGuard());
  return current();
}

// Serialises enumeration, open and close across threads; transfers do not take it. An
// automatic event that starts set is a lock that any thread may wait for with a time-out on
// the transport's clock.
platform::Event& transportLock() {
  static platform::Event lock(platform::Event::Reset::Automatic, true);
  return lock;
}

// Waits for the lock in 10 ms slices of the clock's time, so that a test clock, which jumps
// over a whole wait at once, still gives a holder on another thread time to let go.
bool takeTransportLock(platform::Clock& clock) {
  const platform::TimePoint deadline = clock.now() + kUsbLockWait;
  while (!transportLock().waitFor(std::chrono::milliseconds(10), clock))
    if (clock.now() >= deadline) return false;
  return true;
}

// Runs f(bridge) under the transport lock; false when there is no bridge or no lock in time.
template <class F>
bool underTransportLock(F&& f) {
  const Current now = snapshot();
  if (!now.bridge) return false;
  if (!takeTransportLock(*now.clock)) return false;
  struct Release {
    ~Release() { transportLock().set(); }
  } release;
  return f(*now.bridge);
}

bool anyDevice(UsbBridge& bridge) {
  std::uint32_t count = 0;
  return bridge.deviceCount(count) == kBridgeOk && count > 0;
}

// Moves the data in chunks of at most kUsbChunkSize through move(chunk, done); moved counts the
// bytes of the chunks that went through. A failed chunk, or one the bridge moved only in part,
// ends the transfer.
template <typename Byte, typename Move>
bool transferInChunks(std::span<Byte> data, std::uint32_t& moved, Move move) {
  moved = 0;
  for (std::size_t offset = 0; offset < data.size();) {
    const auto chunk = data.subspan(offset, std::min<std::size_t>(kUsbChunkSize, data.size() - offset));
    std::uint32_t done = 0;
    if (move(chunk, done) != kBridgeOk) return false;
    moved = static_cast<std::uint32_t>(offset + std::min<std::size_t>(done, chunk.size()));
    if (done != chunk.size()) return false;
    offset += chunk.size();
  }
  return true;
}

// Under the transport lock: the serial text of the device at index into output.
bool serialOf(UsbBridge& bridge, int index, char* output, int capacity) {
  std::array<char, kBridgeSerialBufferSize> text{};
  if (bridge.serialText(static_cast<std::uint32_t>(index), text) != kBridgeOk) return false;
  // A bridge that fills the whole buffer has given no terminator: the text is cut there.
  text.back() = '\0';
  const std::size_t length = std::strlen(text.data());
  if (length + 1 > static_cast<std::size_t>(capacity)) return false;
  std::memcpy(output, text.data(), length + 1);
  return true;
}

}  // namespace

bool UsbInit(std::shared_ptr<UsbBridge> bridge, platform::Clock& clock) {
  const bool usable = bridge != nullptr;
  if (usable) bridge->setTimeouts(kUsbDefaultTimeoutMs, kUsbDefaultTimeoutMs);
  std::lock_guard lock(currentGuard());
  current().bridge = std::move(bridge);
  current().clock = usable ? &clock : &platform::systemClock();
  return usable;
}

int UsbDeviceCount() {
  int result = -1;
  underTransportLock([&](UsbBridge& bridge) {
    std::uint32_t count = 0;
    if (bridge.deviceCount(count) != kBridgeOk) return false;
    result = static_cast<int>(std::min<std::uint32_t>(count, INT32_MAX));
    return true;
  });
  return result;
}

bool UsbGetSerial(int index, char* output, int capacity) {
  if (index < 0 || output == nullptr || capacity <= 0) return false;
  return underTransportLock([&](UsbBridge& bridge) { return serialOf(bridge, index, output, capacity); });
}

bool UsbOpen(UsbHandle& handle, int index) {
  if (index < 0) return false;
  return underTransportLock([&](UsbBridge& bridge) {
    if (!anyDevice(bridge)) return false;
    UsbHandle opened = 0;
    if (bridge.open(static_cast<std::uint32_t>(index), opened) != kBridgeOk) return false;
    handle = opened;
    return true;
  });
}

bool UsbOpenNamed(UsbHandle& handle, int index, std::string_view expectedSerial, char* serial, int capacity) {
  if (index < 0 || serial == nullptr || capacity <= 0) return false;
  return underTransportLock([&](UsbBridge& bridge) {
    std::vector<char> before(static_cast<std::size_t>(capacity)), after(static_cast<std::size_t>(capacity));
    if (!serialOf(bridge, index, before.data(), capacity)) return false;
    if (!expectedSerial.empty() && std::string_view(before.data()) != expectedSerial) return false;
    if (!anyDevice(bridge)) return false;
    UsbHandle opened = 0;
    if (bridge.open(static_cast<std::uint32_t>(index), opened) != kBridgeOk) return false;
    if (!serialOf(bridge, index, after.data(), capacity) ||
        std::string_view(after.data()) != std::string_view(before.data())) {
      bridge.close(opened);
      return false;
    }
    std::memcpy(serial, before.data(), std::strlen(before.data()) + 1);
    handle = opened;
    return true;
  });
}

bool UsbHandleOpen(UsbHandle handle) {
  const std::shared_ptr<UsbBridge> bridge = snapshot().bridge;
  return bridge && bridge->handleOpen(handle);
}

bool UsbClose(UsbHandle handle) {
  return underTransportLock([&](UsbBridge& bridge) {
    if (!anyDevice(bridge)) return false;
    return bridge.close(handle) == kBridgeOk;
  });
}

bool UsbWrite(UsbHandle handle, std::span<const std::uint8_t> data, std::uint32_t& bytesWritten,
              std::uint32_t timeoutMs) {
  bytesWritten = 0;
  const std::shared_ptr<UsbBridge> bridge = snapshot().bridge;
  if (!bridge) return false;
  return transferInChunks(data, bytesWritten, [&](std::span<const std::uint8_t> chunk, std::uint32_t& done) {
    return bridge->write(handle, chunk, done, timeoutMs);
  });
}

bool UsbRead(UsbHandle handle, std::span<std::uint8_t> data, std::uint32_t& bytesRead,
             std::uint32_t timeoutMs) {
  bytesRead = 0;
  const std::shared_ptr<UsbBridge> bridge = snapshot().bridge;
  if (!bridge) return false;
  return transferInChunks(data, bytesRead, [&](std::span<std::uint8_t> chunk, std::uint32_t& done) {
    return bridge->read(handle, chunk, done, timeoutMs);
  });
}

}  // namespace orva
