#pragma once
// A growing sequence kept in fixed chunks: appending never copies or moves what is stored, and
// no more than one chunk stands unused, so a long log costs what it holds.
#include <cstddef>
#include <memory>
#include <vector>

namespace orva {

template <class T, std::size_t ChunkSize>
class ChunkedStore {
 public:
  void push_back(T value) {
    if (size_ == chunks_.size() * ChunkSize) chunks_.push_back(std::make_unique<T[]>(ChunkSize));
    chunks_[size_ / ChunkSize][size_ % ChunkSize] = std::move(value);
    ++size_;
  }
  T& operator[](std::size_t i) { return chunks_[i / ChunkSize][i % ChunkSize]; }
  const T& operator[](std::size_t i) const { return chunks_[i / ChunkSize][i % ChunkSize]; }
  T& back() { return (*this)[size_ - 1]; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear() {
    chunks_.clear();
    size_ = 0;
  }

 private:
  std::vector<std::unique_ptr<T[]>> chunks_;
  std::size_t size_ = 0;
};

}  // namespace orva
