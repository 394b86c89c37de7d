// Three version texts, split at line breaks, compared both ways: the comparison is an order, so
// a text is up to date with itself, of two texts one is up to date with the other, and being up
// to date carries over from one text to the next. A wrapped part breaks all three.
#include <cstdlib>
#include <string_view>

#include "app/firmware/firmware_version.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using orva::IsUpToDate;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::string_view texts[3];
  for (std::string_view& text : texts) {
    const std::size_t end = rest.find('\n');
    text = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  const auto& [a, b, c] = texts;
  if (!IsUpToDate(a, a)) std::abort();
  if (!IsUpToDate(a, b) && !IsUpToDate(b, a)) std::abort();
  if (IsUpToDate(a, b) && IsUpToDate(b, c) && !IsUpToDate(a, c)) std::abort();
  return 0;
}
