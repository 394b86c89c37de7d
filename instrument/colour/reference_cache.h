#pragma once
// The reference sides of the temperatures evaluated last, so that a meter measuring one lamp
// again and again makes its reference once. Any number of measurement threads may ask at once:
// a side is made outside the lock and, once in, only read; a side pushed out while a thread
// still reads it lives on until that thread lets it go.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "instrument/colour/reference_side.h"

namespace orva {

class ReferenceCache {
 public:
  explicit ReferenceCache(int capacity);

  // The side of a temperature in whole kelvin (not negative), made when it is not held, and then
  // held in place of the one asked for least recently when the cache is full. Null only when the
  // memory cannot be had.
  std::shared_ptr<const ReferenceSide> Get(float kelvin);

  // The side of a temperature when it is held, else null; makes none.
  std::shared_ptr<const ReferenceSide> Find(float kelvin);

  bool Holds(float kelvin) const;
  int Size() const;

 private:
  struct Slot {
    std::uint32_t kelvin{};
    std::uint64_t lastUse{};
    std::shared_ptr<const ReferenceSide> side;
  };

  // The held side of a key, marked as asked for; the lock must be held.
  std::shared_ptr<const ReferenceSide> FindHeld(std::uint32_t key);

  const int capacity_;
  mutable std::mutex lock_;
  std::vector<Slot> slots_;
  std::uint64_t uses_ = 0;
};

// The cache every evaluation shares.
ReferenceCache& SharedReferenceCache();

}  // namespace orva
