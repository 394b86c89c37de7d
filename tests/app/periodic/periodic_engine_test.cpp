// The periodic measurement engine with meters answered instantly: its command queues and ring,
// the deadlines of a timed run, exact limited runs, stops, and a long stress of starts and stops
// after which every result slot is in exactly one place.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <set>
#include <thread>

#include "app/periodic/chk_tank_q.h"
#include "platform/clock.h"

namespace orva {
namespace {

using namespace std::chrono_literals;

// The refused command 99 must leave no trace: after 0 is taken and 8 added, exactly 1 to 8 come
// out.
TEST(CommandQueue, EightCommandsFitTheNinthIsDroppedAndOneTakenMakesRoom) {
  TMsgQ queue;
  EXPECT_TRUE(queue.IsEmpty());
  for (std::uint16_t k = 0; k < 8; ++k) EXPECT_TRUE(queue.Put(k)) << k;
  EXPECT_TRUE(queue.IsFull());
  EXPECT_FALSE(queue.Put(99));
  std::uint16_t command = 0;
  ASSERT_TRUE(queue.Get(command));
  EXPECT_EQ(command, 0);
  EXPECT_TRUE(queue.Put(8));
  for (std::uint16_t k = 1; k <= 8; ++k) {
    ASSERT_TRUE(queue.Get(command));
    EXPECT_EQ(command, k);
  }
  EXPECT_FALSE(queue.Get(command));
}

TEST(CommandQueue, CountersWrapAt65536WithoutBreakingTheFullAndEmptyTests) {
  // Starting at 65530, the sixth put of the first round takes a 16-bit counter from 65535 to 0, so
  // the queue is full with its counters on either side of the wrap.
  TMsgQ queue(65530);
  std::uint16_t next = 0;
  std::uint16_t expected = 0;
  for (int round = 0; round < 10; ++round) {
    for (int k = 0; k < 8; ++k) ASSERT_TRUE(queue.Put(next++)) << round;
    ASSERT_TRUE(queue.IsFull());
    ASSERT_FALSE(queue.Put(1));
    std::uint16_t command = 0;
    for (int k = 0; k < 8; ++k) {
      ASSERT_TRUE(queue.Get(command));
      ASSERT_EQ(command, expected++);
    }
    ASSERT_TRUE(queue.IsEmpty());
  }
}

// The slots are locals of the test, so the ring may only hold pointers to them. At Clear the
// second slot is still queued as empty; afterwards the ring no longer hands it out, though the
// slot itself lives on.
TEST(ResultRing, EachQueueIsFirstInFirstOutAndClearFreesNothing) {
  TFFRing ring;
  TChkTankQSlot a, b, c;
  ring.PutEmpty(&a);
  ring.PutEmpty(&b);
  ring.PutFull(&c);
  EXPECT_EQ(ring.GetEmpty(), &a);
  EXPECT_EQ(ring.GetFull(), &c);
  EXPECT_EQ(ring.GetFull(), nullptr);
  ring.Clear();
  EXPECT_EQ(ring.GetEmpty(), nullptr);
}

// With a 5000 ms interval the ticks fall at 1000 and 6000 ms. A true answer moves the schedule on
// to the next tick, while asking at 999 or 5999 ms uses nothing up.
TEST(TimedRun, TheFirstTickComes1000MsAfterTheStartThenEveryInterval) {
  TimedRunSchedule schedule;
  const platform::TimePoint start{};
  schedule.begin(start, 5000ms);
  EXPECT_FALSE(schedule.due(start + 999ms));
  EXPECT_TRUE(schedule.due(start + 1000ms));
  EXPECT_FALSE(schedule.due(start + 5999ms));
  EXPECT_TRUE(schedule.due(start + 6000ms));
  schedule.clear();
  EXPECT_FALSE(schedule.due(start + 60000ms));
}

// Meters answered at once; every measurement is counted and stamped with the clock.
struct InstantMeters {
  std::atomic<int> measured{0};
  std::atomic<long long> firstAt{-1};
  platform::ManualClock* clock = nullptr;

  // The returned step captures this object, so it must outlive the engine that calls it, and its
  // clock must be set before the first measurement.
  MeasureStep step() {
    return [this](int slot, ColourResult& result, bool, std::uint32_t, std::int32_t, bool) {
      // Only the first measurement finds -1 and stores its time. A failed exchange overwrites this
      // variable, so each call needs a fresh one.
      long long none = -1;
      firstAt.compare_exchange_strong(none, clock->elapsed().count());
      result.cct = static_cast<std::uint32_t>(slot + 1);
      ++measured;
      return true;
    };
  }
};

class PeriodicEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    meters.clock = &clock;
    engine = ChkTankQCreate(clock, nullptr, meters.step());
  }
  void TearDown() override {
    if (engine) ChkTankQQuit(*engine);
  }

