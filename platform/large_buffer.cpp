#include "platform/large_buffer.h"

#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace orva::platform {
namespace {

// Below this a huge page would mostly hold nothing.
constexpr std::size_t kMappedFrom = std::size_t{4} << 20;

#if defined(__linux__)
char* MapHugePages(std::size_t size) {
  void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return nullptr;
  // Only advice: without transparent huge pages the mapping works in ordinary pages.
  madvise(memory, size, MADV_HUGEPAGE);
  return static_cast<char*>(memory);
}
#endif

}  // namespace

std::optional<LargeBuffer> LargeBuffer::Make(std::size_t size) {
#if defined(__linux__)
  if (size >= kMappedFrom) {
    if (char* mapped = MapHugePages(size)) return LargeBuffer(mapped, size, true);
  }
#endif
  // One byte at least, so that an empty buffer has a pointer like any other.
  char* memory = new (std::nothrow) char[size == 0 ? 1 : size];
  if (!memory) return std::nullopt;
  return LargeBuffer(memory, size, false);
}

LargeBuffer::LargeBuffer(LargeBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, false)) {}

LargeBuffer& LargeBuffer::operator=(LargeBuffer&& other) noexcept {
  if (this != &other) {
    release();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapped_ = std::exchange(other.mapped_, false);
  }
  return *this;
}

LargeBuffer::~LargeBuffer() { release(); }

void LargeBuffer::release() {
  if (!data_) return;
#if defined(__linux__)
  if (mapped_) {
    munmap(data_, size_);
    data_ = nullptr;
    return;
  }
#endif
  delete[] data_;
  data_ = nullptr;
}

}  // namespace orva::platform
