/*
 * Expands a compact list of row ranges, at compile time, into a full grid of opcodes by logical
 * command and generation, and answers lookups from that grid. Combinations that do not exist hold
 * kNoOpcode, so a lookup needs no separate test for them.
 */
#include "instrument/device/command_table.h"

#include <array>

namespace orva {
namespace {

// Rows first..last take consecutive opcodes from `opcode` in generations `since` to 6.
struct RowRange {
  int first;
  int last;
  std::uint16_t opcode;
  // The first generation that has these rows; with kLatest they exist in generation 6 alone.
  int since;
};

constexpr int kLatest = kProtocolGenerations - 1;

constexpr RowRange kRows[] = {
    {0, 7, 0x0002, 0},         {8, 9, 0x0010, 1},         {10, 13, 0x1001, 0},
    {14, 14, 0x1005, 1},       {15, 18, 0x2001, 0},       {19, 21, 0x2010, 0},
    {22, 29, 0x3001, 0},       {30, 33, 0x3010, 0},       {34, 37, 0x4000, 0},
    {38, 42, 0x4010, 0},       {43, 43, 0x5000, 2},       {44, 44, 0x3009, 2},
    {45, 50, 0x5001, 3},       {51, 51, 0x1007, 3},       {52, 52, 0x1006, 3},
    {53, 54, 0x6000, 4},       {55, 55, 0x1008, 4},       {56, 56, 0x5010, 4},
    {57, 58, 0x0013, 4},       {61, 63, 0x0017, kLatest}, {64, 69, 0x0020, kLatest},
    {70, 71, 0x9000, kLatest}, {72, 73, 0x6010, kLatest}, {74, 76, 0x9002, kLatest},
    {77, 79, 0x4015, kLatest}, {80, 80, 0x5007, kLatest}, {81, 81, 0x1008, kLatest},
    {82, 83, 0x6020, kLatest}, {84, 84, 0x5011, 3},       {85, 85, 0x9005, kLatest},
    {86, 86, 0x0027, 5},       {87, 87, 0x0028, 3},
};  // rows 59 and 60 have no opcode in any generation

using CommandTable = std::array<std::array<std::uint32_t, kProtocolGenerations>, kLogicalCommandCount>;

// For example, {8, 9, 0x0010, 1} gives row 9 the opcode 0x0011 in generations 1 to 6 and leaves it
// without one in generation 0.
constexpr CommandTable buildTable() {
  CommandTable table{};
  // Has to come before the ranges are written, since a cell left at 0 would pass for a real
  // opcode.
  for (auto& row : table) row.fill(kNoOpcode);
  for (const RowRange& range : kRows)
    for (int row = range.first; row <= range.last; ++row)
      for (int g = range.since; g < kProtocolGenerations; ++g)
        table[row][g] = static_cast<std::uint32_t>(range.opcode + (row - range.first));
  return table;
}

constexpr CommandTable kCommandTable = buildTable();

}  // namespace

// Version 260 gives 3, while 256 and 263 both give 6.
int ProtocolGenerationOf(std::uint16_t protocolVersion) {
  if (protocolVersion >= 257 && protocolVersion <= 262) return protocolVersion - 257;
  return kLatest;
}

std::uint16_t CmdLookupOpcode(int generation, int logicalCommand) {
  // Both numbers index the grid directly and std::array's operator[] is not bound to check them,
  // so the range test comes first.
  if (generation < 0 || generation >= kProtocolGenerations || logicalCommand < 0 ||
      logicalCommand >= kLogicalCommandCount)
    return kNoOpcode;
  return static_cast<std::uint16_t>(kCommandTable[logicalCommand][generation] & 0xFFFF);
}

}  // namespace orva
