#pragma once
// A host that talks to the simulated bridge in hand-made frames, byte by byte as the meters'
// protocol lays them out, without the library's own protocol code.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "instrument/sim/sim_bridge.h"

namespace orva::testing {

using Bytes = std::vector<std::uint8_t>;

// A meter known only by its USB serial text.
inline SimMeterConfig named(const char* usbSerial) {
  SimMeterConfig config;
  config.usbSerial = usbSerial;
  return config;
}

inline void put32(Bytes& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
inline std::uint32_t get32(const Bytes& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
inline std::uint16_t get16(const Bytes& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// A command frame: block 2 without parameters, else opcode, reserved half-word and the words.
inline Bytes frame(std::uint16_t opcode, std::uint32_t id, std::uint32_t payloadLength,
                   const std::vector<std::uint32_t>& parameters = {}) {
  const std::uint32_t block = parameters.empty() ? 2 : 4 + 4 * static_cast<std::uint32_t>(parameters.size());
  Bytes b(24 + block, 0);
  put32(b, 0, 0x55443322);
  put32(b, 4, id);
  put32(b, 8, payloadLength);
  put32(b, 16, 24 + block);
  put32(b, 20, block);
  b[24] = static_cast<std::uint8_t>(opcode);
  b[25] = static_cast<std::uint8_t>(opcode >> 8);
  for (std::size_t k = 0; k < parameters.size(); ++k) put32(b, 28 + 4 * k, parameters[k]);
  return b;
}

struct Status {
  std::uint32_t magic = 0;
  std::uint32_t id = 0;
  std::uint16_t word = 0;
};

class RawHost {
 public:
  RawHost(SimBridge& bridge, std::uint32_t index = 0) : bridge_(bridge) {
    EXPECT_EQ(bridge_.open(index, handle_), kBridgeOk);
  }
  UsbHandle handle() const { return handle_; }

  int write(const Bytes& bytes) {
    std::uint32_t written = 0;
    return bridge_.write(handle_, bytes, written, 1000);
  }
  // Reads up to n bytes; what came, or nothing with the status in `status`.
  Bytes read(std::size_t n, int* status = nullptr) {
    Bytes b(n, 0);
    std::uint32_t got = 0;
    const int s = bridge_.read(handle_, b, got, 1000);
    if (status) *status = s;
    b.resize(s == kBridgeOk ? got : 0);
    return b;
  }
  Status status() {
    const Bytes b = read(16);
    EXPECT_EQ(b.size(), 16u);
    if (b.size() != 16) return {};
    return {get32(b, 0), get32(b, 4), get16(b, 12)};
  }
  // Sends a command whose answer, if any, is `answer` bytes; returns the answer and the status.
  std::pair<Bytes, Status> transact(const Bytes& command, std::size_t answer = 0) {
    EXPECT_EQ(write(command), kBridgeOk);
    Bytes data = answer ? read(answer) : Bytes{};
    return {data, status()};
  }

 private:
  SimBridge& bridge_;
  UsbHandle handle_ = 0;
};

}  // namespace orva::testing
