#include "instrument/device/hot_plug.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "instrument/device/device_open.h"
#include "instrument/usb/usb_transport.h"

namespace orva {
namespace {

using Enumeration = std::vector<std::optional<std::string>>;

// The serial text of every device index, none where it could not be read. A bridge that
// cannot count its devices shows none.
Enumeration enumerate() {
  Enumeration serials;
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
  std::vector<std::string> serials;
  for (const auto& device : DevMgrSnapshot(manager)) serials.emplace_back(DeviceTextView(device->usbSerial));
  return serials;
}

bool contains(const auto& range, const std::string& value) {
  return std::find(range.begin(), range.end(), value) != range.end();
}

// Whether an index before this one shows the same serial text: only the first device of a
// text is opened, as the text is what tells the open meters apart.
bool shownEarlier(const Enumeration& present, std::size_t index) {
  return std::find(present.begin(), present.begin() + static_cast<std::ptrdiff_t>(index), present[index]) !=
         present.begin() + static_cast<std::ptrdiff_t>(index);
}

// Serial texts that two devices show, each noted once while it stays shared.
void noteSharedSerials(DeviceManager& manager, const Enumeration& present) {
  std::set<std::string> shared;
  for (std::size_t index = 0; index < present.size(); ++index)
    if (present[index] && shownEarlier(present, index)) shared.insert(*present[index]);
  std::lock_guard lock(manager.noticeLock);
  for (const std::string& serial : shared) {
    if (!manager.sharedUsbSerials.insert(serial).second) continue;
    manager.untoldSharedUsbSerials.push_back(serial);
    manager.changed = true;
  }
  std::erase_if(manager.sharedUsbSerials,
                [&](const std::string& serial) { return !shared.contains(serial); });
}

// A meter is present while the bus shows its serial text and its handle still reaches it: a
// meter reset, or pulled out and plugged in again within one period, keeps its text but
// comes back as a new device.
bool stillPresent(const DeviceContext& device, const Enumeration& present) {
  return contains(present, std::string(DeviceTextView(device.usbSerial))) && UsbHandleOpen(device.usbHandle);
}

}  // namespace

void HotPlugPass(DeviceManager& manager) {
  const std::lock_guard pass(manager.passLock);
  const Enumeration present = enumerate();
  noteSharedSerials(manager, present);
  for (const std::shared_ptr<DeviceContext>& device : DevMgrSnapshot(manager)) {
    if (stillPresent(*device, present)) continue;
    DevMgrClose(manager, DeviceTextView(device->usbSerial));
    manager.changed = true;
  }
  std::erase_if(manager.openRetries, [&](const auto& retry) { return !contains(present, retry.first); });

  const std::vector<std::string> open = openSerials(manager);
  for (std::size_t index = 0; index < present.size() && !manager.stop; ++index) {
    if (!present[index] || contains(open, *present[index]) || shownEarlier(present, index)) continue;
    const std::string& serial = *present[index];
    const auto retry = manager.openRetries.find(serial);
    if (retry != manager.openRetries.end() && manager.clock.now() < retry->second.due) continue;
    // Opened only while the index still holds the meter seen: a device leaving the bus meanwhile
    // moves the indexes, and the next pass tries again.
    bool reached = false;
    std::shared_ptr<DeviceContext> device =
        DevOpenRecord(static_cast<int>(index), manager.clock, serial, &manager.stop, &reached);
    if (device) {
      manager.openRetries.erase(serial);
      if (!DevMgrAppend(manager, device)) UsbClose(device->usbHandle);
    } else if (reached && !manager.stop) {
      // The meter was reached but did not answer: it waits before it is asked again.
      const platform::Duration wait =
          retry == manager.openRetries.end()
              ? platform::Duration(kOpenRetryFirst)
              : std::min<platform::Duration>(retry->second.wait * 2, kOpenRetryLongest);
      manager.openRetries[serial] = {manager.clock.now() + wait, wait};
    }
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
