/*
 * Measures elapsed seconds on a clock moved by hand, so no test waits: paused time is left out,
 * and a new start forgets it.
 */
#include "instrument/text/perf_timer.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

using namespace std::chrono_literals;

TEST(TPerfTimer, PausedTimeIsNotCounted) {
  orva::platform::ManualClock clock;
  orva::TPerfTimer timer(clock);
  timer.Start();
  clock.advance(250ms);
  timer.Pause();
  clock.advance(1s);
  timer.Resume();
  clock.advance(250ms);
  EXPECT_NEAR(timer.Elapsed(), 0.5f, 1e-5f);
}

TEST(TPerfTimer, StartResetsThePausedTotal) {
  orva::platform::ManualClock clock;
  orva::TPerfTimer timer(clock);
  timer.Start();
  timer.Pause();
  clock.advance(3s);
  timer.Resume();
  // Were the old 3 s pause still subtracted, the result would be -1.
  timer.Start();
  clock.advance(2s);
  EXPECT_NEAR(timer.Elapsed(), 2.0f, 1e-5f);
}
