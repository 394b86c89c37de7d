#pragma once
// Time as the program sees it. Every long wait goes through a Clock so that tests can run
// hours of polls, periods and time-outs in milliseconds with a ManualClock.
#include <atomic>
#include <chrono>

namespace orva::platform {

using Duration = std::chrono::nanoseconds;
using TimePoint = std::chrono::steady_clock::time_point;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimePoint now() const = 0;
  virtual void sleepFor(Duration d) = 0;
  // How long to really block for a wait of d that an event may end early. The system clock
  // blocks the whole time; a manual clock jumps ahead by d and blocks only a short slice.
  virtual Duration beginWait(Duration d) = 0;

  // Counter ticks and their rate, for stopwatches (the platform's performance counter).
  long long counterTicks() const;
  static constexpr long long kCounterFrequency = 1'000'000'000;
};

class SystemClock final : public Clock {
 public:
  TimePoint now() const override;
  void sleepFor(Duration d) override;
  Duration beginWait(Duration d) override { return d; }
};

// The process's real clock. Stateless, so sharing it is safe.
Clock& systemClock();

// Test time: stands still until a sleep or wait moves it, or advance() is called.
// Safe to share between threads; every thread's sleeps move the one shared time.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(Duration realSlice = std::chrono::microseconds(200)) : realSlice_(realSlice) {}
  TimePoint now() const override;
  void sleepFor(Duration d) override;
  Duration beginWait(Duration d) override;
  void advance(Duration d);
  // Total of all sleeps and waits so far.
  Duration elapsed() const { return Duration(ticks_.load()); }

 private:
  std::atomic<long long> ticks_{0};
  Duration realSlice_;
};

}  // namespace orva::platform
