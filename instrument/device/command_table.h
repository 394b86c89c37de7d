#pragma once
// Logical commands and the opcodes they have in each protocol generation of the meters.
#include <cstdint>

namespace orva {

inline constexpr int kLogicalCommandCount = 88;
inline constexpr int kProtocolGenerations = 7;
// The opcode of a command that a generation lacks.
inline constexpr std::uint16_t kNoOpcode = 0xFFFF;

// The two commands every meter takes with the same opcode, outside the table.
inline constexpr std::uint16_t kOpcodeProbe = 0x0101;
inline constexpr std::uint16_t kOpcodeProtocolVersion = 0x0102;

// The logical commands the library sends (rows of the table).
enum LogicalCommand : int {
  kCmdDescriptor = 0,
  kCmdSpectrum = 1,
  kCmdComputedValues = 2,
  kCmdInformationBlock = 3,
  kCmdRawCounts = 4,
  kCmdSensorTemperature = 5,
  kCmdSetClock = 7,
  kCmdBasicCapture = 10,
  kCmdDarkCalibrateFast = 11,
  kCmdBusyPoll = 12,
  kCmdDarkCalibrateNormal = 13,
  kCmdFileLargestChunk = 34,
  kCmdFileOpenName = 36,
  kCmdFileInformation = 38,
  kCmdFileStartTransfer = 39,
  kCmdFileData = 41,
  kCmdFileEndTransfer = 42,
  kCmdExtendedCapture = 51,
  kCmdFlickerStart = 53,
  kCmdFlickerRead = 54,
  kCmdShutter = 56,
  kCmdSetUserGains = 57,
  kCmdGetUserGains = 58,
  kCmdSetMaxIntegration = 61,
  kCmdGetMaxIntegration = 62,
  kCmdReadMatrixSlot = 64,
  kCmdSelectMatrixSlot = 65,
  kCmdGetMatrixSlot = 66,
  kCmdGetExposureMode = 68,
  kCmdBurstStart = 72,
  kCmdBurstRead = 73,
  kCmdOpenSetup = 81,
  kCmdBurstFramesStart = 82,
  kCmdBurstFramesRead = 83,
  kCmdSensorHead = 86,
};

// Versions 257 to 262 are generations 0 to 5; every other version is generation 6.
int ProtocolGenerationOf(std::uint16_t protocolVersion);

// The opcode of a logical command in a generation; kNoOpcode when the generation lacks it
// or either number is out of range.
std::uint16_t CmdLookupOpcode(int generation, int logicalCommand);

}  // namespace orva
