#include "platform/record_heap.h"

#include <cstdint>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#else
#include <cstdlib>
#endif

namespace orva::platform {
namespace {

constexpr std::size_t kBlockSize = std::size_t{2} << 20;
constexpr std::size_t kSlotAlignment = alignof(std::max_align_t);

constexpr std::size_t RoundUp(std::size_t size, std::size_t to) { return (size + to - 1) / to * to; }

// A block of kBlockSize bytes at an address that is a multiple of kBlockSize, so that a slot
// finds its block by masking its address; null when none can be had.
void* MapAlignedBlock() {
#if defined(__linux__)
  const std::size_t span = 2 * kBlockSize;
  void* memory = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(memory);
  const std::uintptr_t aligned = RoundUp(start, kBlockSize);
  if (aligned > start) munmap(memory, aligned - start);
  const std::uintptr_t end = start + span;
  if (end > aligned + kBlockSize) munmap(reinterpret_cast<void*>(aligned + kBlockSize), end - aligned - kBlockSize);
  // Only advice: without transparent huge pages the block works in ordinary pages.
  madvise(reinterpret_cast<void*>(aligned), kBlockSize, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
#else
  return std::aligned_alloc(kBlockSize, kBlockSize);
#endif
}

void UnmapBlock(void* block) {
#if defined(__linux__)
  munmap(block, kBlockSize);
#else
  std::free(block);
#endif
}

}  // namespace

// The head of a block; its slots follow it. A released slot holds the next free slot of its
// block; slots past `fresh` were never given out.
struct RecordHeap::Block {
  struct FreeSlot {
    FreeSlot* next;
  };
  Block* previous = nullptr;
  Block* next = nullptr;
  FreeSlot* free = nullptr;
  std::size_t fresh = 0;
  std::size_t used = 0;
  bool listed = false;  // in the partial list

  char* slot(std::size_t index, std::size_t slotSize) {
    return reinterpret_cast<char*>(this) + RoundUp(sizeof(Block), kSlotAlignment) + index * slotSize;
  }
};

RecordHeap::RecordHeap(std::size_t slotSize)
    : slotSize_(RoundUp(slotSize == 0 ? 1 : slotSize, kSlotAlignment)),
      slotsPerBlock_((kBlockSize - RoundUp(sizeof(Block), kSlotAlignment)) / slotSize_) {
  if (slotSize_ > kBlockSize / 4) throw std::bad_alloc();
}

RecordHeap::~RecordHeap() {
  while (partial_) {
    Block* block = partial_;
    unlink(block);
    UnmapBlock(block);
  }
  if (spare_) UnmapBlock(spare_);
}

RecordHeap::Block* RecordHeap::mapBlock() {
  void* memory = MapAlignedBlock();
  if (!memory) return nullptr;
  ++blocks_;
  return new (memory) Block;
}

void RecordHeap::unlink(Block* block) {
  if (block->previous) block->previous->next = block->next;
  if (block->next) block->next->previous = block->previous;
  if (partial_ == block) partial_ = block->next;
  block->previous = block->next = nullptr;
  block->listed = false;
}

void RecordHeap::pushPartial(Block* block) {
  block->next = partial_;
  if (partial_) partial_->previous = block;
  partial_ = block;
  block->listed = true;
}

void* RecordHeap::allocate() {
  const std::lock_guard lock(mutex_);
  if (!partial_) {
    Block* block = spare_ ? spare_ : mapBlock();
    if (!block) throw std::bad_alloc();
    spare_ = nullptr;
    pushPartial(block);
  }
  Block* block = partial_;
  void* slot = nullptr;
  if (block->free) {
    slot = block->free;
    block->free = block->free->next;
  } else {
    slot = block->slot(block->fresh++, slotSize_);
  }
  if (++block->used == slotsPerBlock_) unlink(block);
  return slot;
}

void RecordHeap::release(void* slot) noexcept {
  if (!slot) return;
  auto* block = reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(slot) & ~(kBlockSize - 1));
  const std::lock_guard lock(mutex_);
  auto* freed = static_cast<Block::FreeSlot*>(slot);
  freed->next = block->free;
  block->free = freed;
  --block->used;
  if (block->used > 0) {
    if (!block->listed) pushPartial(block);
    return;
  }
  if (block->listed) unlink(block);
  if (spare_) {
    UnmapBlock(block);
    --blocks_;
    return;
  }
  block->free = nullptr;
  block->fresh = 0;
  spare_ = block;
}

std::size_t RecordHeap::blocks() const {
  const std::lock_guard lock(mutex_);
  return blocks_;
}

}  // namespace orva::platform
