#include "tests/fuzz/libusb_session.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace orva::fuzz {

namespace {

constexpr std::uint32_t kMostSerials = 4;

// Reads and writes of a command, its status and its data phases: sizes that are whole packets,
// less than one and more than several.
enum class Way { kWrite, kRead };
constexpr std::array<std::pair<Way, std::size_t>, 8> kTransfers{{{Way::kWrite, 24},
                                                                 {Way::kRead, 16},
                                                                 {Way::kWrite, 24},
                                                                 {Way::kRead, 80},
                                                                 {Way::kRead, 2100},
                                                                 {Way::kRead, 5},
                                                                 {Way::kWrite, 3000},
                                                                 {Way::kRead, 16}}};
constexpr std::uint32_t kTimeoutMs = 1000;

}  // namespace

std::vector<std::uint8_t> RunLibusbSession(LibusbBridge& bridge) {
  std::vector<std::uint8_t> received;
  std::uint32_t count = 0;
  if (bridge.deviceCount(count) != kBridgeOk) count = 0;
  for (std::uint32_t index = 0; index <= std::min(count, kMostSerials); ++index) {
    std::array<char, kBridgeSerialBufferSize> text;
    text.fill('x');
    if (bridge.serialText(index, text) == kBridgeOk && std::memchr(text.data(), '\0', text.size()) == nullptr)
      std::abort();
  }
  UsbHandle handle = 0;
  if (bridge.open(0, handle) != kBridgeOk) return received;
  for (const auto& [way, size] : kTransfers) {
    std::vector<std::uint8_t> buffer(size, 0x5A);
    std::uint32_t moved = 0;
    if (way == Way::kWrite) {
      bridge.write(handle, buffer, moved, kTimeoutMs);
    } else {
      bridge.read(handle, buffer, moved, kTimeoutMs);
      if (moved <= size) received.insert(received.end(), buffer.begin(), buffer.begin() + moved);
    }
    if (moved > size) std::abort();
  }
  bridge.close(handle);
  return received;
}

}  // namespace orva::fuzz
