/*
 * Polls a meter until its answer stops reporting busy, pausing after each poll. Both public waits
 * run one loop, which draws down a budget of polls and does not measure elapsed time, so time
 * spent in the transfers themselves comes on top of the time-out. The pauses go through the
 * device's own clock.
 */
#include "instrument/device/wait_ready.h"

#include <array>
#include <chrono>
#include <ratio>

#include "instrument/device/command_routines.h"
#include "instrument/device/command_table.h"
#include "instrument/usb/byte_order.h"

namespace orva {
namespace {

constexpr auto kSpinStep = std::chrono::microseconds(500);
// Turns of the empty countdown between looks at the counter.
constexpr int kSpinTurns = 2000;

bool slowPolled(const DeviceContext& device) { return (DeviceTypeCode(device) & 0x00F0) == 0x00B0; }

bool waitReady(DeviceContext& device, std::uint32_t timeout, std::uint32_t period) {
  // The slow period replaces the caller's before the division: a time-out of 30000 gives these
  // meters 1000 polls, not 30000.
  if (slowPolled(device)) period = kSlowPollPeriod;
  if (period == 0) period = 1;
  std::uint32_t budget = timeout / period;
  while (true) {
    if (device.abandon && device.abandon->load()) return false;
    std::array<std::uint8_t, 12> answer{};
    if (!CmdReadBlock(device, kCmdBusyPoll, answer)) return false;
    // The pause comes before the answer is judged, so even a ready answer is followed by one
    // period of delay.
    SpinDelay(period, device.clock);
    if (LoadLe32(answer, 4) != 1) return true;
    // The poll is sent at least once, also when the time-out is below one period.
    if (budget <= 1) return false;
    --budget;
  }
}

}  // namespace

void SpinDelay(std::uint32_t n, platform::Clock& clock) {
  const platform::Duration wait = n * kSpinStep;
  if (&clock != &platform::systemClock()) {
    clock.sleepFor(wait);
    return;
  }
  using CounterTicks = std::chrono::duration<long long, std::ratio<1, platform::Clock::kCounterFrequency>>;
  const long long end = clock.counterTicks() + std::chrono::duration_cast<CounterTicks>(wait).count();
  while (clock.counterTicks() < end) {
    volatile int turns = kSpinTurns;
    while (turns > 0) turns = turns - 1;
  }
}

bool DevWaitReady(DeviceContext& device, std::uint32_t timeout) { return waitReady(device, timeout, 1); }

bool DevWaitReadyEvery(DeviceContext& device, std::uint32_t timeout, std::uint32_t period) {
  return waitReady(device, timeout, period);
}

}  // namespace orva
