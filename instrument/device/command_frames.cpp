/*
 * Builds a command frame in the caller's buffer. CmdBuildHeader has to run first, since it clears
 * the frame and stores the block length that CmdSetParameter reads back as its limit. Transaction
 * ids come from one generator state, shared by all threads under a mutex.
 */
#include "instrument/device/command_frames.h"

#include <mutex>
#include <random>

#include "instrument/usb/byte_order.h"

namespace orva {

// Lengths below 8 are caught first, as the unsigned subtraction would wrap. The longest block, 64,
// gives 15 words, the last ending at byte 88, the frame's size.
std::size_t CmdParameterWords(std::uint32_t blockLength) {
  // Word k is present when the block length is at least 8 + 4k.
  return blockLength < 8 ? 0 : (blockLength - 8) / 4 + 1;
}

bool CmdBuildHeader(CommandFrame& frame, std::uint16_t opcode, std::uint32_t blockLength,
                    std::uint32_t payloadLength) {
  if (blockLength < kBlockWithoutParameters || blockLength > kLongestBlock) return false;
  frame.fill(0);
  StoreLe32(frame, kFrameMagic, kCommandMagic);
  StoreLe32(frame, kFrameTransactionId, CmdNextTransactionId());
  StoreLe32(frame, kFramePayloadLength, payloadLength);
  StoreLe32(frame, kFrameLength, kFrameHeaderSize + blockLength);
  StoreLe32(frame, kFrameBlockLength, blockLength);
  StoreLe16(frame, kFrameOpcode, opcode);
  return true;
}

bool CmdSetParameter(CommandFrame& frame, std::size_t k, std::uint32_t value) {
  if (k >= CmdParameterWords(LoadLe32(frame, kFrameBlockLength))) return false;
  StoreLe32(frame, kFrameParameters + 4 * k, value);
  return true;
}

std::uint32_t CmdNextTransactionId() {
  // One generator for the process, as commands to every meter draw from it.
  static std::mutex guard;
  static std::minstd_rand engine(std::random_device{}());
  // Starts outside the id range, so the first draw is always accepted.
  static std::uint32_t last = 0x10000;
  std::lock_guard lock(guard);
  std::uint32_t id;
  do {
    id = static_cast<std::uint32_t>(engine() % 65536);
  } while (id == last);
  last = id;
  return id;
}

}  // namespace orva
