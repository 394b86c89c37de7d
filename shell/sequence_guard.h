#pragma once

namespace orva {

// Counts a sequence of the main window that may open modal boxes, for as long as it runs.
class SequenceGuard {
 public:
  explicit SequenceGuard(int& running) : running_(running) { ++running_; }
  ~SequenceGuard() { --running_; }
  SequenceGuard(const SequenceGuard&) = delete;
  SequenceGuard& operator=(const SequenceGuard&) = delete;

 private:
  int& running_;
};

}  // namespace orva
