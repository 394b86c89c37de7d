#pragma once
// The busy word of a meter, held by every call that works with it from its start to every
// return: the manager closes no meter whose busy word is set, and no call holds a meter the
// manager has closed. The word counts its holders, so a call made on a meter held by the
// manager's slot lookup leaves it set for the lookup's holder.
#include <atomic>
#include <cstdint>

#include "instrument/device/device_context.h"

namespace orva {

// Sets the busy word unless the meter was closed; false, with nothing set, for a closed meter.
bool DevTryHold(DeviceContext& device);
// Ends a hold that DevTryHold gave.
void DevRelease(DeviceContext& device);
// Marks the meter closed when no call holds it; false, with nothing changed, while one does.
bool DevTryClose(DeviceContext& device);
// Holds the calling thread has not ended yet: a thread that holds a meter must not wait for
// the manager to stop, which waits for every hold to end.
int DevHoldsOnThisThread();

// A hold for the length of a call on a meter record.
class DeviceBusyGuard {
 public:
  explicit DeviceBusyGuard(DeviceContext& device) : device_(device), held_(DevTryHold(device)) {}
  ~DeviceBusyGuard() {
    if (held_) DevRelease(device_);
  }
  DeviceBusyGuard(const DeviceBusyGuard&) = delete;
  DeviceBusyGuard& operator=(const DeviceBusyGuard&) = delete;

  // False when the meter was closed: the call must not talk to it.
  explicit operator bool() const { return held_; }

 private:
  DeviceContext& device_;
  bool held_;
};

}  // namespace orva
