#pragma once
// The fields every queue entry has: where its result came from and the result itself, which the
// entry owns from its creation to its end.
#include <memory>
#include <new>
#include <vector>

#include "data/queues/bounded_text.h"
#include "instrument/colour/colour_result.h"

namespace orva {

template <qsizetype TimeTextCapacity>
struct QueueEntry {
  QueueEntry() = default;
  QueueEntry(const QueueEntry&) = delete;
  QueueEntry& operator=(const QueueEntry&) = delete;
  ~QueueEntry() { ColourResultFree(std::move(result)); }

  BoundedText<255> name;  // the entry's identity in its queue
  BoundedText<15> model;
  BoundedText<8> serial;
  BoundedText<255> memo;
  BoundedText<TimeTextCapacity> timeText;  // see TimeStampText; "null" for a loaded result
  std::unique_ptr<ColourResult> result;
};

// A new entry with its own new result; null when the memory for either cannot be had.
template <class Entry>
std::unique_ptr<Entry> NewQueueEntry() {
  std::unique_ptr<Entry> entry(new (std::nothrow) Entry);
  if (!entry) return nullptr;
  entry->result = ColourResultCreate();
  if (!entry->result) return nullptr;
  return entry;
}

// Appends the entry and returns it; null, with the list as it was and the entry freed, when the
// list cannot grow.
template <class Entry>
Entry* AppendQueueEntry(std::vector<std::unique_ptr<Entry>>& list, std::unique_ptr<Entry> entry) {
  Entry* added = entry.get();
  try {
    list.push_back(std::move(entry));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return added;
}

}  // namespace orva
