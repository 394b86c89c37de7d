// The engine first: it names members "slots", which Qt's headers define away.
#include "app/periodic/chk_tank_q.h"
#include "view/page/view_continuous.h"

#include <algorithm>
#include <array>

#include "app/language/fixed_texts.h"
#include "data/queues/sp_tank_q.h"
#include "instrument/device/device_manager.h"
#include "instrument/device/sensor_head.h"
#include "platform/timed_lock.h"

namespace orva {
namespace {

constexpr std::uint32_t kRunInterval = 2000;
constexpr std::uint32_t kRunRepeatCount = 10;

std::uint32_t WorkerExposure(std::int32_t code) { return static_cast<std::uint32_t>(std::max(code, 0)); }

// A cycle taken from the ring under the engine's lock.
struct TakenCycle {
  std::array<TChkTankQSlot*, kChkTankQSlots> taken{};
  std::size_t count = 0;
};

}  // namespace

ViewContinuousCapture::ViewContinuousCapture(ContinuousCaptureHost& host, TSPTankQMgr& queue, TChkTankQ& engine,
                                             std::int32_t& running, std::uint8_t& connectionLost)
    : host_(host), queue_(queue), engine_(engine), running_(running), connectionLost_(connectionLost) {}

void ViewContinuousCapture::ButtonClicked(bool down) {
  if (down) Start();
  else Stop();
}

bool ViewContinuousCapture::Start() {
  const auto& devices = host_.CaptureDevices();
  if (devices.empty()) {
    host_.ShowMessage(host_.LanguageText("M_DEV_CONNECT_FIRST"));
    host_.SetCaptureButtons(false);
    return false;
  }
  for (const auto& device : devices) {
    if (!DevIsSensorConnected(device.get())) {
      host_.ShowMessage(host_.LanguageText(kSensorNotConnected));
      host_.SetCaptureButtons(false);
      return false;
    }
  }
  const std::array<TSPTankQItem*, TSPTankQMgr::kMeterPositions> before = queue_.latestEntries;
  if (!host_.CaptureOnce()) {
    host_.SetCaptureButtons(false);
    return false;
  }
  // An entry is this run's when the starting capture made it: a meter that failed still has an
  // older capture's entry as its latest.
  runEntries_.fill(nullptr);
  for (std::size_t i = 0; i < runEntries_.size() && i < before.size(); ++i)
    if (queue_.latestEntries[i] != before[i]) runEntries_[i] = queue_.latestEntries[i];
  host_.ClearArea();
  host_.SetCaptureButtons(true);
  if (StartContinuous()) {
    // A lost connection stopped the timer; this run needs it.
    host_.StartResultTimer();
    return true;
  }
  // The engine refused the run: nothing will come, so nothing may look as if it runs.
  host_.SetCaptureButtons(false);
  return false;
}

bool ViewContinuousCapture::StartContinuous() {
  engine_.running = false;
  engine_.continuous = true;
  engine_.unlimited = true;
  engine_.intervalMs = kRunInterval;
  engine_.repeatCount = kRunRepeatCount;
  SetWorkerExposure(host_.AutomaticExposure(), host_.GetExposureCode());
  const auto& devices = host_.CaptureDevices();
  if (!ChkTankQStart(engine_, devices, firstStart_)) return false;
  runMeters_ = static_cast<int>(devices.size());
  // The device slots the engine finds the meters by: a result goes to the entry of its meter.
  runDeviceSlots_.fill(-1);
  for (std::size_t i = 0; i < devices.size() && i < runDeviceSlots_.size(); ++i)
    if (devices[i]) runDeviceSlots_[i] = DevMgrSlotOfDevice(*devices[i]);
  firstStart_ = false;
  running_ = 1;
  return true;
}

void ViewContinuousCapture::Stop() {
  host_.SetCaptureButtons(false);
  StopCapture();
  HideAllButLast();
}

bool ViewContinuousCapture::StopCapture() {
  running_ = 0;
  return ChkTankQStop(engine_);
}

void ViewContinuousCapture::SetWorkerExposure(bool automatic, std::int32_t code) {
  engine_.worker.autoExposure = automatic;
  engine_.worker.integrationTime = WorkerExposure(code);
}

TSPTankQItem* ViewContinuousCapture::RunEntry(std::size_t position) const {
  TSPTankQItem* entry = runEntries_[position];
  return entry && queue_.latestEntries[position] == entry ? entry : nullptr;
}

void ViewContinuousCapture::HideAllButLast() {
  for (std::size_t position = 0; position + 1 < static_cast<std::size_t>(runMeters_); ++position)
    if (TSPTankQItem* entry = RunEntry(position)) host_.HideSeries(entry->name);
}

void ViewContinuousCapture::ConnectionFailed() {
  host_.SetCaptureButtons(false);
  host_.StopResultTimer();
  running_ = 0;
  connectionLost_ = 1;
  host_.ShowMessage(host_.LanguageText(kConnectionError));
  HideAllButLast();
}

ContinuousTick ViewContinuousCapture::Timer1Timer() {
  TChkTankQWorker& worker = engine_.worker;
  if (running_ != 1 || !worker.cycleReady) return ContinuousTick::Idle;
  if (!platform::tryLockFor(worker.cycleLock, kCollectLockWait, worker.clock)) return ContinuousTick::Idle;

  const auto meters = static_cast<std::size_t>(std::clamp(runMeters_, 0, kChkTankQMeters));
  bool failed = false;
  bool complete = false;
  std::array<TSPTankQItem*, kChkTankQMeters> refreshed{};
  std::size_t refreshedCount = 0;
  {
    const std::lock_guard held(worker.cycleLock, std::adopt_lock);
    // A new run may have emptied the ring between the look and the lock.
    if (!worker.cycleReady || ChkTankQDropStaleCycle(worker)) return ContinuousTick::Idle;
    failed = !worker.ok;
    TakenCycle cycle;
    // A failed cycle's results are not used; its slots go back all the same.
    const std::size_t wanted = failed ? kChkTankQSlots : meters;
    while (cycle.count < wanted) {
      TChkTankQSlot* slot = worker.ring.GetFull();
      if (!slot) break;
      cycle.taken[cycle.count++] = slot;
    }
    complete = !failed && cycle.count == meters;
    std::array<std::size_t, kChkTankQMeters> positions{};
    for (std::size_t k = 0; complete && k < meters; ++k) {
      const auto found =
          std::find(runDeviceSlots_.begin(), runDeviceSlots_.begin() + meters, cycle.taken[k]->deviceSlot);
      complete = found != runDeviceSlots_.begin() + meters;
      if (complete) positions[k] = static_cast<std::size_t>(found - runDeviceSlots_.begin());
    }
    for (std::size_t k = 0; complete && k < meters; ++k) {
      TSPTankQItem* entry = RunEntry(positions[k]);
      if (!entry) continue;
      queue_.FillFromResult(*entry, *cycle.taken[k]->result);
      refreshed[refreshedCount++] = entry;
    }
    for (std::size_t k = 0; k < cycle.count; ++k) worker.ring.PutEmpty(cycle.taken[k]);
    worker.cycleReady = false;
    worker.ring.Wake();
  }
  // The page's drawing and boxes come after the lock is free, so the worker can go on.
  if (failed) {
    ConnectionFailed();
    return ContinuousTick::ConnectionLost;
  }
  if (!complete) return ContinuousTick::Skipped;
  host_.RefreshCycle(std::span<TSPTankQItem* const>(refreshed.data(), refreshedCount));
  host_.SearchCurrentPeak();
  return ContinuousTick::Refreshed;
}

}  // namespace orva
