#pragma once
// Memory for records a program keeps by the thousand (the results of a loaded table and their
// spectra): slots of one size, carved from 2 MiB blocks that lie in huge pages where the system
// offers them. In ordinary pages fresh memory costs a fault per 4 KiB, which on some machines is
// most of the time it takes to make ten thousand records. A block goes back to the system when
// its last slot is released, but for one kept spare, so that a record made and freed again and
// again does not map and clear a block each time. Safe to use from several threads.
#include <cstddef>
#include <mutex>
#include <new>

namespace orva::platform {

class RecordHeap {
 public:
  // Slots of slotSize bytes (at most a quarter of a block), aligned for any object.
  explicit RecordHeap(std::size_t slotSize);
  RecordHeap(const RecordHeap&) = delete;
  RecordHeap& operator=(const RecordHeap&) = delete;
  // Every slot must have been released.
  ~RecordHeap();

  // An uninitialised slot; throws std::bad_alloc when no memory can be had.
  void* allocate();
  // A slot that allocate gave, once.
  void release(void* slot) noexcept;

  // Blocks mapped now, the spare included.
  std::size_t blocks() const;
  std::size_t slotsPerBlock() const { return slotsPerBlock_; }

 private:
  struct Block;
  Block* mapBlock();
  void unlink(Block* block);
  void pushPartial(Block* block);

  std::size_t slotSize_;
  std::size_t slotsPerBlock_;
  mutable std::mutex mutex_;
  Block* partial_ = nullptr;  // blocks with a free slot, the one most recently freed into first
  Block* spare_ = nullptr;    // an empty block kept back
  std::size_t blocks_ = 0;
};

// The address checker sees records as any other allocation when they come from the ordinary heap.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kRecordHeapInUse = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kRecordHeapInUse = false;
#else
inline constexpr bool kRecordHeapInUse = true;
#endif
#else
inline constexpr bool kRecordHeapInUse = true;
#endif

// The heap of the records of type T, made on first use and never destroyed: a record may be
// freed after every other static object is gone.
template <class T>
RecordHeap& RecordHeapOf() {
  static auto* const heap = new RecordHeap(sizeof(T));
  return *heap;
}

// A record type's own operator new and delete call these; a derived type of another size takes
// the ordinary heap.
template <class T>
void* NewRecord(std::size_t size) {
  if (!kRecordHeapInUse || size != sizeof(T)) return ::operator new(size);
  return RecordHeapOf<T>().allocate();
}

template <class T>
void DeleteRecord(void* record, std::size_t size) noexcept {
  if (!kRecordHeapInUse || size != sizeof(T)) return ::operator delete(record);
  RecordHeapOf<T>().release(record);
}

}  // namespace orva::platform
