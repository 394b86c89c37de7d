#include "app/periodic/chk_tank_q.h"

#include <algorithm>

#include "instrument/device/device_manager.h"
#include "platform/timed_lock.h"

namespace orva {
namespace {

using platform::Clock;
using platform::Duration;

// Polls pred in short slices of the clock's time until it holds or the time-out has passed.
template <class Pred>
bool pollUntil(Pred pred, Duration timeout, Clock& clock) {
  const platform::TimePoint deadline = clock.now() + timeout;
  while (!pred()) {
    if (clock.now() >= deadline) return false;
    std::this_thread::sleep_for(clock.beginWait(std::chrono::milliseconds(10)));
  }
  return true;
}

constexpr Duration kStopWait = kStopPoll * kStopPolls;

// The ok flag is left to the cycles: a tick must not clear a failure the page has still to read.
bool workerGo(TChkTankQ& engine) {
  TChkTankQWorker& worker = engine.worker;
  worker.stopRequest = false;
  ++worker.busy;
  if (ChkTankQWorkerPost(worker, kCommandRun)) return true;
  --worker.busy;
  return false;
}

// Asks a continuous run to end after its cycle and waits for the worker to be idle.
bool workerStop(TChkTankQWorker& worker) {
  worker.stopRequest = true;
  worker.ring.Wake();
  return pollUntil([&] { return worker.busy == 0; }, kStopWait, worker.clock);
}

// The run ends once the worker has ended its cycle, so the page that restarts sees none of it.
void stopRun(TChkTankQ& engine) {
  engine.schedule.clear();
  if (engine.worker.busy != 0) workerStop(engine.worker);
  engine.running = false;
}

// The meters and the ring of a new run, set only while no cycle holds slots.
bool prepareRun(TChkTankQ& engine) {
  TChkTankQ::PendingStart start;
  {
    std::lock_guard lock(engine.lock);
    if (engine.pendingStarts.empty()) return false;
    start = std::move(engine.pendingStarts.front());
    engine.pendingStarts.pop_front();
  }
  TChkTankQWorker& worker = engine.worker;
  if (worker.busy != 0 && !workerStop(worker)) return false;
  if (start.allocate || engine.resultSlots.empty()) {
    for (int k = static_cast<int>(engine.resultSlots.size()); k < kChkTankQSlots; ++k) {
      auto slot = std::make_unique<TChkTankQSlot>();
      slot->result = ColourResultCreate();
      if (!slot->result) return false;
      engine.resultSlots.push_back(std::move(slot));
    }
  }
  const int count = static_cast<int>(start.deviceSlots.size());
  engine.deviceCount = count;
  {
    // The worker's idle flag can lag a run command it has still to take, and the page may be
    // collecting: neither sees the meters or the ring half rebuilt.
    const std::lock_guard held(worker.cycleLock);
    worker.deviceCount = count;
    worker.measuringRun = start.run;
    worker.ok = true;
    std::copy(start.deviceSlots.begin(), start.deviceSlots.end(), worker.deviceSlots.begin());
    worker.slotCounter = 0;
    worker.ring.Clear();
    for (int k = 0; k < 2 * count; ++k) worker.ring.PutEmpty(engine.resultSlots[k].get());
    worker.cycleReady = false;
  }
  engine.cyclesRequested = 0;
  return true;
}

void beginRun(TChkTankQ& engine) {
  if (!prepareRun(engine)) {
    engine.running = false;
    return;
  }
  // A stop posted before this start has been taken by now and must not end this run.
  engine.running = true;
  if (engine.continuous) {
    engine.worker.continuous = true;
    workerGo(engine);
    return;
  }
  if (engine.oneCyclePerTick) engine.worker.continuous = false;
  engine.schedule.begin(engine.clock.now(), std::chrono::milliseconds(engine.intervalMs.load()));
}

// One tick of a timed run: a cycle asked of the worker; a limited run ends once it has asked
// for as many as its repeat count.
void tick(TChkTankQ& engine) {
  if (workerGo(engine)) ++engine.cyclesRequested;
  if (!engine.unlimited && engine.cyclesRequested >= engine.repeatCount) {
    engine.running = false;
    engine.schedule.clear();
  }
}

void schedulerThread(TChkTankQ& engine) {
  while (!engine.quit) {
    Duration wait = kSchedulerWait;
    if (engine.schedule.next) wait = std::clamp<Duration>(*engine.schedule.next - engine.clock.now(), {}, wait);
    engine.commands.WaitFor(wait, engine.clock);
    std::uint16_t command = 0;
    while (engine.commands.Get(command)) {
      if (command == kCommandRun) beginRun(engine);
      if (command == kCommandStop) stopRun(engine);
      if (command == kCommandQuit) engine.quit = true;
    }
    if (!engine.quit && engine.running && engine.schedule.due(engine.clock.now())) tick(engine);
  }
  stopRun(engine);
  TChkTankQWorker& worker = engine.worker;
  worker.quit = true;
  worker.stopRequest = true;
  worker.ring.Wake();
  ChkTankQWorkerPost(worker, kCommandQuit);
  if (worker.thread.joinable()) worker.thread.join();
}

// One cycle: a slot per meter, the meters measured together, their results filed. False when
// the run must end (a meter failed or missed the time-out).
bool cycle(TChkTankQWorker& worker) {
  const auto n = static_cast<std::size_t>(worker.deviceCount);
  std::array<TChkTankQSlot*, kChkTankQMeters> taken{};
  for (std::size_t i = 0; i < n; ++i) {
    taken[i] = worker.ring.GetEmpty();
    taken[i]->sequence = ++worker.slotCounter;
    taken[i]->deviceSlot = worker.deviceSlots[i];
  }
  std::array<std::uint8_t, kChkTankQMeters> statuses{};
  // Each meter's measurement goes straight into its slot's record.
  std::array<ColourResult*, kChkTankQMeters> results{};
  for (std::size_t i = 0; i < n; ++i) results[i] = taken[i]->result.get();
  MeasureJob job;
  job.deviceSlots = std::span<const int>(worker.deviceSlots.data(), n);
  job.statuses = std::span(statuses.data(), n);
  job.results = std::span<ColourResult* const>(results.data(), n);
  job.autoExposure = worker.autoExposure;
  job.integrationTime = worker.integrationTime;
  job.averaging = 1;
  job.viewActive = worker.viewActive && worker.viewActive->load();
  job.records = &worker.taskRecords;
  bool ok = MeasureDevicesSync(job, worker.clock, worker.measure);
  for (std::size_t i = 0; i < n; ++i) {
    if (statuses[i] != 0) {
      worker.ring.PutFull(taken[i]);
    } else {
      // Nothing to file: the slot goes back, and the page hears of the failed meter.
      worker.ring.PutEmpty(taken[i]);
      ok = false;
    }
  }
  worker.ok = ok;
  return ok;
}

void workerRun(TChkTankQWorker& worker) {
  bool measured = false;
  while (!worker.stopRequest && !worker.quit && (worker.continuous || !measured)) {
    const auto n = static_cast<std::size_t>(worker.deviceCount.load());
    // The page has taken the last cycle and the empty queue holds a slot for every meter.
    if (worker.cycleReady || worker.ring.EmptyCount() < n) {
      worker.ring.WaitForChange(worker.clock);
      continue;
    }
    if (!platform::tryLockFor(worker.cycleLock, kCycleLockWait, worker.clock)) continue;
    bool ok = false;
    {
      const std::lock_guard held(worker.cycleLock, std::adopt_lock);
      ok = cycle(worker);
      worker.cycleRun = worker.measuringRun;
      worker.cycleReady = true;
    }
    measured = true;
    if (!ok || !worker.continuous) break;
    // The pause between cycles ends at a stop: a stopped worker is idle at once.
    pollUntil([&] { return worker.stopRequest || worker.quit; }, kCyclePause, worker.clock);
  }
}

void workerThread(TChkTankQWorker& worker) {
  while (!worker.quit) {
    worker.commands.WaitFor(kWorkerWait, worker.clock);
    std::uint16_t command = 0;
    while (worker.commands.Get(command)) {
      if (command == kCommandRun) {
        if (!worker.quit) workerRun(worker);
        --worker.busy;
      }
      if (command == kCommandQuit) worker.quit = true;
    }
  }
  worker.busy = 0;
}

}  // namespace

void TimedRunSchedule::begin(platform::TimePoint now, platform::Duration tickInterval) {
  interval = tickInterval;
  next = now + kFirstTick;
}

bool TimedRunSchedule::due(platform::TimePoint now) {
  if (!next || now < *next) return false;
  *next += interval > platform::Duration::zero() ? interval : kFirstTick;
  return true;
}

TChkTankQ::~TChkTankQ() { ChkTankQQuit(*this); }

std::unique_ptr<TChkTankQ> ChkTankQCreate(platform::Clock& clock, const std::atomic<bool>* viewActive,
                                          MeasureStep measure) {
  auto engine = std::make_unique<TChkTankQ>(clock);
  engine->worker.viewActive = viewActive;
  engine->worker.measure = std::move(measure);
  engine->worker.thread = std::thread(workerThread, std::ref(engine->worker));
  engine->thread = std::thread(schedulerThread, std::ref(*engine));
  return engine;
}

bool ChkTankQStartSlots(TChkTankQ& engine, std::span<const int> deviceSlots, bool allocate) {
  if (deviceSlots.empty() || deviceSlots.size() > kChkTankQMeters || engine.joined) return false;
  {
    std::lock_guard lock(engine.lock);
    if (engine.commands.IsFull()) return false;
    const std::uint32_t run = ++engine.worker.latestRun;
    engine.pendingStarts.push_back({{deviceSlots.begin(), deviceSlots.end()}, allocate, run});
    engine.running = true;
    if (ChkTankQPost(engine, kCommandRun)) return true;
    engine.pendingStarts.pop_back();
  }
  engine.running = false;
  return false;
}

bool ChkTankQStart(TChkTankQ& engine, std::span<const std::shared_ptr<DeviceContext>> devices, bool allocate) {
  std::vector<int> slots;
  for (const auto& device : devices) slots.push_back(device ? DevMgrSlotOfDevice(*device) : -1);
  return ChkTankQStartSlots(engine, slots, allocate);
}

bool ChkTankQStop(TChkTankQ& engine) {
  ChkTankQPost(engine, kCommandStop);
  return pollUntil([&] { return !engine.running; }, kStopWait, engine.clock);
}

void ChkTankQQuit(TChkTankQ& engine) {
  if (engine.joined) return;
  // A full queue is drained by the scheduler: the quit goes in once there is room.
  while (!ChkTankQPost(engine, kCommandQuit)) std::this_thread::yield();
  if (engine.thread.joinable()) engine.thread.join();
  engine.joined = true;
  engine.worker.ring.Clear();
  engine.resultSlots.clear();
}

bool ChkTankQDropStaleCycle(TChkTankQWorker& worker) {
  if (!worker.cycleReady || worker.cycleRun == worker.latestRun) return false;
  while (TChkTankQSlot* slot = worker.ring.GetFull()) worker.ring.PutEmpty(slot);
  worker.cycleReady = false;
  worker.ring.Wake();
  return true;
}

bool ChkTankQPost(TChkTankQ& engine, std::uint16_t command) { return engine.commands.Put(command); }

bool ChkTankQWorkerPost(TChkTankQWorker& worker, std::uint16_t command) { return worker.commands.Put(command); }

}  // namespace orva
