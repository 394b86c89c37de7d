#pragma once
// The page's side of the result exchange (declared in chk_tank_q.h).
#include "platform/timed_lock.h"

namespace orva {

inline constexpr auto kCollectLockWait = std::chrono::milliseconds(100);

template <class Take>
CollectOutcome ChkTankQCollect(TChkTankQWorker& worker, std::size_t maxSlots, Take take) {
  if (!worker.cycleReady) return CollectOutcome::NotReady;
  if (!platform::tryLockFor(worker.cycleLock, kCollectLockWait, worker.clock)) return CollectOutcome::NotReady;
  const std::lock_guard held(worker.cycleLock, std::adopt_lock);
  // A new run may have emptied the ring between the look and the lock.
  if (!worker.cycleReady || ChkTankQDropStaleCycle(worker)) return CollectOutcome::NotReady;
  if (!worker.ok) return CollectOutcome::ConnectionError;
  for (std::size_t k = 0; k < maxSlots; ++k) {
    TChkTankQSlot* slot = worker.ring.GetFull();
    if (!slot) break;
    take(*slot);
    worker.ring.PutEmpty(slot);
  }
  worker.cycleReady = false;
  worker.ring.Wake();
  return CollectOutcome::Collected;
}

}  // namespace orva
