#pragma once
// The result slots of a periodic engine and their exchange between the worker and the page: an
// empty queue the worker takes slots from and a filled queue the page collects, each first in
// first out. The ring owns neither the slots nor their records.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "instrument/colour/colour_result.h"
#include "platform/clock.h"

namespace orva {

struct TChkTankQSlot {
  // The worker's slot counter when the slot was filled.
  std::uint32_t sequence = 0;
  // The device slot of the meter measured into it: which meter the result is, whatever its place.
  int deviceSlot = -1;
  std::unique_ptr<ColourResult> result;
};

class TFFRing {
 public:
  void PutEmpty(TChkTankQSlot* slot);
  void PutFull(TChkTankQSlot* slot);
  // The oldest slot of the queue, or null.
  TChkTankQSlot* GetEmpty();
  TChkTankQSlot* GetFull();
  // Both queues emptied; the slots are not freed.
  void Clear();
  std::size_t EmptyCount() const;
  std::size_t FullCount() const;
  // Waits one short slice of the clock's time, or less when a slot moves or Wake is called.
  void WaitForChange(platform::Clock& clock);
  // Wakes a waiter to look at its stop condition again.
  void Wake();

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<TChkTankQSlot*> empty_;
  std::deque<TChkTankQSlot*> full_;
};

}  // namespace orva
