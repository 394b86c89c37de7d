/*
 * Tells a sender how long a command's block is and which way its data moves. The table is fixed at
 * compile time and keyed by logical command, not by opcode, so an entry holds for whichever
 * protocol generation supplies the opcode. CmdSend takes both its parameter limit and its transfer
 * direction from here.
 */
#include "instrument/device/command_catalogue.h"

#include <algorithm>
#include <iterator>

#include "instrument/device/command_table.h"

namespace orva {
namespace {

constexpr auto R = DataPhase::Read;
constexpr auto W = DataPhase::Write;
constexpr auto N = DataPhase::None;

// The block length sets the room for parameter words: 2 holds none, 8 one, 12 two, 16 three, 24
// five and 40 nine. Each command stands here once, as the search stops at the first match.
constexpr CatalogueEntry kCatalogue[] = {
    {kCmdDescriptor, 2, R},
    {kCmdSpectrum, 2, R},
    {kCmdComputedValues, 2, R},
    {kCmdInformationBlock, 2, R},
    {kCmdRawCounts, 2, R},
    {kCmdSensorTemperature, 2, R},
    {kCmdSetClock, 2, W},
    {kCmdBasicCapture, 16, N},
    {kCmdDarkCalibrateFast, 8, N},
    {kCmdBusyPoll, 2, R},
    {kCmdDarkCalibrateNormal, 8, N},
    {kCmdFileLargestChunk, 2, R},
    {kCmdFileOpenName, 2, W},
    {kCmdFileInformation, 2, R},
    {kCmdFileStartTransfer, 12, N},
    {kCmdFileData, 2, R},
    {kCmdFileEndTransfer, 2, N},
    {kCmdExtendedCapture, 40, N},
    {kCmdFlickerStart, 24, N},
    {kCmdFlickerRead, 16, R},
    {kCmdShutter, 24, N},
    {kCmdSetUserGains, 2, W},
    {kCmdGetUserGains, 2, R},
    {kCmdSetMaxIntegration, 2, W},
    {kCmdGetMaxIntegration, 2, R},
    {kCmdReadMatrixSlot, 12, R},
    {kCmdSelectMatrixSlot, 2, W},
    {kCmdGetMatrixSlot, 2, R},
    {kCmdGetExposureMode, 2, R},
    {kCmdBurstStart, 24, N},
    {kCmdBurstRead, 16, R},
    {kCmdOpenSetup, 16, N},
    {kCmdBurstFramesStart, 16, N},
    {kCmdBurstFramesRead, 16, R},
    {kCmdSensorHead, 2, R},
};

}  // namespace

std::optional<CatalogueEntry> CmdCatalogueEntry(int logicalCommand) {
  const auto found = std::find_if(std::begin(kCatalogue), std::end(kCatalogue),
                                  [&](const CatalogueEntry& e) { return e.command == logicalCommand; });
  if (found == std::end(kCatalogue)) return std::nullopt;
  return *found;
}

}  // namespace orva
