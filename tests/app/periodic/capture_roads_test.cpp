// The periodic engine's cycles on simulated meters, collected as the pages collect them: with the
// measurement view active, a meter whose protocol cannot sample flicker goes on being measured
// beside one that can; a meter whose stored matrix makes no light of its lamp ends the run with
// the connection error.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "app/periodic/chk_tank_q.h"
#include "tests/app/tasks/measure_fixture.h"

namespace orva {
namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

constexpr auto kCycleWait = 60s;

class PeriodicCaptureRoads : public MeasureTasks {
 protected:
  void TearDown() override {
    if (engine) ChkTankQQuit(*engine);
    MeasureTasks::TearDown();
  }

  // A continuous run of the slots, as the view starts one.
  void start(std::span<const int> slots) {
    engine = ChkTankQCreate(platform::systemClock(), &viewActive);
    engine->continuous = true;
    engine->unlimited = true;
    ASSERT_TRUE(ChkTankQStartSlots(*engine, slots, true));
  }
  // The page's collections until one finds a cycle; the percent flicker of each meter collected.
  CollectOutcome collectCycle(std::vector<float>& percentFlicker) {
    const auto deadline = Steady::now() + kCycleWait;
    while (Steady::now() < deadline) {
      const CollectOutcome outcome = ChkTankQCollect(
          engine->worker, kChkTankQSlots,
          [&](TChkTankQSlot& slot) { percentFlicker.push_back(slot.result->percentFlicker); });
      if (outcome != CollectOutcome::NotReady) return outcome;
      std::this_thread::sleep_for(10ms);
    }
    return CollectOutcome::NotReady;
  }

  std::atomic<bool> viewActive{true};
  std::unique_ptr<TChkTankQ> engine;
};

TEST_F(PeriodicCaptureRoads, AMeterWithoutFlickerCommandsGoesOnBeingMeasuredOnTheView) {
  const int slots[] = {plug("OLD", "WQ-840"), plug("NEW", "PY310A")};
  start(slots);
  for (int cycle = 0; cycle < 3; ++cycle) {
    SCOPED_TRACE(cycle);
    std::vector<float> percentFlicker;
    ASSERT_EQ(collectCycle(percentFlicker), CollectOutcome::Collected);
    ASSERT_EQ(percentFlicker.size(), 2u);
    EXPECT_EQ(percentFlicker[0], NotMeasured);
    EXPECT_NE(percentFlicker[1], NotMeasured);
  }
}

TEST_F(PeriodicCaptureRoads, AStoredMatrixThatMakesNoLightEndsTheRunWithTheConnectionError) {
  const int slots[] = {plug("ERASED", "PY310A", [](SimMeterConfig& config) {
    config.stored.activeMatrixSlot = 1;
    config.stored.matrixSlots[1] = {"ERASED", {0, 0, 0, 0, 0, 0, 0, 0, 0}};
  })};
  start(slots);
  std::vector<float> percentFlicker;
  EXPECT_EQ(collectCycle(percentFlicker), CollectOutcome::ConnectionError);
  EXPECT_TRUE(percentFlicker.empty());
}

}  // namespace
}  // namespace orva
