#pragma once
// The busy word of a meter, held by a slot call from its start to every return: the hot-plug
// thread closes no meter whose busy word is set. It counts its holders, so a call made on a
// meter held by the manager's slot lookup leaves it set for the lookup's holder.
#include <atomic>
#include <cstdint>

#include "instrument/device/device_context.h"

namespace orva {

class DeviceBusyGuard {
 public:
  explicit DeviceBusyGuard(DeviceContext& device) : busy_(device.busyWord) { ++busy_; }
  ~DeviceBusyGuard() { --busy_; }
  DeviceBusyGuard(const DeviceBusyGuard&) = delete;
  DeviceBusyGuard& operator=(const DeviceBusyGuard&) = delete;

 private:
  std::atomic<std::uint16_t>& busy_;
};

}  // namespace orva
