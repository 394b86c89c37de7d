#pragma once
// The busy word of a meter, held by a slot call from its start to every return: the hot-plug
// thread closes no meter whose busy word is set. The manager's lookup sets the word together
// with finding the meter; the call's guard keeps it set and clears it when the call returns.
#include <atomic>
#include <cstdint>

#include "instrument/device/device_context.h"

namespace orva {

class DeviceBusyGuard {
 public:
  explicit DeviceBusyGuard(DeviceContext& device) : busy_(device.busyWord) { busy_.store(1); }
  ~DeviceBusyGuard() { busy_.store(0); }
  DeviceBusyGuard(const DeviceBusyGuard&) = delete;
  DeviceBusyGuard& operator=(const DeviceBusyGuard&) = delete;

 private:
  std::atomic<std::uint16_t>& busy_;
};

}  // namespace orva
