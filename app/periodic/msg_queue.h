#pragma once
// The command queue of one thread of a periodic engine: eight 16-bit commands, a read and a
// write counter wrapping at 65536, and the condition its thread waits on. Each thread owns its
// own queue, so a command wakes only the thread it is for.
#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "platform/clock.h"

namespace orva {

inline constexpr std::uint16_t kCommandRun = 1;
inline constexpr std::uint16_t kCommandStop = 2;
inline constexpr std::uint16_t kCommandQuit = 4;

class TMsgQ {
 public:
  // Both counters start at `counter` (0 for a new queue).
  explicit TMsgQ(std::uint16_t counter = 0) : read_(counter), write_(counter) {}
  TMsgQ(const TMsgQ&) = delete;
  TMsgQ& operator=(const TMsgQ&) = delete;

  // Appends a command unless eight are waiting; false when it was dropped. Wakes the waiter.
  bool Put(std::uint16_t command);
  // Takes the oldest command; false when none is waiting.
  bool Get(std::uint16_t& command);
  bool IsEmpty() const;
  bool IsFull() const;
  // Waits until a command is waiting, at most the time-out on the clock. True when one is.
  bool WaitFor(platform::Duration timeout, platform::Clock& clock);

 private:
  bool emptyLocked() const { return (read_ & 0xF) == (write_ & 0xF); }
  bool fullLocked() const { return (read_ & 0x7) == (write_ & 0x7) && (read_ & 0x8) != (write_ & 0x8); }

  mutable std::mutex mutex_;
  std::condition_variable waiting_;
  std::array<std::uint16_t, 8> slots_{};
  std::uint16_t read_;
  std::uint16_t write_;
};

}  // namespace orva
