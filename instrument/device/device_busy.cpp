/*
 * Counts the calls working with a meter and lets it be closed only at zero, after which new holds
 * are refused.
 */
#include "instrument/device/device_busy.h"

#include <mutex>

namespace orva {
namespace {

// Per thread, so it needs no lock.
thread_local int holdsOnThisThread = 0;

}  // namespace

bool DevTryHold(DeviceContext& device) {
  std::lock_guard lock(device.holdLock);
  if (device.closed) return false;
  ++device.busyWord;
  ++holdsOnThisThread;
  return true;
}

void DevRelease(DeviceContext& device) {
  // Needs no holdLock: a racing close sees either a nonzero count and refuses, or zero.
  --device.busyWord;
  --holdsOnThisThread;
}

bool DevTryClose(DeviceContext& device) {
  std::lock_guard lock(device.holdLock);
  if (device.busyWord != 0) return false;
  device.closed = true;
  return true;
}

int DevHoldsOnThisThread() { return holdsOnThisThread; }

}  // namespace orva
