#include "app/tasks/parallel_tasks.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "app/tasks/measure_device.h"
#include "instrument/device/device_manager.h"

namespace orva {
namespace {

constexpr std::size_t kMostMeters = 16;
// The wait looks at the clock this often, so that a test clock moves on while threads work.
constexpr auto kCompletionLookInterval = std::chrono::milliseconds(10);

// What the threads of one call share with it: how many have ended. Held by the caller and by
// every thread, so it outlives a caller that gave up waiting.
struct Completion {
  std::mutex mutex;
  std::condition_variable ended;
  std::size_t count = 0;

  void end() {
    {
      std::lock_guard lock(mutex);
      ++count;
    }
    ended.notify_all();
  }
};

// A meter's task: its own outcome and record, which the caller copies only once it has ended.
struct TaskOutcome {
  bool ended = false;  // under the completion's mutex
  bool ok = false;
  std::unique_ptr<ColourResult> result;
};

// Waits until `total` threads have ended or the time-out has passed on the clock.
bool waitForAll(Completion& completion, std::size_t total, platform::Duration timeout, platform::Clock& clock) {
  const platform::TimePoint deadline = clock.now() + timeout;
  std::unique_lock lock(completion.mutex);
  while (completion.count < total) {
    if (clock.now() >= deadline) return false;
    completion.ended.wait_for(lock, clock.beginWait(kCompletionLookInterval));
  }
  return true;
}

}  // namespace

std::unique_ptr<ColourResult> MeasureTaskRecords::Take() {
  if (kept_.empty() || !blank_) return ColourResultCreate();
  std::unique_ptr<ColourResult> record = std::move(kept_.back());
  kept_.pop_back();
  ColourResultCopy(*record, *blank_);
  return record;
}

void MeasureTaskRecords::Keep(std::unique_ptr<ColourResult> record) {
  if (!record) return;
  if (!blank_) blank_ = ColourResultCreate();
  if (!blank_) return;
  try {
    kept_.push_back(std::move(record));
  } catch (const std::bad_alloc&) {
  }
}

bool MeasureDevicesSync(const MeasureJob& job, platform::Clock& clock, MeasureStep step) {
  // Nothing counts as measured until its task has ended: a call that gives up early, before or
  // while starting the tasks, leaves every status at failure.
  std::fill(job.statuses.begin(), job.statuses.end(), std::uint8_t{0});
  const std::size_t count = job.deviceSlots.size();
  if (count > kMostMeters || job.statuses.size() != count || job.results.size() != count) return false;
  if (!step) step = MeasureDevice;
  auto completion = std::make_shared<Completion>();
  std::vector<std::shared_ptr<TaskOutcome>> outcomes;
  for (std::size_t i = 0; i < count; ++i) {
    auto outcome = std::make_shared<TaskOutcome>();
    outcome->result = job.records ? job.records->Take() : ColourResultCreate();
    if (!outcome->result) return false;
    outcomes.push_back(outcome);
    try {
      std::thread([=, slot = job.deviceSlots[i]] {
        const bool ok = step(slot, *outcome->result, job.autoExposure, job.integrationTime, job.averaging,
                             job.viewActive);
        {
          std::lock_guard lock(completion->mutex);
          outcome->ok = ok;
          outcome->ended = true;
        }
        completion->end();
      }).detach();
    } catch (const std::system_error&) {
      return false;
    }
  }
  const bool allEnded = waitForAll(*completion, count, kMeasureWait, clock);
  std::lock_guard lock(completion->mutex);
  for (std::size_t i = 0; i < count; ++i) {
    const TaskOutcome& outcome = *outcomes[i];
    const bool measured = outcome.ended && outcome.ok;
    job.statuses[i] = measured ? 1 : 0;
    if (measured && job.results[i]) ColourResultCopy(*job.results[i], *outcome.result);
    // An ended task no longer writes into its record.
    if (outcome.ended && job.records) job.records->Keep(std::move(outcomes[i]->result));
  }
  return allEnded;
}

DarkCalibration DarkCalibrateDevices(std::span<const int> deviceSlots, platform::Clock& clock, DarkStep step) {
  DarkCalibration calibration;
  if (deviceSlots.size() > kMostMeters) return calibration;
  if (!step) step = DarkCalibrateDevice;
  auto completion = std::make_shared<Completion>();
  // Under the completion's mutex: the outcome of every meter whose thread ended.
  auto outcomes = std::make_shared<std::vector<DarkOutcome>>(deviceSlots.size(), DarkOutcome::Failed);
  for (std::size_t i = 0; i < deviceSlots.size(); ++i) {
    try {
      std::thread([=, slot = deviceSlots[i]] {
        const DarkOutcome outcome = step(slot);
        {
          std::lock_guard lock(completion->mutex);
          (*outcomes)[i] = outcome;
        }
        completion->end();
      }).detach();
    } catch (const std::system_error&) {
      return calibration;
    }
  }
  const bool allEnded = waitForAll(*completion, deviceSlots.size(), kDarkWait, clock);
  std::lock_guard lock(completion->mutex);
  calibration.calibrated = allEnded;
  for (std::size_t i = 0; i < outcomes->size(); ++i) {
    if ((*outcomes)[i] != DarkOutcome::Calibrated) calibration.calibrated = false;
    if ((*outcomes)[i] == DarkOutcome::SensorLit) calibration.lit.push_back(i);
  }
  return calibration;
}

}  // namespace orva
