// Sixteen simulated meters in one periodic engine on the real clock, with the hot-plug thread
// polling beside it, collected the way the logging page does: its timer polls every 100 ms and
// takes a finished cycle's results under the worker's lock; every few seconds the run is stopped
// and started again, the ring drained each time, as the page's Stop and Start do. In the end every
// result slot is back in the ring once. The run lasts
// ORVA_SIXTEEN_METER_SECONDS seconds: 2 unless set (the thread checker's run sets 30).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/periodic/chk_tank_q.h"
#include "instrument/device/device_manager.h"
#include "instrument/sim/sim_bridge.h"
#include "instrument/sim/sim_light_source.h"
#include "instrument/sim/sim_model_profiles.h"
#include "instrument/sim/sim_sensor_model.h"

namespace orva {
namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

constexpr auto kPagePoll = 100ms;
constexpr auto kLongestSegment = 5s;
// However slow the build, each part of the run waits this long for its first cycle.
constexpr auto kFirstCycleWait = 60s;

Steady::duration RunLength() {
  const char* text = std::getenv("ORVA_SIXTEEN_METER_SECONDS");
  const int seconds = text ? std::atoi(text) : 0;
  return std::chrono::seconds(seconds > 0 ? seconds : 2);
}

std::string UsbSerial(int meter) { return "USB-" + std::to_string(meter); }

class SixteenMeterRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(DevMgrStart(bridge, 1, 300));
    for (int k = 0; k < kChkTankQMeters; ++k) {
      SimMeterConfig config = SimModelMeterConfig(*SimFindModelProfile("PY310A"), k + 1);
      config.usbSerial = UsbSerial(k);
      config.serialNumber = "M" + std::to_string(k);
      // A warmer lamp for each meter before it, so a cycle's results show which meter they are from.
      bridge->plug(config)->withOptics([&](SimOptics& optics) {
        optics.setSensor(SimModelSensorConfig(config));
        optics.setLight(SimPlanckianLamp(2400.0 + 200.0 * k, 5));
      });
    }
    const auto deadline = Steady::now() + 30s;
    for (int k = 0; k < kChkTankQMeters; ++k) {
      while (!DevMgrFind(UsbSerial(k)) && Steady::now() < deadline) std::this_thread::sleep_for(10ms);
      meters.push_back(DevMgrFind(UsbSerial(k)));
      ASSERT_NE(meters.back(), nullptr) << "the hot-plug thread never found meter " << k;
    }
    engine = ChkTankQCreate();
  }
  void TearDown() override {
    if (engine) ChkTankQQuit(*engine);
    DevMgrStop();
  }

  void DrainRing() {
    TFFRing& ring = engine->worker.ring;
    while (TChkTankQSlot* slot = ring.GetFull()) ring.PutEmpty(slot);
  }
  // Every slot of a run of all meters is in the ring's empty queue, once.
  void ExpectEverySlotEmptyOnce() {
    std::set<TChkTankQSlot*> seen;
    int count = 0;
    while (TChkTankQSlot* slot = engine->worker.ring.GetEmpty()) seen.insert(slot), ++count;
    EXPECT_EQ(count, 2 * kChkTankQMeters);
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(count));
  }

  std::shared_ptr<SimBridge> bridge = std::make_shared<SimBridge>();
  std::vector<std::shared_ptr<DeviceContext>> meters;
  std::unique_ptr<TChkTankQ> engine;
};

TEST_F(SixteenMeterRun, EveryCycleThePageTakesHoldsEveryMeterInOrderThroughStopsAndRestarts) {
  engine->continuous = false;
  engine->unlimited = false;
  engine->intervalMs = 200;
  engine->repeatCount = 1'000'000;
  engine->oneCyclePerTick = true;
  engine->worker.autoExposure = true;
  const auto end = Steady::now() + RunLength();
  const auto segment = std::min<Steady::duration>(RunLength(), kLongestSegment);
  bool first = true;
  for (int part = 1; Steady::now() < end; ++part) {
    SCOPED_TRACE(::testing::Message() << "part " << part);
    DrainRing();
    ASSERT_TRUE(ChkTankQStart(*engine, meters, first));
    first = false;
    const auto started = Steady::now();
    int cycles = 0;
    while (Steady::now() < started + (cycles == 0 ? kFirstCycleWait : segment)) {
      std::vector<std::uint32_t> ccts;
      const CollectOutcome outcome = ChkTankQCollect(engine->worker, kChkTankQMeters,
                                                     [&](TChkTankQSlot& slot) { ccts.push_back(slot.result->cct); });
      ASSERT_NE(outcome, CollectOutcome::ConnectionError);
      // Right after a start the page may find the stopped run's cycle already drained.
      if (outcome == CollectOutcome::Collected && !ccts.empty()) {
        ++cycles;
        ASSERT_EQ(ccts.size(), static_cast<std::size_t>(kChkTankQMeters)) << "cycle " << cycles;
        for (int k = 1; k < kChkTankQMeters; ++k) {
          ASSERT_GT(ccts[k], ccts[k - 1]) << "cycle " << cycles << ", meter " << k;
        }
        if (Steady::now() >= started + segment) break;
      }
      std::this_thread::sleep_for(kPagePoll);
    }
    EXPECT_GT(cycles, 0);
    EXPECT_TRUE(ChkTankQStop(*engine));
    DrainRing();
  }
  // A stop that gave up waiting on a slow cycle leaves the worker to end it.
  engine->worker.stopRequest = true;
  engine->worker.ring.Wake();
  const auto deadline = Steady::now() + kFirstCycleWait;
  while (engine->worker.busy && Steady::now() < deadline) std::this_thread::sleep_for(10ms);
  ASSERT_FALSE(engine->worker.busy);
  DrainRing();
  ExpectEverySlotEmptyOnce();
}

}  // namespace
}  // namespace orva
