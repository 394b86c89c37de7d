#include "app/periodic/ff_ring.h"

namespace orva {

void TFFRing::PutEmpty(TChkTankQSlot* slot) {
  {
    std::lock_guard lock(mutex_);
    empty_.push_back(slot);
  }
  changed_.notify_all();
}

void TFFRing::PutFull(TChkTankQSlot* slot) {
  {
    std::lock_guard lock(mutex_);
    full_.push_back(slot);
  }
  changed_.notify_all();
}

TChkTankQSlot* TFFRing::GetEmpty() {
  std::lock_guard lock(mutex_);
  if (empty_.empty()) return nullptr;
  TChkTankQSlot* slot = empty_.front();
  empty_.pop_front();
  return slot;
}

TChkTankQSlot* TFFRing::GetFull() {
  std::lock_guard lock(mutex_);
  if (full_.empty()) return nullptr;
  TChkTankQSlot* slot = full_.front();
  full_.pop_front();
  return slot;
}

void TFFRing::Clear() {
  std::lock_guard lock(mutex_);
  empty_.clear();
  full_.clear();
}

std::size_t TFFRing::EmptyCount() const {
  std::lock_guard lock(mutex_);
  return empty_.size();
}

std::size_t TFFRing::FullCount() const {
  std::lock_guard lock(mutex_);
  return full_.size();
}

void TFFRing::Wake() { changed_.notify_all(); }

void TFFRing::WaitForChange(platform::Clock& clock) {
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, clock.beginWait(std::chrono::milliseconds(10)));
}

}  // namespace orva
