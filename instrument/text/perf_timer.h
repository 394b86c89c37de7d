#pragma once
// A stopwatch that can pause. Seconds are single precision, as the callers store them.
#include <cstdint>

#include "platform/clock.h"

namespace orva {

class TPerfTimer {
 public:
  explicit TPerfTimer(platform::Clock& clock = platform::systemClock()) : clock_(&clock) {}

  void Start();
  float Elapsed();
  void Pause();
  void Resume();

 private:
  platform::Clock* clock_;
  float frequency_ = 0;
  float pauseMark_ = 0;
  float lastElapsed_ = 0;
  float pausedTotal_ = 0;
  std::int64_t startCount_ = 0;
  std::int64_t currentCount_ = 0;
  std::int64_t frequencyCount_ = 0;
};

}  // namespace orva
