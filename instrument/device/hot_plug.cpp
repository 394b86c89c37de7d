#include "instrument/device/hot_plug.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "instrument/device/device_open.h"
#include "instrument/usb/usb_transport.h"

namespace orva {
namespace {

// The serial text of every device index, none where it could not be read. A bridge that
// cannot count its devices shows none.
std::vector<std::optional<std::string>> enumerate() {
  std::vector<std::optional<std::string>> serials;
  const int count = UsbDeviceCount();
  for (int index = 0; index < count; ++index) {
    DeviceText text{};
    if (UsbGetSerial(index, text.data(), static_cast<int>(kDeviceTextSize)))
      serials.emplace_back(std::string(DeviceTextView(text)));
    else
      serials.emplace_back();
  }
  return serials;
}

std::vector<std::string> openSerials(DeviceManager& manager) {
  std::lock_guard lock(manager.listLock);
  std::vector<std::string> serials;
  serials.reserve(manager.list.size());
  for (const auto& device : manager.list) serials.emplace_back(DeviceTextView(device->usbSerial));
  return serials;
}

bool contains(const auto& range, const std::string& value) {
  return std::find(range.begin(), range.end(), value) != range.end();
}

}  // namespace

void HotPlugPass(DeviceManager& manager) {
  const std::vector<std::optional<std::string>> present = enumerate();
  for (const std::string& serial : openSerials(manager)) {
    if (contains(present, serial)) continue;
    DevMgrClose(manager, serial);
    manager.changed = true;
  }
  const std::vector<std::string> open = openSerials(manager);
  for (std::size_t index = 0; index < present.size() && !manager.stop; ++index) {
    if (!present[index] || contains(open, *present[index])) continue;
    // Opened only while the index still holds the meter seen: a device leaving the bus meanwhile
    // moves the indexes, and the next pass tries again.
    std::shared_ptr<DeviceContext> device = DevOpenRecord(static_cast<int>(index), manager.clock, *present[index]);
    if (device && !DevMgrAppend(manager, device)) UsbClose(device->usbHandle);
    manager.changed = true;
  }
}

void HotPlugRun(DeviceManager& manager) {
  const auto period = std::chrono::milliseconds(manager.periodMs);
  while (!manager.stop) {
    HotPlugPass(manager);
    manager.wake.waitFor(period, manager.clock);
  }
  manager.running = false;
}

}  // namespace orva
