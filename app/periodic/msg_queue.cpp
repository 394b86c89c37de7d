#include "app/periodic/msg_queue.h"

#include <algorithm>

namespace orva {
namespace {
// A wait on a test clock looks at it this often, so that its deadlines pass while it waits. The
// system clock's time passes by itself: a wait on it sleeps until a command comes or the time-out.
constexpr auto kWaitSlice = std::chrono::milliseconds(10);

platform::Duration waitSlice(platform::Duration left, const platform::Clock& clock) {
  return &clock == &platform::systemClock() ? left : std::min(left, platform::Duration(kWaitSlice));
}
}  // namespace

bool TMsgQ::Put(std::uint16_t command) {
  {
    std::lock_guard lock(mutex_);
    if (fullLocked()) return false;
    slots_[write_ & 0x7] = command;
    ++write_;
  }
  waiting_.notify_all();
  return true;
}

bool TMsgQ::Get(std::uint16_t& command) {
  std::lock_guard lock(mutex_);
  if (emptyLocked()) return false;
  command = slots_[read_ & 0x7];
  ++read_;
  return true;
}

bool TMsgQ::IsEmpty() const {
  std::lock_guard lock(mutex_);
  return emptyLocked();
}

bool TMsgQ::IsFull() const {
  std::lock_guard lock(mutex_);
  return fullLocked();
}

bool TMsgQ::WaitFor(platform::Duration timeout, platform::Clock& clock) {
  const platform::TimePoint deadline = clock.now() + timeout;
  std::unique_lock lock(mutex_);
  while (emptyLocked()) {
    const platform::Duration left = deadline - clock.now();
    if (left <= platform::Duration::zero()) return false;
    waiting_.wait_for(lock, clock.beginWait(waitSlice(left, clock)));
  }
  return true;
}

}  // namespace orva
