#pragma once
// How each logical command the library sends goes on the wire: the length of its block
// (opcode and parameter words) and the direction of its data phase.
#include <cstdint>
#include <optional>

namespace orva {

enum class DataPhase { None, Read, Write };

struct CatalogueEntry {
  int command = 0;
  std::uint32_t blockLength = 2;
  DataPhase phase = DataPhase::None;
};

// The entry of a logical command; none for a command the library never sends.
std::optional<CatalogueEntry> CmdCatalogueEntry(int logicalCommand);

}  // namespace orva
