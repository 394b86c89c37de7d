/*
 * Supplies time either from the steady clock or from an atomic tick count that sleeping and
 * waiting push forward without a real sleep.
 */
#include "platform/clock.h"

#include <algorithm>
#include <thread>

namespace orva::platform {

long long Clock::counterTicks() const {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(now().time_since_epoch()).count();
}

TimePoint SystemClock::now() const { return std::chrono::steady_clock::now(); }

void SystemClock::sleepFor(Duration d) {
  if (d > Duration::zero()) std::this_thread::sleep_for(d);
}

Clock& systemClock() {
  static SystemClock clock;
  return clock;
}

TimePoint ManualClock::now() const { return TimePoint(Duration(ticks_.load())); }

void ManualClock::sleepFor(Duration d) {
  advance(d);
  std::this_thread::yield();
}

// Manual time moves by all of d at once, while the returned wait is capped at realSlice_: with a
// slice of 1 ms, 500 ms returns 1 ms.
Duration ManualClock::beginWait(Duration d) {
  advance(d);
  return std::min(d, realSlice_);
}

void ManualClock::advance(Duration d) {
  // Zero and negative durations are ignored, so advancing cannot turn time back.
  if (d > Duration::zero()) ticks_.fetch_add(d.count());
}

}  // namespace orva::platform
