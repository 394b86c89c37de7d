#include "platform/timed_lock.h"

#include <algorithm>
#include <thread>

namespace orva::platform {

// Polled rather than std::timed_mutex::try_lock_for: the clock may be a test clock, and the
// clock-based pthread lock behind try_lock_for is invisible to ThreadSanitizer.
bool tryLockFor(std::timed_mutex& mutex, Duration timeout, Clock& clock) {
  const TimePoint deadline = clock.now() + timeout;
  constexpr Duration kStep = std::chrono::milliseconds(1);
  while (!mutex.try_lock()) {
    const TimePoint now = clock.now();
    if (now >= deadline) return false;
    clock.sleepFor(std::min<Duration>(kStep, deadline - now));
    // A test clock jumps at once; a short real pause gives the holder time to finish.
    if (&clock != &systemClock()) std::this_thread::sleep_for(std::chrono::microseconds(20));
  }
  return true;
}

}  // namespace orva::platform
