#pragma once
// What the simulated bridge was asked, in the order the calls finished, for tests to assert on.
#include <cstdint>
#include <string>

namespace orva {

enum class BridgeOp { DeviceCount, SerialText, Open, Close, Read, Write, SetTimeouts, GetTimeouts };

struct SimCall {
  std::uint64_t ordinal = 0;
  BridgeOp op = BridgeOp::DeviceCount;
  // The meter the call reached; empty for calls on the whole bus or on an unknown handle.
  std::string usbSerial{};
  // Bytes asked for (read, write), the device index (serial text, open) or the handle (close).
  std::uint32_t requested = 0;
  // Bytes moved (read, write), or the device count.
  std::uint32_t transferred = 0;
  std::uint32_t timeoutMs = 0;
  int status = 0;
};

}  // namespace orva
