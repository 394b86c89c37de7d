#pragma once
// A value that one thread writes while others read it: read and written whole, under a lock.
#include <mutex>
#include <utility>

namespace orva {

template <class T>
class Guarded {
 public:
  Guarded() = default;
  explicit Guarded(T value) : value_(std::move(value)) {}
  Guarded(const Guarded&) = delete;
  Guarded& operator=(const Guarded&) = delete;

  T get() const {
    std::lock_guard lock(mutex_);
    return value_;
  }
  void set(T value) {
    std::lock_guard lock(mutex_);
    value_ = std::move(value);
  }
  // Changes some fields and keeps the rest, as one step.
  template <class F>
  void update(F&& change) {
    std::lock_guard lock(mutex_);
    std::forward<F>(change)(value_);
  }

 private:
  mutable std::mutex mutex_;
  T value_{};
};

}  // namespace orva
