#pragma once
// The bridge to real meters on Linux: the meters' USB identities found through libusb, read
// and written as bulk transfers on the first interface that has a bulk endpoint each way.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "instrument/usb/libusb_calls.h"
#include "instrument/usb/usb_bridge.h"
#include "instrument/usb/usb_identity.h"
#include "platform/clock.h"

namespace orva {

struct LibusbBridgeOptions {
  // Not a braced list: GCC 12 at -O2 warns that the list's backing array may be uninitialized.
  std::vector<UsbIdentity> identities = std::vector<UsbIdentity>(1, kMeterBridgeIdentity);
  // The udev rule that gives the user access to the meters, named when access is denied.
  std::string udevRulePath;
  // Tells the user what keeps the meters out of reach; each cause is told once.
  std::function<void(const std::string&)> notice;
  platform::Clock* clock = &platform::systemClock();
};

class LibusbBridge final : public UsbBridge {
 public:
  LibusbBridge(std::unique_ptr<LibusbCalls> calls, LibusbBridgeOptions options);
  ~LibusbBridge() override;
  LibusbBridge(const LibusbBridge&) = delete;
  LibusbBridge& operator=(const LibusbBridge&) = delete;

  int deviceCount(std::uint32_t& count) override;
  int serialText(std::uint32_t index, std::span<char, kBridgeSerialBufferSize> text) override;
  int open(std::uint32_t index, UsbHandle& handle) override;
  int close(UsbHandle handle) override;
  // False once the meter left the bus or came back under another address: enumeration dropped
  // the handle.
  bool handleOpen(UsbHandle handle) override;
  int read(UsbHandle handle, std::span<std::uint8_t> buffer, std::uint32_t& bytesRead,
           std::uint32_t timeoutMs) override;
  int write(UsbHandle handle, std::span<const std::uint8_t> buffer, std::uint32_t& bytesWritten,
            std::uint32_t timeoutMs) override;
  // Kept for whoever asks; every transfer runs with the time-out it is given.
  int setTimeouts(std::uint32_t readMs, std::uint32_t writeMs) override;
  int getTimeouts(std::uint32_t& readMs, std::uint32_t& writeMs) override;

 private:
  struct OpenMeter;
  using DeviceKey = std::pair<std::uint8_t, std::uint8_t>;  // bus, address

  // The attached meters in the bus's order; an error when the bus cannot be listed. Forgets
  // what it knew of devices that have gone. These three run with enumerationGuard_ held.
  int listMeters(std::vector<LibusbDeviceInfo>& meters);
  int meterAt(std::uint32_t index, LibusbDeviceInfo& meter);
  // Opens a device, telling the user once per plugged-in device when access is denied.
  int openDevice(const LibusbDeviceInfo& device, std::unique_ptr<LibusbDeviceHandle>& handle);
  std::shared_ptr<OpenMeter> find(UsbHandle handle);
  // A stalled endpoint fails every transfer until its halt is cleared: a transfer clears it
  // once and goes on (true); a stall after that is reported.
  static bool clearedStall(OpenMeter& meter, std::uint8_t endpoint, int result, bool& cleared);

  std::unique_ptr<LibusbCalls> calls_;
  LibusbBridgeOptions options_;
  // Guards what enumeration learns; held across the control transfers of a serial read or an
  // open, so transfers on open meters never wait for it. Taken before openGuard_.
  std::mutex enumerationGuard_;
  bool unreachableTold_ = false;
  std::set<DeviceKey> accessDeniedTold_;
  std::map<DeviceKey, std::string> serials_;
  // Guards the open meters and the time-out pair.
  std::mutex openGuard_;
  std::map<UsbHandle, std::shared_ptr<OpenMeter>> open_;
  UsbHandle nextHandle_ = 1;
  std::uint32_t readTimeoutMs_ = 0;
  std::uint32_t writeTimeoutMs_ = 0;
};

}  // namespace orva
