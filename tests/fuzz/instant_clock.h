#pragma once
// Time for a fuzz input on one thread: every sleep and wait moves it at once and nothing blocks,
// so a meter's thousands of ready polls cost no real time.
#include "platform/clock.h"

namespace orva::fuzz {

class InstantClock final : public platform::Clock {
 public:
  platform::TimePoint now() const override { return platform::TimePoint(elapsed_); }
  void sleepFor(platform::Duration d) override { elapsed_ += d; }
  platform::Duration beginWait(platform::Duration d) override {
    elapsed_ += d;
    return platform::Duration::zero();
  }

 private:
  platform::Duration elapsed_{};
};

}  // namespace orva::fuzz
