#include "instrument/colour/reference_cache.h"

#include <algorithm>

namespace orva {

namespace {

// Sixty-four temperatures, about 8 kB each: a table of lamps of many temperatures still finds
// the ones it meets often.
constexpr int kSharedCapacity = 64;

std::uint32_t Key(float kelvin) { return static_cast<std::uint32_t>(kelvin); }

}  // namespace

ReferenceCache::ReferenceCache(int capacity) : capacity_(std::max(capacity, 1)) { slots_.reserve(capacity_); }

std::shared_ptr<const ReferenceSide> ReferenceCache::Get(float kelvin) {
  if (auto held = Find(kelvin)) return held;
  // Made without the lock, so that the other threads' evaluations do not wait for it.
  std::shared_ptr<const ReferenceSide> made = MakeReferenceSide(kelvin);
  if (!made) return nullptr;
  const std::lock_guard guard(lock_);
  // Another thread may have made the same one meanwhile: the two are alike, keep the first.
  if (auto held = FindHeld(Key(kelvin))) return held;
  const Slot slot{Key(kelvin), ++uses_, made};
  if (static_cast<int>(slots_.size()) < capacity_) {
    slots_.push_back(slot);
  } else {
    *std::min_element(slots_.begin(), slots_.end(),
                      [](const Slot& a, const Slot& b) { return a.lastUse < b.lastUse; }) = slot;
  }
  return made;
}

std::shared_ptr<const ReferenceSide> ReferenceCache::Find(float kelvin) {
  const std::lock_guard guard(lock_);
  return FindHeld(Key(kelvin));
}

std::shared_ptr<const ReferenceSide> ReferenceCache::FindHeld(std::uint32_t key) {
  const auto slot = std::find_if(slots_.begin(), slots_.end(), [&](const Slot& held) { return held.kelvin == key; });
  if (slot == slots_.end()) return nullptr;
  slot->lastUse = ++uses_;
  return slot->side;
}

bool ReferenceCache::Holds(float kelvin) const {
  const std::lock_guard guard(lock_);
  const std::uint32_t key = Key(kelvin);
  return std::any_of(slots_.begin(), slots_.end(), [&](const Slot& slot) { return slot.kelvin == key; });
}

int ReferenceCache::Size() const {
  const std::lock_guard guard(lock_);
  return static_cast<int>(slots_.size());
}

ReferenceCache& SharedReferenceCache() {
  static ReferenceCache cache(kSharedCapacity);
  return cache;
}

}  // namespace orva
