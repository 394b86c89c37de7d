#pragma once
// A log that keeps only its latest entries, so that simulated meters left measuring for hours
// keep their memory: the oldest entry goes when a new one would pass the capacity.
#include <cstddef>
#include <deque>
#include <vector>

namespace orva {

template <class Entry>
class SimBoundedLog {
 public:
  explicit SimBoundedLog(std::size_t capacity) : capacity_(capacity) {}

  void push(Entry entry) {
    if (capacity_ == 0) return;
    if (entries_.size() == capacity_) entries_.pop_front();
    entries_.push_back(std::move(entry));
  }
  void clear() { entries_.clear(); }
  std::vector<Entry> entries() const { return {entries_.begin(), entries_.end()}; }

 private:
  std::size_t capacity_;
  std::deque<Entry> entries_;
};

}  // namespace orva
