/*
 * Pins down the byte layout of a command frame and the limits its builders enforce. A frame is a
 * 24-byte little-endian header followed by a block that opens with the 16-bit opcode, with
 * parameter words from byte 28 on. CmdBuildHeader comes first because it records the block length,
 * which decides how many words CmdSetParameter accepts.
 */
#include "instrument/device/command_frames.h"

#include <gtest/gtest.h>

#include <set>

#include "instrument/usb/byte_order.h"

namespace orva {
namespace {

TEST(CommandFrame, ACommandWithoutParametersIs26BytesLong) {
  CommandFrame frame;
  frame.fill(0xCC);
  // The 0xCC fill makes stale bytes visible: the builder must clear the whole frame, not just
  // write its fields. The length at byte 16 is header plus block, 24 + 2 = 26.
  ASSERT_TRUE(CmdBuildHeader(frame, 0x1003, 2, 12));
  EXPECT_EQ(LoadLe32(frame, 0), 0x55443322u);
  EXPECT_LT(LoadLe32(frame, 4), 65536u);
  EXPECT_EQ(LoadLe32(frame, 8), 12u);
  EXPECT_EQ(LoadLe32(frame, 12), 0u);
  EXPECT_EQ(LoadLe32(frame, 16), 26u);
  EXPECT_EQ(LoadLe32(frame, 20), 2u);
  EXPECT_EQ(LoadLe16(frame, 24), 0x1003);
  for (std::size_t i = 26; i < frame.size(); ++i) EXPECT_EQ(frame[i], 0) << "zero-filled at " << i;
}

TEST(CommandFrame, ParameterWordsFitTheBlock) {
  // Word k is present when the block is at least 8 + 4k long.
  const std::pair<std::uint32_t, std::size_t> cases[] = {{2, 0},  {4, 0},  {8, 1},  {12, 2},
                                                         {16, 3}, {24, 5}, {40, 9}, {64, 15}};
  for (const auto& [block, words] : cases) {
    CommandFrame frame;
    ASSERT_TRUE(CmdBuildHeader(frame, 0x1007, block, 0));
    EXPECT_EQ(CmdParameterWords(block), words) << block;
    if (words > 0) {
      EXPECT_TRUE(CmdSetParameter(frame, words - 1, 0xA1B2C3D4)) << block;
      EXPECT_EQ(LoadLe32(frame, 28 + 4 * (words - 1)), 0xA1B2C3D4u);
    }
    // Word indices start at 0, so this is the first one past the end. A 64-byte block holds (64 -
    // 4) / 4 = 15 words, and index 15 is refused.
    EXPECT_FALSE(CmdSetParameter(frame, words, 1)) << block;
  }
}

TEST(CommandFrame, BlocksOutside2To64AreRefused) {
  CommandFrame frame{};
  frame[0] = 0x77;
  EXPECT_FALSE(CmdBuildHeader(frame, 1, 1, 0));
  EXPECT_FALSE(CmdBuildHeader(frame, 1, 65, 0));
  EXPECT_EQ(frame[0], 0x77) << "untouched";
  EXPECT_TRUE(CmdBuildHeader(frame, 1, 64, 0));
  EXPECT_EQ(LoadLe32(frame, 16), 88u);
}

TEST(CommandFrame, TransactionIdsStayBelow65536AndChangeFromCommandToCommand) {
  std::set<std::uint32_t> seen;
  std::uint32_t previous = CmdNextTransactionId();
  for (int i = 0; i < 5000; ++i) {
    const std::uint32_t id = CmdNextTransactionId();
    EXPECT_LT(id, 65536u);
    EXPECT_NE(id, previous);
    previous = id;
    seen.insert(id);
  }
  // Repeats are tolerated as long as they are not consecutive; at most 999 of the 5000 ids may be
  // duplicates.
  EXPECT_GT(seen.size(), 4000u) << "spread over the range";
}

}  // namespace
}  // namespace orva
