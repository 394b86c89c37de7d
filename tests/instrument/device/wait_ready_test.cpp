/*
 * Runs the wait for a busy meter against a simulated one and checks two things: how many polls
 * went out and how far the clock moved. A test opens a device, makes the meter busy for some
 * polls, for some time or forever, then calls the wait. Polls are counted from the command log,
 * which the helper that starts work also clears, so work has to start before the wait. The last
 * two tests check the half-millisecond delay by itself.
 */
#include "instrument/device/wait_ready.h"

#include <gtest/gtest.h>

#include <chrono>

#include "instrument/device/command_transact.h"
#include "tests/instrument/device/sim_device.h"

namespace orva {
namespace {

using namespace std::chrono_literals;
using testing::SimDevices;

class WaitReady : public SimDevices {
 protected:
  // Starts work on the meter (a fast dark calibration).
  void startWork(DeviceContext& device) {
    // A failed ASSERT_TRUE returns from this helper alone, which needs a void return type; the
    // calling test carries on.
    ASSERT_TRUE(CmdSend(device, kCmdDarkCalibrateFast, {1}));
    // Drops the start command from the log, so that a later count covers the wait alone.
    meter->clearCommands();
  }
  std::size_t polls() const { return meter->commandCount(0x1003); }
};

TEST_F(WaitReady, PollsUntilTheMeterIsNoLongerBusyWithADelayAfterEveryPoll) {
  SimMeterConfig config;
  config.busyPolls = 3;
  auto device = open(config);
  startWork(*device);
  const auto before = clock.elapsed();
  EXPECT_TRUE(DevWaitReady(*device, kReadyTimeoutWork));
  EXPECT_EQ(polls(), 4u);
  // Three busy answers and one ready answer make four polls. The delay follows the ready one too,
  // so 4 x 0.5 ms = 2 ms pass.
  EXPECT_EQ(clock.elapsed() - before, 4 * 500us);
}

TEST_F(WaitReady, AnIdleMeterIsPolledOnce) {
  auto device = open();
  EXPECT_TRUE(DevWaitReady(*device, kReadyTimeoutWork));
  EXPECT_EQ(polls(), 1u);
}

TEST_F(WaitReady, TheBudgetOf100000PollsLastsFiftySecondsOfMeterTime) {
  auto device = open();
  meter->setBusyForever(true);
  const auto before = clock.elapsed();
  EXPECT_FALSE(DevWaitReady(*device, kReadyTimeoutWork));
  EXPECT_EQ(polls(), 100000u);
  EXPECT_GE(clock.elapsed() - before, 50s);
}

struct ReadyPeriodCase {
  std::uint16_t typeCode;
  std::uint32_t timeout;
  std::uint32_t period;  // asked of DevWaitReadyEvery
  std::size_t polls;
  std::chrono::microseconds spacing;
};

class WaitReadyPeriods : public WaitReady, public ::testing::WithParamInterface<ReadyPeriodCase> {};

// The time-out is counted in steps of 0.5 ms. Types 176, 177 and 191 use 30 steps per poll
// whatever is asked: 300 / 30 gives 10 polls, 15 ms apart. Types 175 and 192 keep the period asked
// for, so 300 / 1 gives 300 polls.
TEST_P(WaitReadyPeriods, SlowMetersArePolledEvery30Steps) {
  const ReadyPeriodCase& c = GetParam();
  SimMeterConfig config;
  config.typeCode = c.typeCode;
  auto device = open(config);
  meter->setBusyForever(true);
  const auto before = clock.elapsed();
  EXPECT_FALSE(DevWaitReadyEvery(*device, c.timeout, c.period));
  EXPECT_EQ(polls(), c.polls);
  EXPECT_EQ(clock.elapsed() - before, c.polls * c.spacing);
}

INSTANTIATE_TEST_SUITE_P(
    TypeCodes, WaitReadyPeriods,
    ::testing::Values(ReadyPeriodCase{177, 30000, 1, 1000, 15ms}, ReadyPeriodCase{176, 300, 1, 10, 15ms},
                      ReadyPeriodCase{191, 300, 7, 10, 15ms}, ReadyPeriodCase{175, 300, 1, 300, 500us},
                      ReadyPeriodCase{192, 300, 1, 300, 500us}, ReadyPeriodCase{162, 300, 4, 75, 2ms},
                      // a time-out below one period still polls once and ends
                      ReadyPeriodCase{177, 10, 1, 1, 15ms}, ReadyPeriodCase{162, 3, 4, 1, 2ms},
                      // a period of 0 is taken as 1
                      ReadyPeriodCase{162, 20, 0, 20, 500us}),
    [](const auto& info) {
      return "Type" + std::to_string(info.param.typeCode) + "Timeout" + std::to_string(info.param.timeout) +
             "Period" + std::to_string(info.param.period);
    });

TEST_F(WaitReady, ReadyOnTheLastPollOfTheBudgetCountsAsReady) {
  SimMeterConfig config;
  // Nine busy answers leave the tenth poll, the last one allowed, to report ready.
  config.busyPolls = 9;
  auto device = open(config);
  startWork(*device);
  EXPECT_TRUE(DevWaitReadyEvery(*device, 10, 1));
  EXPECT_EQ(polls(), 10u);
}

TEST_F(WaitReady, ATimedBusyPeriodIsWaitedOutOnTheClock) {
  auto device = open();
  meter->setBusyTime(20ms);
  startWork(*device);
  EXPECT_TRUE(DevWaitReady(*device, kReadyTimeoutWork));
  EXPECT_EQ(polls(), 41u) << "40 polls of 0.5 ms while busy, then the ready one";
}

TEST_F(WaitReady, AFailedPollEndsTheWait) {
  auto device = open();
  meter->setBusyForever(true);
  SimCallFault fault;
  fault.op = BridgeOp::Read;
  // A poll takes two reads, so three polls use up six and the seventh read fails.
  fault.skip = 6;  // the fourth poll's answer
  bridge->addFault(fault);
  EXPECT_FALSE(DevWaitReady(*device, kReadyTimeoutWork));
  EXPECT_EQ(polls(), 4u);
  EXPECT_EQ(device->lastError, kErrorDataPhase);
}

TEST(SpinDelay, OnTheSystemClockWaitsAtLeastTheHalfMilliseconds) {
  const auto start = std::chrono::steady_clock::now();
  SpinDelay(4);
  // On a real clock a lower bound is all that can be checked, as the scheduler may add time.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 2ms);
}

TEST(SpinDelay, OnAnotherClockMovesThatClock) {
  platform::ManualClock clock;
  SpinDelay(30, clock);
  EXPECT_EQ(clock.elapsed(), 15ms);
  SpinDelay(0, clock);
  EXPECT_EQ(clock.elapsed(), 15ms);
}

}  // namespace
}  // namespace orva
