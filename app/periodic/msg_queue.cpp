#include "app/periodic/msg_queue.h"

namespace orva {
namespace {
// A wait looks at the clock this often, so that a test clock's deadlines pass while it waits.
constexpr auto kWaitSlice = std::chrono::milliseconds(10);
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
    waiting_.wait_for(lock, clock.beginWait(std::min<platform::Duration>(left, kWaitSlice)));
  }
  return true;
}

}  // namespace orva
