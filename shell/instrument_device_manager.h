#pragma once
#include <cstdint>
#include <memory>

#include "shell/device_manager_control.h"
#include "instrument/usb/usb_bridge.h"
#include "platform/clock.h"

namespace orva {

// The instrument library's device manager on a bridge to the meters. Without a bridge it runs
// with no meter on the bus.
class InstrumentDeviceManager final : public DeviceManagerControl {
 public:
  static constexpr std::uint32_t kHotPlugPeriodMs = 300;

  // Who runs the polling passes: the manager's hot-plug thread, or the owner through DevMgrPoll.
  enum class Polling { Thread, Caller };

  explicit InstrumentDeviceManager(std::shared_ptr<UsbBridge> bridge,
                                   platform::Clock& clock = platform::systemClock(),
                                   Polling polling = Polling::Thread);
  // Stops the manager if the window did not, so that no thread outlives the program's windows.
  ~InstrumentDeviceManager() override;
  InstrumentDeviceManager(const InstrumentDeviceManager&) = delete;
  InstrumentDeviceManager& operator=(const InstrumentDeviceManager&) = delete;

  void Start() override;
  // Ends the hot-plug thread and waits for it, then closes every meter.
  void Stop() override;

 private:
  std::shared_ptr<UsbBridge> bridge_;
  platform::Clock& clock_;
  Polling polling_;
  bool started_ = false;
};

}  // namespace orva
