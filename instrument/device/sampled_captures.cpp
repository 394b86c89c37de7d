#include "instrument/device/sampled_captures.h"

#include <bit>
#include <limits>

#include "instrument/device/command_routines.h"
#include "instrument/device/command_table.h"
#include "instrument/device/wait_ready.h"

namespace orva {
namespace {

// Room in buffer for count samples, and an answer that a transfer can announce.
bool fits(std::uint64_t count, std::span<std::uint16_t> buffer) {
  return count <= buffer.size() && count <= std::numeric_limits<std::uint32_t>::max() / 2;
}

// Reads the first count samples of buffer with a read-out command whose one parameter is
// readParameter. The meter sends them little-endian.
bool readCounts(DeviceContext& device, int command, std::uint32_t readParameter, std::uint64_t count,
                std::span<std::uint16_t> buffer) {
  const std::span<std::uint8_t> bytes(reinterpret_cast<std::uint8_t*>(buffer.data()), 2 * count);
  if (!CmdSend(device, command, {readParameter}, bytes)) return false;
  if constexpr (std::endian::native == std::endian::big) {
    for (std::uint64_t i = 0; i < count; ++i)
      buffer[i] = static_cast<std::uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
  }
  return true;
}

}  // namespace

bool DevFlickerCapture(DeviceContext& device, std::uint32_t channel, std::uint32_t sampleRate,
                       std::uint32_t sampleCount, std::span<std::uint16_t> samples) {
  if (!fits(sampleCount, samples)) return false;
  return CmdSend(device, kCmdFlickerStart, {sampleRate, sampleCount, channel}) &&
         DevWaitReady(device, kReadyTimeoutWork) &&
         readCounts(device, kCmdFlickerRead, sampleCount, sampleCount, samples);
}

bool DevBurstCapture(DeviceContext& device, std::uint32_t integrationTime, std::uint32_t frameRate,
                     std::uint32_t frameCount, std::span<std::uint16_t> frames, std::uint32_t pixels) {
  const std::uint64_t count = std::uint64_t{frameCount} * pixels;
  if (!fits(count, frames)) return false;
  return CmdSend(device, kCmdBurstStart, {frameRate, frameCount, integrationTime}) &&
         DevWaitReady(device, kReadyTimeoutWork) &&
         readCounts(device, kCmdBurstRead, static_cast<std::uint32_t>(count), count, frames);
}

bool DevBurstFramesCapture(DeviceContext& device, std::uint32_t integrationTime, std::uint32_t frameCount,
                           std::span<std::uint16_t> frames, std::uint32_t pixels) {
  const std::uint64_t count = std::uint64_t{frameCount} * pixels;
  if (!fits(count, frames)) return false;
  return CmdSend(device, kCmdBurstFramesStart, {integrationTime, frameCount}) &&
         DevWaitReady(device, kReadyTimeoutWork) &&
         readCounts(device, kCmdBurstFramesRead, frameCount, count, frames);
}

}  // namespace orva
