#pragma once
// The periodic measurement engine of a page: a scheduler thread that takes the page's start,
// stop and quit and, in a timed run, keeps the deadlines of its ticks; and a worker thread that
// measures every meter of the run once per cycle and hands the results to the page through the
// ring. Each thread owns its command queue; nothing is shared by name between engines.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "app/periodic/ff_ring.h"
#include "app/periodic/msg_queue.h"
#include "app/tasks/parallel_tasks.h"
#include "instrument/device/device_context.h"
#include "platform/clock.h"

namespace orva {

inline constexpr int kChkTankQMeters = 16;
inline constexpr int kChkTankQSlots = 32;
inline constexpr auto kFirstTick = std::chrono::milliseconds(1000);
inline constexpr auto kSchedulerWait = std::chrono::milliseconds(3000);
inline constexpr auto kWorkerWait = std::chrono::milliseconds(1000);
inline constexpr auto kCycleLockWait = std::chrono::milliseconds(50);
inline constexpr auto kCyclePause = std::chrono::milliseconds(150);
inline constexpr auto kStopPoll = std::chrono::milliseconds(100);
inline constexpr int kStopPolls = 101;

// The deadlines of a timed run: the first tick 1000 ms after the run began, then one every
// interval.
struct TimedRunSchedule {
  std::optional<platform::TimePoint> next;
  platform::Duration interval{};

  void begin(platform::TimePoint now, platform::Duration tickInterval);
  // Whether the tick is due at now; when it is, the next deadline follows.
  bool due(platform::TimePoint now);
  void clear() { next.reset(); }
};

struct TChkTankQWorker {
  explicit TChkTankQWorker(platform::Clock& workerClock) : clock(workerClock) {}

  platform::Clock& clock;
  // Run commands posted and not yet done: non-zero while the worker has a cycle to measure. A count,
  // so that a run posted just as the worker finds its queue empty still counts.
  std::atomic<int> busy{0};
  std::atomic<bool> stopRequest{false};
  std::atomic<bool> continuous{false};
  TFFRing ring;
  std::atomic<std::uint32_t> integrationTime{0};
  std::atomic<bool> autoExposure{false};
  std::atomic<std::uint32_t> slotCounter{0};
  // Set by the scheduler between runs, under cycleLock: a worker still taking a stray run command
  // never measures from half-set meters.
  std::atomic<int> deviceCount{0};
  std::array<int, kChkTankQMeters> deviceSlots{};
  // The measuring tasks' records, reused cycle after cycle.
  MeasureTaskRecords taskRecords;
  std::atomic<bool> ok{false};
  std::atomic<bool> quit{false};
  TMsgQ commands;
  // Held from taking slots to filing them, and by the page while it collects.
  std::timed_mutex cycleLock;
  // A cycle's results wait in the filled queue until the page has taken them.
  std::atomic<bool> cycleReady{false};
  // Runs are numbered by their starts: the latest start's number, the number of the run being
  // measured (under cycleLock) and that of the ready cycle. A cycle of an older run is never the
  // page's.
  std::atomic<std::uint32_t> latestRun{0};
  std::uint32_t measuringRun = 0;
  std::atomic<std::uint32_t> cycleRun{0};
  // The measurement view is the active page: cycles measure flicker too.
  const std::atomic<bool>* viewActive = nullptr;
  // How a cycle measures its meters; MeasureDevice when empty.
  MeasureStep measure;
  std::thread thread;
};

struct TChkTankQ {
  explicit TChkTankQ(platform::Clock& engineClock) : clock(engineClock), worker(engineClock) {}
  ~TChkTankQ();
  TChkTankQ(const TChkTankQ&) = delete;
  TChkTankQ& operator=(const TChkTankQ&) = delete;

  platform::Clock& clock;
  std::atomic<bool> running{false};
  // Set by the page before a start.
  std::atomic<bool> continuous{false};
  std::atomic<bool> unlimited{false};
  std::atomic<std::uint32_t> intervalMs{2000};
  std::atomic<std::uint32_t> repeatCount{0};
  std::atomic<bool> oneCyclePerTick{false};
  TChkTankQWorker worker;
  int deviceCount = 0;
  // Allocated on the first start that asks for it and reused afterwards.
  std::vector<std::unique_ptr<TChkTankQSlot>> resultSlots;
  std::atomic<bool> quit{false};
  TMsgQ commands;
  // Guards the start that waits for the scheduler.
  std::mutex lock;
  struct PendingStart {
    std::vector<int> deviceSlots;
    bool allocate = false;
    std::uint32_t run = 0;
  };
  // One per run command posted, taken in order by the scheduler; under lock.
  std::deque<PendingStart> pendingStarts;
  // Cycles asked of the worker in the current timed run.
  std::uint32_t cyclesRequested = 0;
  // Kept on the scheduler thread only.
  TimedRunSchedule schedule;
  std::thread thread;
  bool joined = false;
};

// A new engine with its scheduler and worker threads running; the clock times every wait.
// viewActive (may be null) is read by every cycle; measure replaces MeasureDevice in tests.
std::unique_ptr<TChkTankQ> ChkTankQCreate(platform::Clock& clock = platform::systemClock(),
                                          const std::atomic<bool>* viewActive = nullptr, MeasureStep measure = {});

// Starts a run over the meters (at most 16, found again by their serial numbers): running at
// once, and from then on no cycle of an earlier run reaches the page; the scheduler, once the
// worker has ended any cycle still under way, rebuilds the ring with 2 x count slots (allocating
// the 32 slots when asked or never done) and begins the run. False when the command could not be
// posted or the count is outside 1 to 16.
bool ChkTankQStart(TChkTankQ& engine, std::span<const std::shared_ptr<DeviceContext>> devices, bool allocate);
// The same with device slots.
bool ChkTankQStartSlots(TChkTankQ& engine, std::span<const int> deviceSlots, bool allocate);

// Posts a stop and polls running up to 101 times 100 ms apart on the clock: true once it is 0,
// which the scheduler makes it once the worker has ended the cycle under way (or its wait ran
// out).
bool ChkTankQStop(TChkTankQ& engine);

// Ends both threads, the worker's first, and joins them; only then are the slots and records
// freed. Later calls do nothing.
void ChkTankQQuit(TChkTankQ& engine);

// Puts a command into the scheduler's or the worker's queue (a full queue drops it); true when
// it was stored.
bool ChkTankQPost(TChkTankQ& engine, std::uint16_t command);
bool ChkTankQWorkerPost(TChkTankQWorker& worker, std::uint16_t command);

// What the page's collection found.
enum class CollectOutcome { NotReady, ConnectionError, Collected };
// Takes the cycle lock (at most 100 ms on the clock); when the last cycle is ready and the
// worker's measurement was in time, hands each filled slot to take (up to maxSlots), puts the
// slot back and clears cycle ready. A cycle of a run before the latest start goes back unread.
template <class Take>
CollectOutcome ChkTankQCollect(TChkTankQWorker& worker, std::size_t maxSlots, Take take);

// Under the cycle lock: when the ready cycle is of a run before the latest start, its slots go
// back to the empty queue unread and cycle ready is cleared; true when it was.
bool ChkTankQDropStaleCycle(TChkTankQWorker& worker);

}  // namespace orva

#include "app/periodic/chk_tank_q_collect.h"
