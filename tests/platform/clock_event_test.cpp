/*
 * Checks the clock, event and timed lock with real threads and, where a timeout is long, with a
 * manual clock whose time passes without real waiting. Tests that need another thread to hold a
 * mutex use manual events as a handshake, so that the main thread acts only once the other has
 * reached the right place. Bounds on real time are wide, to allow for a slow machine.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/event.h"
#include "platform/timed_lock.h"

using namespace std::chrono_literals;
using orva::platform::Event;
using orva::platform::ManualClock;

TEST(ManualClock, MovesOnlyWhenSleptOrAdvanced) {
  ManualClock clock;
  const auto t0 = clock.now();
  EXPECT_EQ(clock.now(), t0);
  clock.sleepFor(500us);
  clock.advance(2s);
  // The sleep and the advance add up: 500 us + 2,000,000 us = 2,000,500 us.
  EXPECT_EQ(clock.now() - t0, 2000500us);
}

TEST(ManualClock, HundredThousandHalfMillisecondPollsTakeFiftySecondsOfClockTime) {
  ManualClock clock;
  const auto realStart = std::chrono::steady_clock::now();
  for (int i = 0; i < 100000; ++i) clock.sleepFor(500us);
  EXPECT_EQ(clock.elapsed(), 50s);
  // Sleeping for real would take the whole 50 s; half of it leaves room for a busy machine.
  EXPECT_LT(std::chrono::steady_clock::now() - realStart, 25s);
}

TEST(Event, AutomaticWakesOneWaiterAndClears) {
  Event event(Event::Reset::Automatic);
  event.set();
  // A zero timeout only asks for the state. The successful wait uses up the set, so the next one
  // fails.
  EXPECT_TRUE(event.waitFor(0ms));
  EXPECT_FALSE(event.isSet());
  EXPECT_FALSE(event.waitFor(0ms));
}

TEST(Event, ManualStaysSetUntilReset) {
  Event event(Event::Reset::Manual);
  event.set();
  EXPECT_TRUE(event.waitFor(0ms));
  EXPECT_TRUE(event.waitFor(0ms));
  event.reset();
  EXPECT_FALSE(event.waitFor(0ms));
}

TEST(Event, SetBeforeWaitIsNotLost) {
  // A set that lands before the waiter arrives must still be seen.
  for (int round = 0; round < 200; ++round) {
    Event event(Event::Reset::Automatic);
    std::thread setter([&] { event.set(); });
    setter.join();
    EXPECT_TRUE(event.waitFor(1s)) << "round " << round;
  }
}

TEST(Event, EverySetWakesAWaiterAcrossThreads) {
  Event event(Event::Reset::Automatic);
  // The ack holds back the next set until the waiter has taken the last one. Without it, two sets
  // could fall before one wait and the counts would not match.
  Event ack(Event::Reset::Automatic);
  std::atomic<int> woken{0};
  std::thread waiter([&] {
    for (int i = 0; i < 500; ++i) {
      ASSERT_TRUE(event.waitFor(5s));
      ++woken;
      ack.set();
    }
  });
  for (int i = 0; i < 500; ++i) {
    event.set();
    ASSERT_TRUE(ack.waitFor(5s));
  }
  waiter.join();
  EXPECT_EQ(woken.load(), 500);
}

TEST(Event, ManualWakesAllWaiters) {
  Event event(Event::Reset::Manual);
  std::atomic<int> woken{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < 4; ++i)
    waiters.emplace_back([&] {
      if (event.waitFor(5s)) ++woken;
    });
  // Some threads may not be waiting yet. The manual event stays set, so late ones pass too.
  event.set();
  for (auto& t : waiters) t.join();
  EXPECT_EQ(woken.load(), 4);
}

TEST(Event, WaitHonoursItsTimeout) {
  Event event(Event::Reset::Automatic);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(event.waitFor(30ms));
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited, 30ms);
  EXPECT_LT(waited, 2s);
}

TEST(Event, TimeoutOnManualClockPassesClockTimeNotRealTime) {
  ManualClock clock;
  Event event(Event::Reset::Automatic);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(event.waitFor(60s, clock));
  EXPECT_EQ(clock.elapsed(), 60s);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}

TEST(TimedLock, GivesUpAfterTimeoutOnManualClock) {
  ManualClock clock;
  std::timed_mutex mutex;
  Event locked(Event::Reset::Manual);
  Event release(Event::Reset::Manual);
  std::thread holder([&] {
    std::lock_guard hold(mutex);
    locked.set();
    release.wait();
  });
  // Without this wait the main thread could take the mutex before the holder does.
  locked.wait();
  EXPECT_FALSE(orva::platform::tryLockFor(mutex, 3000ms, clock));
  EXPECT_GE(clock.elapsed(), 3000ms);
  // Must come before the join, because the holder keeps the mutex until release is set.
  release.set();
  holder.join();
  EXPECT_TRUE(orva::platform::tryLockFor(mutex, 3000ms, clock));
  // A successful try leaves this thread owning the mutex, and a mutex must not be destroyed while
  // locked.
  mutex.unlock();
}

TEST(TimedLock, SystemClockWaitsForRelease) {
  std::timed_mutex mutex;
  Event locked(Event::Reset::Manual);
  std::thread holder([&] {
    std::lock_guard hold(mutex);
    locked.set();
    std::this_thread::sleep_for(20ms);
  });
  locked.wait();
  EXPECT_TRUE(orva::platform::tryLockFor(mutex, 5s));
  mutex.unlock();
  holder.join();
}