  // The page's collection, once.
  int collect() {
    int taken = 0;
    ChkTankQCollect(engine->worker, kChkTankQSlots, [&](TChkTankQSlot&) { ++taken; });
    return taken;
  }
  void waitWorkerIdle() {
    while (engine->worker.busy) std::this_thread::yield();
  }
  // Every slot of the run is in one of the ring's queues, once.
  void expectEverySlotInOnePlace(int meters) {
    // Call this only with the worker idle, since a slot it holds would be in neither queue. The
    // count includes repeats and the set does not, so a slot queued twice makes the two differ.
    std::set<TChkTankQSlot*> seen;
    int count = 0;
    TFFRing& ring = engine->worker.ring;
    // Both queues are drained before anything is put back; returning slots while draining would
    // hand out the same ones forever. Refilling in the order taken leaves the ring as it was.
    std::vector<TChkTankQSlot*> empty, full;
    while (TChkTankQSlot* s = ring.GetEmpty()) empty.push_back(s);
    while (TChkTankQSlot* s = ring.GetFull()) full.push_back(s);
    for (TChkTankQSlot* s : empty) seen.insert(s), ++count, ring.PutEmpty(s);
    for (TChkTankQSlot* s : full) seen.insert(s), ++count, ring.PutFull(s);
    // A run owns two slots per meter, so three meters give six.
    EXPECT_EQ(count, 2 * meters);
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(count));
  }

  platform::ManualClock clock;
  InstantMeters meters;
  // Declared after the meters, so it is destroyed before the object its measuring step points to.
  std::unique_ptr<TChkTankQ> engine;
};

TEST_F(PeriodicEngine, ATimedRunOfThreeMeasuresExactlyThreeCyclesFromATickAfter1000Ms) {
  engine->continuous = false;
  engine->unlimited = false;
  engine->intervalMs = 2000;
  engine->repeatCount = 3;
  engine->oneCyclePerTick = true;
  const int slots[] = {0};
  const long long started = clock.elapsed().count();
  ASSERT_TRUE(ChkTankQStartSlots(*engine, slots, true));
  // The loop runs until the engine has stopped, the worker is idle and no cycle waits, so the last
  // cycle is collected too. One meter over three cycles gives 3.
  int collected = 0;
  while (engine->running || engine->worker.busy || engine->worker.cycleReady) collected += collect();
  EXPECT_EQ(collected, 3);
  EXPECT_EQ(meters.measured, 3);
  // Both times are clock counts, so the 1000 ms bound is converted to nanoseconds to match.
  EXPECT_GE(meters.firstAt - started, std::chrono::nanoseconds(1000ms).count());
  EXPECT_TRUE(ChkTankQStop(*engine));
  expectEverySlotInOnePlace(1);
}

TEST_F(PeriodicEngine, AContinuousRunHoldsOneCycleAtATimeAndItsStopReturnsAtOnce) {
  engine->continuous = true;
  engine->unlimited = true;
  const int slots[] = {0, 1, 2};
  ASSERT_TRUE(ChkTankQStartSlots(*engine, slots, true));
  for (int cycles = 0; cycles < 5;) {
    // Three meters have six slots, so a second waiting cycle would raise the count above 3.
    EXPECT_LE(engine->worker.ring.FullCount(), 3u) << "never more than one cycle waits";
    // Zero means no cycle was ready, and such a pass does not count towards the five.
    const int taken = collect();
    if (taken > 0) {
      EXPECT_EQ(taken, 3);
      ++cycles;
    }
  }
  EXPECT_TRUE(ChkTankQStop(*engine));
  EXPECT_FALSE(engine->running);
  // The engine may already be marked as stopped while the worker still holds slots, so the ring is
  // checked only after this.
  waitWorkerIdle();
  expectEverySlotInOnePlace(3);
}

TEST_F(PeriodicEngine, AStopEndsAContinuousRunWhoseResultsAreNeverCollected) {
  engine->continuous = true;
  const int slots[] = {0};
  ASSERT_TRUE(ChkTankQStartSlots(*engine, slots, true));
  while (!engine->worker.cycleReady) std::this_thread::yield();
  EXPECT_TRUE(ChkTankQStop(*engine));
  waitWorkerIdle();
  // One meter measured once: no second cycle began while the first waited uncollected.
  EXPECT_EQ(meters.measured, 1);
}

TEST_F(PeriodicEngine, AThousandRandomStartsAndStopsLeaveEverySlotInExactlyOnePlace) {
  // The fixed seed repeats the same choices on every run; only the thread timing varies.
  std::mt19937 random(7);
  bool first = true;
  int lastMeters = 1;
  for (int round = 0; round < 1000; ++round) {
    const int count = std::uniform_int_distribution<int>(1, 16)(random);
    const bool continuous = random() % 2 == 0;
    engine->continuous = continuous;
    engine->unlimited = random() % 2 == 0;
    engine->intervalMs = 500;
    engine->repeatCount = 1 + random() % 3;
    engine->oneCyclePerTick = true;
    std::vector<int> slots(count);
    for (int i = 0; i < count; ++i) slots[i] = i;
    ASSERT_TRUE(ChkTankQStartSlots(*engine, slots, first));
    first = false;
    lastMeters = count;
    // Between zero and three collections, so some stops find results still waiting.
    for (int k = random() % 4; k > 0; --k) collect();
    // The result goes unchecked within the rounds; only the final stop has to succeed.
    ChkTankQStop(*engine);
  }
  waitWorkerIdle();
  // The last start may still wait on the scheduler: let it be taken and stopped.
  while (!engine->commands.IsEmpty()) std::this_thread::yield();
  EXPECT_TRUE(ChkTankQStop(*engine));
  waitWorkerIdle();
  // Only the last run's meters count, for example 10 slots after a run of five.
  expectEverySlotInOnePlace(lastMeters);
  // TearDown quits this engine again, so quitting has to stay harmless when repeated.
  ChkTankQQuit(*engine);
  EXPECT_TRUE(engine->resultSlots.empty());
}

}  // namespace
}  // namespace orva
