#include "instrument/sim/sim_opcodes.h"

#include <algorithm>
#include <iterator>

namespace orva {
namespace {

// Opcodes in ranges, each with the firmware generation that introduced it.
struct OpcodeRange {
  std::uint16_t first;
  std::uint16_t last;
  int sinceGeneration;
};

constexpr OpcodeRange kCommandSet[] = {
    {0x0002, 0x0009, 0}, {0x0010, 0x0011, 1}, {0x0013, 0x0014, 4}, {0x0017, 0x0019, 6}, {0x0020, 0x0025, 6},
    {0x0027, 0x0027, 5}, {0x0028, 0x0028, 3}, {0x1001, 0x1004, 0}, {0x1005, 0x1005, 1}, {0x1006, 0x1007, 3},
    {0x1008, 0x1008, 4}, {0x2001, 0x2004, 0}, {0x2010, 0x2012, 0}, {0x3001, 0x3008, 0}, {0x3009, 0x3009, 2},
    {0x3010, 0x3013, 0}, {0x4000, 0x4003, 0}, {0x4010, 0x4014, 0}, {0x4015, 0x4017, 6}, {0x5000, 0x5000, 2},
    {0x5001, 0x5006, 3}, {0x5007, 0x5007, 6}, {0x5010, 0x5010, 4}, {0x5011, 0x5011, 3}, {0x6000, 0x6001, 4},
    {0x6010, 0x6011, 6}, {0x6020, 0x6021, 6}, {0x9000, 0x9005, 6},
};

using P = SimPhase;

// What the firmware knows of the opcodes whose meaning it models; any other opcode of its
// command set is accepted and answered with zeros.
constexpr SimOpcode kKnown[] = {
    {kSimOpDescriptor, P::ToHost, 80, 0, false},
    {0x0003, P::ToHost, 0, 0, false},    // spectrum
    {0x0004, P::ToHost, 164, 0, false},  // computed values
    {kSimOpInformation, P::ToHost, 44, 0, false},
    {0x0006, P::ToHost, 0, 0, false},     // raw counts
    {0x0007, P::ToHost, 8, 0, false},     // sensor temperature
    {0x0009, P::FromHost, 40, 0, false},  // clock
    {0x0013, P::FromHost, 52, 0, false},  // user gains
    {0x0014, P::ToHost, 52, 0, false},
    {0x0017, P::FromHost, 8, 0, false},  // maximum integration time
    {0x0018, P::ToHost, 8, 0, false},
    {0x0020, P::ToHost, 168, 1, false},  // matrix slot
    {0x0021, P::FromHost, 8, 0, false},
    {0x0022, P::ToHost, 8, 0, false},
    {0x0024, P::ToHost, 8, 0, false},  // exposure mode
    {0x0027, P::ToHost, 8, 0, false},  // sensor head
    {kSimOpProbe, P::ToHost, 8, 0, false},
    {kSimOpVersion, P::ToHost, 8, 0, false},
    {0x1001, P::None, 0, 3, true},  // basic capture
    {0x1002, P::None, 0, 1, true},  // dark calibration, fast
    {kSimOpBusyPoll, P::ToHost, 12, 0, false},
    {0x1004, P::None, 0, 1, true},  // dark calibration, normal
    {0x1007, P::None, 0, 9, true},  // extended capture
    {0x1008, P::None, 0, 2, true},
    {0x4000, P::ToHost, 8, 0, false},      // file store: largest chunk
    {0x4002, P::FromHost, 132, 0, false},  // open by name
    {0x4010, P::ToHost, 12, 0, false},     // file information
    {0x4011, P::None, 0, 2, true},         // start a transfer
    {kSimOpFileData, P::ToHost, 0, 0, true},  // one chunk (from the host while a file is written)
    {0x4014, P::None, 0, 0, false},        // end a transfer
    {0x5010, P::None, 0, 1, false},        // shutter
    {kSimOpFlickerStart, P::None, 0, 3, true},
    {kSimOpFlickerRead, P::ToHost, 0, 1, false},
    {kSimOpBurstStart, P::None, 0, 3, true},
    {kSimOpBurstRead, P::ToHost, 0, 1, false},
    {kSimOpBurstFramesStart, P::None, 0, 2, true},
    {kSimOpBurstFramesRead, P::ToHost, 0, 1, false},
};

bool inCommandSet(std::uint16_t opcode, int generation) {
  if (opcode == kSimOpProbe || opcode == kSimOpVersion) return true;
  return std::any_of(std::begin(kCommandSet), std::end(kCommandSet), [&](const OpcodeRange& r) {
    return opcode >= r.first && opcode <= r.last && generation >= r.sinceGeneration;
  });
}

}  // namespace

int SimFirmwareGeneration(std::uint16_t protocolVersion) {
  switch (protocolVersion) {
    case 257:
      return 0;
    case 258:
      return 1;
    case 259:
      return 2;
    case 260:
      return 3;
    case 261:
      return 4;
    case 262:
      return 5;
    default:
      return 6;
  }
}

std::optional<SimOpcode> SimFindOpcode(std::uint16_t opcode, int generation) {
  if (!inCommandSet(opcode, generation)) return std::nullopt;
  const auto known = std::find_if(std::begin(kKnown), std::end(kKnown),
                                  [&](const SimOpcode& k) { return k.opcode == opcode; });
  if (known != std::end(kKnown)) return *known;
  SimOpcode plain;
  plain.opcode = opcode;
  return plain;
}

}  // namespace orva
