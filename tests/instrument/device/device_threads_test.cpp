// Meters driven from several threads: one meter's commands from two threads, two meters in
// parallel, and a meter pulled out while a thread talks to it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "instrument/device/command_transact.h"
#include "instrument/device/sampled_captures.h"
#include "instrument/device/wait_ready.h"
#include "tests/instrument/device/sim_device.h"

namespace orva {
namespace {

using testing::SimDevices;

// Runs library calls on simulated meters from two threads at once, or unplugs a meter while a
// worker waits on it. Workers report through atomics, and the checks run after the threads are
// joined.
class DeviceThreads : public SimDevices {};

TEST_F(DeviceThreads, TheTransactionLockKeepsTwoThreadsCommandsApart) {
  auto device = open();
  // The baseline leaves out transactions made while opening the device.
  const std::uint64_t before = device->transactionCount;
  constexpr int kEach = 400;
  std::atomic<int> failures{0};
  const auto work = [&](bool probe) {
    for (int i = 0; i < kEach; ++i) {
      const bool ok = probe ? DevProbe(*device) : DevWaitReady(*device, 10);
      if (!ok) ++failures;
    }
  };
  std::thread a(work, true);
  std::thread b(work, false);
  a.join();
  b.join();
  EXPECT_EQ(failures, 0);
  // With the meter ready, a probe and a wait cost one transaction each: 2 * 400 = 800. A lost
  // count or an extra poll would change the difference.
  EXPECT_EQ(device->transactionCount - before, 2u * kEach);
  for (const auto& command : meter->commands()) EXPECT_EQ(command.statusWord, 0x8000);
}

TEST_F(DeviceThreads, TwoMetersCaptureInParallel) {
  auto first = open();
  // open() points the fixture's meter at the newest one, so the first is saved before the second
  // call.
  auto firstMeter = meter;
  auto second = open();
  std::atomic<int> failures{0};
  const auto capture = [&](DeviceContext& device) {
    // Each thread has its own buffer; index 2999 is the last of the 3000 samples requested.
    std::vector<std::uint16_t> samples(3000, 0);
    for (int i = 0; i < 30; ++i)
      if (!DevFlickerCapture(device, 1, 5000, 3000, samples) ||
          samples[2999] != SimSteadyLight::kFlickerLevel)
        ++failures;
  };
  std::thread a(capture, std::ref(*first));
  std::thread b(capture, std::ref(*second));
  a.join();
  b.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(firstMeter->commandCount(0x6001), 30u);
  EXPECT_EQ(meter->commandCount(0x6001), 30u);
}

TEST_F(DeviceThreads, AMeterPulledDuringItsTransfersFailsThemAndNeverReportsSuccess) {
  auto device = open();
  // A meter that stays busy keeps the wait from succeeding before the unplug.
  meter->setBusyForever(true);
  std::atomic<bool> waiting{false};
  // Starts as true, so the false checked below must come from the worker.
  std::atomic<bool> result{true};
  std::thread worker([&] {
    waiting = true;
    result = DevWaitReady(*device, kReadyTimeoutWork);
  });
  while (!waiting || meter->commandCount(0x1003) < 20) std::this_thread::yield();
  // At least 20 polls have been counted by now, so the meter disappears while the worker is
  // polling.
  bridge->unplug(meter->usbSerial());
  worker.join();
  EXPECT_FALSE(result);
  const std::uint32_t error = device->lastError;
  // The error depends on which phase of a transfer the unplug interrupts, so any of the three is
  // accepted.
  EXPECT_TRUE(error == kErrorFrameWrite || error == kErrorDataPhase || error == kErrorStatusRead)
      << std::hex << error;
  // A loose bound that catches a wait which goes on polling after the meter is gone.
  EXPECT_LT(meter->commandCount(0x1003), 100000u);
}

}  // namespace
}  // namespace orva
