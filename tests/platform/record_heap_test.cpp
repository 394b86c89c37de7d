#include "platform/record_heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

using orva::platform::RecordHeap;

namespace {

constexpr std::size_t kResultLikeSize = 8604;  // not a multiple of the alignment

std::vector<void*> AllocateMany(RecordHeap& heap, std::size_t count) {
  std::vector<void*> slots;
  for (std::size_t i = 0; i < count; ++i) slots.push_back(heap.allocate());
  return slots;
}

}  // namespace

TEST(RecordHeap, SlotsAreAlignedDistinctAndDoNotOverlap) {
  RecordHeap heap(kResultLikeSize);
  // Over three blocks, so that slots of a full block and of the next one are both looked at.
  std::vector<void*> slots = AllocateMany(heap, 2 * heap.slotsPerBlock() + 5);
  std::vector<std::uintptr_t> addresses;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const auto address = reinterpret_cast<std::uintptr_t>(slots[i]);
    EXPECT_EQ(address % alignof(std::max_align_t), 0u);
    std::memset(slots[i], static_cast<int>(i & 0xff), kResultLikeSize);
    addresses.push_back(address);
  }
  std::sort(addresses.begin(), addresses.end());
  for (std::size_t i = 1; i < addresses.size(); ++i) EXPECT_GE(addresses[i] - addresses[i - 1], kResultLikeSize);
  // Every slot still holds what was written into it: none was written over by another.
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const auto* bytes = static_cast<const unsigned char*>(slots[i]);
    EXPECT_EQ(bytes[0], i & 0xff);
    EXPECT_EQ(bytes[kResultLikeSize - 1], i & 0xff);
  }
  EXPECT_EQ(heap.blocks(), 3u);
  for (void* slot : slots) heap.release(slot);
}

TEST(RecordHeap, ReleasedSlotsAreGivenOutAgainBeforeANewBlockIsMapped) {
  RecordHeap heap(kResultLikeSize);
  std::vector<void*> slots = AllocateMany(heap, heap.slotsPerBlock());
  ASSERT_EQ(heap.blocks(), 1u);
  const std::set<void*> freed{slots[3], slots[7]};
  heap.release(slots[3]);
  heap.release(slots[7]);
  EXPECT_TRUE(freed.count(heap.allocate()));
  EXPECT_TRUE(freed.count(heap.allocate()));
  EXPECT_EQ(heap.blocks(), 1u);
  slots.push_back(heap.allocate());  // the block is full again
  EXPECT_EQ(heap.blocks(), 2u);
  slots.erase(std::remove_if(slots.begin(), slots.end(), [&](void* s) { return freed.count(s); }), slots.end());
  for (void* slot : slots) heap.release(slot);
  for (void* slot : freed) heap.release(slot);
}

TEST(RecordHeap, EmptyBlocksGoBackToTheSystemButOneIsKept) {
  RecordHeap heap(4028);
  std::vector<void*> slots = AllocateMany(heap, 3 * heap.slotsPerBlock());
  EXPECT_EQ(heap.blocks(), 3u);
  for (void* slot : slots) heap.release(slot);
  EXPECT_EQ(heap.blocks(), 1u);
  // One made and freed again and again keeps to the spare block.
  for (int i = 0; i < 1000; ++i) heap.release(heap.allocate());
  EXPECT_EQ(heap.blocks(), 1u);
}

TEST(RecordHeap, TooLargeASlotIsRefused) {
  EXPECT_THROW(RecordHeap heap(std::size_t{1} << 20), std::bad_alloc);
}
