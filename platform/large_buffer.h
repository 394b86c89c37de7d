#pragma once
// An uninitialised byte buffer for whole files and other large reads. Buffers of several
// megabytes are asked for in huge pages where the system offers them: filling fresh memory page
// by page costs a fault per 4 KiB, which dominates reading a large file on some machines.
#include <cstddef>
#include <optional>
#include <string_view>

namespace orva::platform {

class LargeBuffer {
 public:
  // None when the memory cannot be had.
  static std::optional<LargeBuffer> Make(std::size_t size);

  LargeBuffer(LargeBuffer&& other) noexcept;
  LargeBuffer& operator=(LargeBuffer&& other) noexcept;
  LargeBuffer(const LargeBuffer&) = delete;
  LargeBuffer& operator=(const LargeBuffer&) = delete;
  ~LargeBuffer();

  char* data() { return data_; }
  const char* data() const { return data_; }
  std::size_t size() const { return size_; }
  std::string_view view() const { return {data_, size_}; }

 private:
  LargeBuffer(char* data, std::size_t size, bool mapped) : data_(data), size_(size), mapped_(mapped) {}
  void release();

  char* data_ = nullptr;
  std::size_t size_ = 0;
  bool mapped_ = false;
};

}  // namespace orva::platform
