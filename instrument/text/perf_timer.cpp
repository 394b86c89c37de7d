/*
 * Measures seconds from counter ticks since Start, less the time between Pause and Resume.
 */
#include "instrument/text/perf_timer.h"

namespace orva {

void TPerfTimer::Start() {
  frequencyCount_ = platform::Clock::kCounterFrequency;
  frequency_ = static_cast<float>(frequencyCount_);
  startCount_ = clock_->counterTicks();
  pauseMark_ = 0;
  pausedTotal_ = 0;
}

float TPerfTimer::Elapsed() {
  currentCount_ = clock_->counterTicks();
  lastElapsed_ = static_cast<float>(currentCount_ - startCount_) / frequency_ - pausedTotal_;
  return lastElapsed_;
}

void TPerfTimer::Pause() { pauseMark_ = Elapsed(); }

// Paused at 2 s and resumed at 5 s, this adds 3, so Elapsed gives 3 at 6 s.
void TPerfTimer::Resume() { pausedTotal_ += Elapsed() - pauseMark_; }

}  // namespace orva
