#pragma once
// An event with the two reset kinds the program relies on. An auto-reset event wakes one
// waiter and clears itself; a manual-reset event stays set, waking every waiter, until reset.
#include <condition_variable>
#include <mutex>

#include "platform/clock.h"

namespace orva::platform {

class Event {
 public:
  enum class Reset { Automatic, Manual };
  explicit Event(Reset kind, bool initiallySet = false) : kind_(kind), set_(initiallySet) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  void set();
  void reset();
  bool isSet() const;
  void wait();
  // True when the event was set within the time-out (an automatic event is then cleared).
  bool waitFor(Duration timeout, Clock& clock = systemClock());

 private:
  bool takeLocked();

  const Reset kind_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool set_;
};

}  // namespace orva::platform
