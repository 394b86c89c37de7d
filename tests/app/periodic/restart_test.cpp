// A page that stops its run and starts the next over another list of meters, again and again,
// collecting as the pages do from right after each start: every cycle it takes holds each meter
// of the current run once, each result filed under the meter it measured, and nothing of a
// stopped run, a failed cycle of one included.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "app/periodic/chk_tank_q.h"
#include "platform/clock.h"

namespace orva {
namespace {

using namespace std::chrono_literals;

// Each measurement takes a little real time, so that stops and starts fall inside cycles; its
// result names the device slot it measured. A meter set to fail fails once.
struct SlowMeters {
  std::atomic<int> failOnce{-1};

  MeasureStep step() {
    return [this](int slot, ColourResult& result, bool, std::uint32_t, std::int32_t, bool) {
      std::this_thread::sleep_for(50us);
      int failing = slot;
      if (failOnce.compare_exchange_strong(failing, -1)) return false;
      result.cct = static_cast<std::uint32_t>(1000 + slot);
      return true;
    };
  }
};

struct ModeCase {
  const char* name;
  bool continuous;
};

class RestartWithOtherMeters : public ::testing::TestWithParam<ModeCase> {
 protected:
  void SetUp() override {
    engine = ChkTankQCreate(clock, nullptr, meters.step());
    engine->continuous = GetParam().continuous;
    engine->unlimited = GetParam().continuous;
    engine->intervalMs = 100;
    engine->repeatCount = 1'000'000;
    engine->oneCyclePerTick = !GetParam().continuous;
  }
  void TearDown() override { ChkTankQQuit(*engine); }

  // The page's collection until it takes a cycle of the run, or meets the failed one (NotReady
  // when neither comes within a minute of real time).
  CollectOutcome collectCycle(const std::vector<int>& run) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < deadline) {
      std::vector<int> slots;
      const CollectOutcome outcome =
          ChkTankQCollect(engine->worker, kChkTankQSlots, [&](TChkTankQSlot& slot) {
            EXPECT_EQ(slot.result->cct, static_cast<std::uint32_t>(1000 + slot.deviceSlot))
                << "a result filed under another meter";
            slots.push_back(slot.deviceSlot);
          });
      if (outcome == CollectOutcome::ConnectionError) return outcome;
      if (outcome == CollectOutcome::Collected) {
        EXPECT_EQ(slots, run) << "a cycle of another run, or short";
        return outcome;
      }
      std::this_thread::yield();
    }
    return CollectOutcome::NotReady;
  }

  // Slices of real time long enough for a cycle of 16 threads under the thread checker to end
  // within a stop's 10 s.
  platform::ManualClock clock{1ms};
  SlowMeters meters;
  std::unique_ptr<TChkTankQ> engine;
};

TEST_P(RestartWithOtherMeters, EveryCycleTakenIsTheCurrentRunsWithEachResultAtItsMeter) {
  std::mt19937 random(11);
  std::vector<int> fifteen(15), sixteen(16);
  for (int k = 0; k < 15; ++k) fifteen[k] = k;
  for (int k = 0; k < 16; ++k) sixteen[k] = 15 - k;
  bool first = true;
  for (int restart = 0; restart < 60; ++restart) {
    SCOPED_TRACE(::testing::Message() << "restart " << restart);
    // 15 meters and 16, and now and then another set of meters in another order.
    std::vector<int> run = restart % 2 == 0 ? fifteen : sixteen;
    if (restart % 7 == 3) {
      std::shuffle(run.begin(), run.end(), random);
      run.resize(1 + random() % run.size());
    }
    ASSERT_TRUE(ChkTankQStartSlots(*engine, run, first));
    first = false;
    const int cycles = 1 + static_cast<int>(random() % 2);
    for (int k = 0; k < cycles; ++k) ASSERT_EQ(collectCycle(run), CollectOutcome::Collected);
    // The stop falls within the next cycle as often as not.
    if (random() % 2 == 0) std::this_thread::sleep_for(std::chrono::microseconds(random() % 400));
    // The test clock runs ahead of real time while threads wait, so a stop may give up waiting
    // before a slow cycle ends: the next run must keep that cycle out all the same.
    ChkTankQStop(*engine);
  }
}

TEST_P(RestartWithOtherMeters, AFailedCycleEndsTheRunAndTheNextRunsFirstCycleIsItsOwn) {
  const std::vector<int> fifteen = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
  const std::vector<int> sixteen = {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
  bool first = true;
  for (int restart = 0; restart < 20; ++restart) {
    SCOPED_TRACE(::testing::Message() << "restart " << restart);
    const std::vector<int>& run = restart % 2 == 0 ? fifteen : sixteen;
    ASSERT_TRUE(ChkTankQStartSlots(*engine, run, first));
    first = false;
    ASSERT_EQ(collectCycle(run), CollectOutcome::Collected);
    // A meter of the run drops out of the next cycle: the page hears of it and stops, as the
    // pages do on a connection error, then starts again with the other list.
    meters.failOnce = run[static_cast<std::size_t>(restart) % run.size()];
    ASSERT_EQ(collectCycle(run), CollectOutcome::ConnectionError);
    ChkTankQStop(*engine);
  }
  ASSERT_TRUE(ChkTankQStartSlots(*engine, sixteen, false));
  EXPECT_EQ(collectCycle(sixteen), CollectOutcome::Collected);
}

INSTANTIATE_TEST_SUITE_P(Modes, RestartWithOtherMeters,
                         ::testing::Values(ModeCase{"Continuous", true}, ModeCase{"Timed", false}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace orva
