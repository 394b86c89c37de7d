#pragma once
// Waiting for a meter to finish the work a command started: the busy poll, spaced by a
// spin delay of half-millisecond steps.
#include <cstdint>

#include "instrument/device/device_context.h"
#include "platform/clock.h"

namespace orva {

// Poll budgets: after captures, dark calibration and the commands that start work; and
// between the steps of a file-store transfer.
inline constexpr std::uint32_t kReadyTimeoutWork = 100000;
inline constexpr std::uint32_t kReadyTimeoutTransfer = 30000;
// Meters whose type code has 0xB in bits 4 to 7 are polled at this period.
inline constexpr std::uint32_t kSlowPollPeriod = 30;

// Waits n half-milliseconds. On the system clock it spins on the counter rather than sleep,
// so that the step can be that short; any other clock is simply slept on.
void SpinDelay(std::uint32_t n, platform::Clock& clock = platform::systemClock());

// Polls until the meter is no longer busy, at most timeout / period polls, each followed by a
// spin delay of period. False when a poll fails, the budget runs out while still busy, or the
// open that waits is abandoned.
bool DevWaitReady(DeviceContext& device, std::uint32_t timeout);
bool DevWaitReadyEvery(DeviceContext& device, std::uint32_t timeout, std::uint32_t period);

}  // namespace orva
