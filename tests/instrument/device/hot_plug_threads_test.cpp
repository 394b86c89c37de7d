// The hot-plug thread at work while other threads hold and measure meters: meters pulled out
// mid-call are closed only after the call returns, records are published whole, and the
// polling period is clamped. Run these under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "instrument/device/device_manager.h"
#include "instrument/device/device_settings.h"
#include "instrument/sim/sim_model_profiles.h"
#include "tests/instrument/device/sim_manager.h"

namespace orva {
namespace {

using namespace std::chrono_literals;
using testing::SimManager;

// Waits, in real time but briefly, for what another thread is about to do.
bool eventually(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(100us);
  }
  return true;
}

// Successful bridge calls of one kind, on one meter or on any.
std::size_t callsOf(const SimBridge& bridge, BridgeOp op, const std::string& usbSerial = {}) {
  std::size_t count = 0;
  for (const auto& call : bridge.calls())
    if (call.op == op && call.status == kBridgeOk && (usbSerial.empty() || call.usbSerial == usbSerial))
      ++count;
  return count;
}

class HotPlugThread : public SimManager {
 protected:
  void startThread(std::uint32_t periodMs) { ASSERT_TRUE(DevMgrStart(bridge, 1, periodMs, clock)); }
};

struct PeriodCase {
  std::uint32_t asked;
  std::chrono::milliseconds polled;
};

class HotPlugPeriods : public HotPlugThread, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(HotPlugPeriods, PassesFollowEachOtherByTheClampedPeriod) {
  startThread(GetParam().asked);
  ASSERT_TRUE(eventually([&] { return callsOf(*bridge, BridgeOp::DeviceCount) >= 4; }));
  DevMgrStop();
  // Nothing else moves the clock: every step of it is one sleep between passes.
  const auto passes = static_cast<long long>(callsOf(*bridge, BridgeOp::DeviceCount));
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(clock.elapsed());
  EXPECT_EQ(elapsed % GetParam().polled, 0ms);
  const long long sleeps = elapsed / GetParam().polled;
  EXPECT_TRUE(sleeps == passes || sleeps == passes - 1) << sleeps << " sleeps, " << passes << " passes";
}

INSTANTIATE_TEST_SUITE_P(Periods, HotPlugPeriods,
                         ::testing::Values(PeriodCase{100, 300ms}, PeriodCase{700, 700ms},
                                           PeriodCase{5000, 2000ms}),
                         [](const ::testing::TestParamInfo<PeriodCase>& info) {
                           return "Asked" + std::to_string(info.param.asked) + "Ms";
                         });

TEST_F(HotPlugThread, AMeterPulledOutDuringACallIsClosedOnlyAfterTheCallReturns) {
  const int slot = plugAndSlot("A");
  ASSERT_EQ(slot, 0);
  startThread(300);
  std::optional<DeviceHold> call(DevMgrHoldSlot(slot));
  ASSERT_TRUE(*call);
  const std::string usbSerial(DeviceTextView((*call)->usbSerial));
  const auto pulledAt = clock.elapsed();
  ASSERT_TRUE(bridge->unplug(usbSerial));

  // The thread has found the meter gone and waits for the call: its looks move the clock.
  ASSERT_TRUE(eventually([&] { return clock.elapsed() - pulledAt > 5s; }));
  EXPECT_NE(DevMgrFind(usbSerial), nullptr);
  EXPECT_EQ(callsOf(*bridge, BridgeOp::Close, usbSerial), 0u);
  float x = 0, y = 0, z = 0, s = 0;
  EXPECT_FALSE(DevGetUserGains(**call, x, y, z, s)) << "the meter is gone, the record is whole";

  call.reset();
  ASSERT_TRUE(eventually([&] { return DevMgrFind(usbSerial) == nullptr; }));
  EXPECT_EQ(DevMgrDeviceAtSlot(slot), nullptr);
  EXPECT_TRUE(DevMgrTakeChangedFlag());
}

TEST_F(HotPlugThread, StopWaitsForACallThatHoldsAMeter) {
  const int slot = plugAndSlot("A");
  startThread(300);
  std::optional<DeviceHold> call(DevMgrHoldSlot(slot));
  const std::shared_ptr<DeviceContext> device = DevMgrDeviceAtSlot(slot);
  std::atomic<bool> stopped{false};
  std::thread stopper([&] {
    DevMgrStop();
    stopped = true;
  });
  const auto before = clock.elapsed();
  ASSERT_TRUE(eventually([&] { return clock.elapsed() - before > 2s; }));
  EXPECT_FALSE(stopped);
  call.reset();
  stopper.join();
  EXPECT_EQ(device->busyWord, 0);
  EXPECT_EQ(callsOf(*bridge, BridgeOp::Close), 1u);
}

TEST_F(HotPlugThread, AThreadThatHoldsAMeterIsRefusedTheStopInsteadOfWaitingForItself) {
  const int slot = plugAndSlot("A");
  startThread(300);
  std::optional<DeviceHold> call(DevMgrHoldSlot(slot));
  // Pulled out while held: the hot-plug thread waits for the hold to end.
  bridge->unplug("USB-A");
  const auto before = clock.elapsed();
  ASSERT_TRUE(eventually([&] { return clock.elapsed() - before > 2s; }));
  EXPECT_FALSE(DevMgrStop());
  EXPECT_NE(DevMgrFind("USB-A"), nullptr) << "the refused stop changed nothing";

  call.reset();
  ASSERT_TRUE(eventually([&] { return DevMgrFind("USB-A") == nullptr; }));
  EXPECT_TRUE(DevMgrStop());
  EXPECT_EQ(DevMgrCurrent(), nullptr);
}

TEST_F(HotPlugThread, AStopWhileTheThreadWaitsForAHeldMeterEndsOnceTheHoldEnds) {
  const int slot = plugAndSlot("A");
  startThread(300);
  std::optional<DeviceHold> call(DevMgrHoldSlot(slot));
  bridge->unplug("USB-A");
  const auto before = clock.elapsed();
  ASSERT_TRUE(eventually([&] { return clock.elapsed() - before > 2s; }));
  std::atomic<bool> stopped{false};
  std::thread stopper([&] {
    EXPECT_TRUE(DevMgrStop());
    stopped = true;
  });
  // The hot-plug thread gives the held meter up to the stop, which waits for the hold.
  ASSERT_TRUE(eventually([&] { return clock.elapsed() - before > 4s; }));
  EXPECT_FALSE(stopped);
  call.reset();
  stopper.join();
  EXPECT_TRUE(stopped);
}

// The stop gives up an open under way: a meter that never answers its probes, or one that stays
// busy after its set-up command, holds the stop for less than a second of meter time. Every
// wait of this clock lasts 20 ms of real time, so that the stop comes while the open runs.
TEST(HotPlugStop, AnOpenUnderWayHoldsTheStopLessThanASecond) {
  struct Case {
    const char* name;
    const char* model;
    bool silent;
    std::uint16_t waitedAfter;  // the opcode the open has sent when the stop comes
  };
  for (const Case& c :
       {Case{"silent", "PY310A", true, 0x0101}, Case{"busy after set-up", "TZ970G", false, 0x1008}}) {
    SCOPED_TRACE(c.name);
    platform::ManualClock clock(std::chrono::milliseconds(20));
    auto bridge = std::make_shared<SimBridge>(clock);
    SimMeterConfig config = SimModelMeterConfig(*SimFindModelProfile(c.model), 1);
    const std::shared_ptr<SimMeter> meter = bridge->plug(config);
    if (c.silent)
      bridge->addFault({BridgeOp::Read, SimCallFaultKind::TimeOut, config.usbSerial, 0, kSimEveryTime});
    meter->setBusyForever(!c.silent);
    ASSERT_TRUE(DevMgrStart(bridge, 1, 300, clock));
    ASSERT_TRUE(eventually([&] { return meter->commandCount(c.waitedAfter) > 0; }));
    const auto before = clock.elapsed();
    EXPECT_TRUE(DevMgrStop());
    const auto took = clock.elapsed() - before;
    EXPECT_LT(took, 1s);
    std::printf("stop with a %s meter opening: %.2f s of meter time\n", c.name,
                std::chrono::duration<double>(took).count());
    EXPECT_TRUE(DevMgrSnapshot().empty());
  }
}

TEST_F(HotPlugThread, MetersComeAndGoWhileThreadsMeasureThem) {
  constexpr int kMeters = 4;
  std::vector<std::shared_ptr<SimMeter>> meters;
  for (int i = 0; i < kMeters; ++i) meters.push_back(plug("M" + std::to_string(i)));
  startThread(300);

  std::atomic<bool> done{false};
  std::atomic<int> heldCalls{0};
  std::atomic<int> violations{0};
  const auto measure = [&](const std::string& name) {
    while (!done) {
      const int slot = DevMgrSlotOfSerial(name);
      if (slot < 0) {
        std::this_thread::yield();
        continue;
      }
      const DeviceHold held = DevMgrHoldSlot(slot);
      if (!held) continue;
      ++heldCalls;
      // Listed while held, and published only once complete.
      const std::string usbSerial(DeviceTextView(held->usbSerial));
      if (DevMgrFind(usbSerial).get() != &*held) ++violations;
      if (!held->latestResult || !held->measureEngine || DeviceTextView(held->modelName.get()).empty())
        ++violations;
      float x = 0, y = 0, z = 0, s = 0;
      DevGetUserGains(*held, x, y, z, s);
      DevSetCaptureFlag(slot, heldCalls & 1);
      if (held->busyWord == 0) ++violations;
    }
  };
  std::vector<std::thread> workers;
  for (int i = 0; i < kMeters; ++i) workers.emplace_back(measure, "M" + std::to_string(i));

  for (int round = 0; round < 40; ++round) {
    const auto& meter = meters[round % kMeters];
    bridge->unplug(meter->usbSerial());
    ASSERT_TRUE(eventually([&] { return DevMgrFind(meter->usbSerial()) == nullptr; }));
    bridge->plug(meter);
    ASSERT_TRUE(eventually([&] { return DevMgrFind(meter->usbSerial()) != nullptr; }));
  }
  done = true;
  for (auto& worker : workers) worker.join();
  DevMgrStop();

  EXPECT_EQ(violations, 0);
  EXPECT_GT(heldCalls, 0);
  EXPECT_EQ(bridge->succeededCalls(BridgeOp::Open), bridge->succeededCalls(BridgeOp::Close))
      << "every meter opened was closed";
}

}  // namespace
}  // namespace orva
