/*
 * Checks the host's view of the command set against fixed expectations and against the simulated
 * meters. A protocol version selects a generation, and generation and logical command together
 * select an opcode, or kNoOpcode where that generation lacks the command. The catalogue adds the
 * data phase and block length of a command. Opcodes are compared with the simulator in all
 * generations, catalogue entries in generation 6.
 */
#include "instrument/device/command_table.h"

#include <gtest/gtest.h>

#include "instrument/device/command_catalogue.h"
#include "instrument/sim/sim_opcodes.h"

namespace orva {
namespace {

// Versions 257 to 263 map to version - 257, so 260 gives 3. The values tried outside that range,
// 256 among them, fall back to generation 6.
TEST(ProtocolGeneration, VersionsMapToGenerations) {
  const std::pair<std::uint16_t, int> cases[] = {{256, 6}, {257, 0}, {258, 1}, {259, 2}, {260, 3},
                                                 {261, 4}, {262, 5}, {263, 6}, {0, 6},   {65535, 6}};
  for (const auto& [version, generation] : cases)
    EXPECT_EQ(ProtocolGenerationOf(version), generation) << version;
}

struct OpcodeCase {
  int command;
  int generation;
  std::uint16_t opcode;
};

// Commands can appear from some generation on: 14 is absent in generation 0 and present in 1. An
// opcode does not identify a command by itself, since 0x1008 is command 55 in generation 4 and
// command 81 in generation 6. The lookup takes the generation first, the reverse of the order in
// these rows.
TEST(CommandTable, LooksOpcodesUpByCommandAndGeneration) {
  const OpcodeCase cases[] = {{0, 0, 0x0002},
                              {7, 0, 0x0009},
                              {8, 0, kNoOpcode},
                              {9, 1, 0x0011},
                              {13, 0, 0x1004},
                              {14, 0, kNoOpcode},
                              {14, 1, 0x1005},
                              {29, 0, 0x3008},
                              {42, 0, 0x4014},
                              {43, 1, kNoOpcode},
                              {43, 2, 0x5000},
                              {44, 2, 0x3009},
                              {50, 3, 0x5006},
                              {51, 2, kNoOpcode},
                              {51, 3, 0x1007},
                              {52, 3, 0x1006},
                              {54, 3, kNoOpcode},
                              {54, 4, 0x6001},
                              {55, 4, 0x1008},
                              {58, 4, 0x0014},
                              {59, 6, kNoOpcode},
                              {60, 6, kNoOpcode},
                              {63, 5, kNoOpcode},
                              {63, 6, 0x0019},
                              {69, 6, 0x0025},
                              {71, 6, 0x9001},
                              {73, 6, 0x6011},
                              {76, 6, 0x9004},
                              {79, 6, 0x4017},
                              {80, 6, 0x5007},
                              {81, 5, kNoOpcode},
                              {81, 6, 0x1008},
                              {83, 6, 0x6021},
                              {84, 3, 0x5011},
                              {85, 6, 0x9005},
                              {86, 4, kNoOpcode},
                              {86, 5, 0x0027},
                              {87, 2, kNoOpcode},
                              {87, 3, 0x0028},
                              // out of range
                              {88, 6, kNoOpcode},
                              {-1, 6, kNoOpcode},
                              {0, 7, kNoOpcode},
                              {0, -1, kNoOpcode}};
  for (const OpcodeCase& c : cases)
    EXPECT_EQ(CmdLookupOpcode(c.generation, c.command), c.opcode)
        << "command " << c.command << " generation " << c.generation;
}

TEST(CommandTable, TheLatestGenerationHasEveryCommandButTwo) {
  for (int command = 0; command < kLogicalCommandCount; ++command)
    EXPECT_EQ(CmdLookupOpcode(6, command) == kNoOpcode, command == 59 || command == 60) << command;
}

// The meters' firmware tables are kept apart from the host's table; they must agree on which
// opcodes each generation has, both ways.
TEST(CommandTable, AgreesWithTheSimulatedMetersInEveryGeneration) {
  for (int g = 0; g < kProtocolGenerations; ++g) {
    // Indexed by opcode and rebuilt for each generation, so an opcode known in one generation
    // cannot hide a gap in another.
    std::vector<bool> hostHas(65536, false);
    for (int command = 0; command < kLogicalCommandCount; ++command) {
      const std::uint16_t opcode = CmdLookupOpcode(g, command);
      if (opcode == kNoOpcode) continue;
      hostHas[opcode] = true;
      EXPECT_TRUE(SimFindOpcode(opcode, g)) << "generation " << g << " command " << command;
    }
    // The counter is an int because a 16-bit one would wrap to 0 before reaching 65536 and never
    // end the loop.
    for (int opcode = 0; opcode < 65536; ++opcode) {
      // These two opcodes are exempt from the reverse check, so a meter may know them without a
      // logical command on the host.
      if (opcode == kOpcodeProbe || opcode == kOpcodeProtocolVersion) continue;
      if (SimFindOpcode(static_cast<std::uint16_t>(opcode), g)) {
        EXPECT_TRUE(hostHas[opcode]) << "generation " << g << " opcode " << std::hex << opcode;
      }
    }
  }
}

TEST(CommandCatalogue, DataPhasesAgreeWithTheSimulatedMeters) {
  int entries = 0;
  for (int command = 0; command < kLogicalCommandCount; ++command) {
    const auto entry = CmdCatalogueEntry(command);
    // Commands without a catalogue entry are passed over here, and the count after the loop keeps
    // a shrunken catalogue from passing unnoticed.
    if (!entry) continue;
    ++entries;
    const auto meter = SimFindOpcode(CmdLookupOpcode(6, command), 6);
    ASSERT_TRUE(meter) << command;
    const SimPhase expected = entry->phase == DataPhase::Read    ? SimPhase::ToHost
                              : entry->phase == DataPhase::Write ? SimPhase::FromHost
                                                                 : SimPhase::None;
    EXPECT_EQ(meter->phase, expected) << command;
    // Parameter words start 4 bytes into the block, so 3 words need at least 4 + 4 * 3 = 16 bytes;
    // a longer block is accepted. Without parameters the check is skipped, because a block may
    // then be as short as the 2-byte opcode.
    if (meter->parameterWords > 0) {
      EXPECT_GE(entry->blockLength, 4u + 4u * meter->parameterWords) << command;
    }
  }
  // Adding or removing a catalogue entry means updating this number.
  EXPECT_EQ(entries, 35);
  EXPECT_FALSE(CmdCatalogueEntry(59));
}

}  // namespace
}  // namespace orva
