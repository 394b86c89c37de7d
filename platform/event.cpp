/*
 * Passes a signal between threads through one flag guarded by a mutex; both waits consume it
 * through takeLocked, which clears it only for an automatic event.
 */
#include "platform/event.h"

namespace orva::platform {

void Event::set() {
  {
    std::lock_guard lock(mutex_);
    set_ = true;
  }
  if (kind_ == Reset::Manual)
    changed_.notify_all();
  else
    changed_.notify_one();
}

void Event::reset() {
  std::lock_guard lock(mutex_);
  set_ = false;
}

bool Event::isSet() const {
  std::lock_guard lock(mutex_);
  return set_;
}

bool Event::takeLocked() {
  if (!set_) return false;
  if (kind_ == Reset::Automatic) set_ = false;
  return true;
}

void Event::wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return set_; });
  takeLocked();
}

bool Event::waitFor(Duration timeout, Clock& clock) {
  std::unique_lock lock(mutex_);
  // Checked before beginWait, so an event already set moves no test time and a zero time-out still
  // polls the flag.
  if (takeLocked()) return true;
  if (timeout <= Duration::zero()) return false;
  const Duration real = clock.beginWait(timeout);
  changed_.wait_for(lock, real, [this] { return set_; });
  return takeLocked();
}

}  // namespace orva::platform
