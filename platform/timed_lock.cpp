#include "platform/timed_lock.h"

#include <thread>

namespace orva::platform {

bool tryLockFor(std::timed_mutex& mutex, Duration timeout, Clock& clock) {
  if (&clock == &systemClock()) return mutex.try_lock_for(timeout);
  // Any other clock is polled in 1 ms steps of its own time.
  const TimePoint deadline = clock.now() + timeout;
  while (!mutex.try_lock()) {
    if (clock.now() >= deadline) return false;
    clock.sleepFor(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::microseconds(20));
  }
  return true;
}

}  // namespace orva::platform
