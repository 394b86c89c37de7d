#pragma once
// The command frame that goes to a meter and the status frame that comes back.
// All fields are little-endian.
#include <array>
#include <cstddef>
#include <cstdint>

namespace orva {

inline constexpr std::size_t kCommandFrameSize = 88;
inline constexpr std::size_t kStatusFrameSize = 16;
using CommandFrame = std::array<std::uint8_t, kCommandFrameSize>;
using StatusFrame = std::array<std::uint8_t, kStatusFrameSize>;

inline constexpr std::uint32_t kCommandMagic = 0x55443322;
inline constexpr std::uint32_t kStatusMagic = 0x55443311;
inline constexpr std::uint16_t kStatusSuccess = 0x8000;

// Command frame: offsets of its fields.
inline constexpr std::size_t kFrameMagic = 0;
inline constexpr std::size_t kFrameTransactionId = 4;
inline constexpr std::size_t kFramePayloadLength = 8;
inline constexpr std::size_t kFrameLength = 16;
inline constexpr std::size_t kFrameBlockLength = 20;
inline constexpr std::size_t kFrameOpcode = 24;
inline constexpr std::size_t kFrameParameters = 28;
// The block runs from the opcode to the end of the parameters.
inline constexpr std::uint32_t kFrameHeaderSize = 24;
inline constexpr std::uint32_t kBlockWithoutParameters = 2;
inline constexpr std::uint32_t kLongestBlock = 64;

// Status frame: offsets of the fields the host examines.
inline constexpr std::size_t kStatusMagicOffset = 0;
inline constexpr std::size_t kStatusTransactionId = 4;
inline constexpr std::size_t kStatusWord = 12;

// Zero-fills the frame and sets magic, a fresh transaction id, the lengths and the opcode.
// False, with the frame untouched, for a block length outside 2 to 64.
bool CmdBuildHeader(CommandFrame& frame, std::uint16_t opcode, std::uint32_t blockLength,
                    std::uint32_t payloadLength);
// Parameter word k; false when the frame's block has no room for it.
bool CmdSetParameter(CommandFrame& frame, std::size_t k, std::uint32_t value);
// How many parameter words a block of this length holds.
std::size_t CmdParameterWords(std::uint32_t blockLength);

// A pseudo-random transaction id below 65536, never the same twice in a row.
std::uint32_t CmdNextTransactionId();

}  // namespace orva
