#pragma once
// The command set of the simulated meter's firmware: which opcodes each firmware generation
// understands, and how the ones with a known meaning behave on the wire.
#include <cstdint>
#include <optional>

namespace orva {

// How a command's data phase runs, seen from the host.
enum class SimPhase { None, ToHost, FromHost };

struct SimOpcode {
  std::uint16_t opcode = 0;
  SimPhase phase = SimPhase::None;
  // Bytes of a fixed-size answer or payload; 0 when the command's parameters decide.
  std::uint32_t dataLength = 0;
  // Parameter words the firmware needs in the frame.
  std::uint8_t parameterWords = 0;
  // The meter reports busy on the ready poll after this command until its work is done.
  bool startsWork = false;
};

inline constexpr std::uint16_t kSimOpProbe = 0x0101;
inline constexpr std::uint16_t kSimOpVersion = 0x0102;
inline constexpr std::uint16_t kSimOpDescriptor = 0x0002;
inline constexpr std::uint16_t kSimOpInformation = 0x0005;
inline constexpr std::uint16_t kSimOpBusyPoll = 0x1003;
inline constexpr std::uint16_t kSimOpFileData = 0x4013;
inline constexpr std::uint16_t kSimOpFlickerStart = 0x6000;
inline constexpr std::uint16_t kSimOpFlickerRead = 0x6001;
inline constexpr std::uint16_t kSimOpBurstStart = 0x6010;
inline constexpr std::uint16_t kSimOpBurstRead = 0x6011;
inline constexpr std::uint16_t kSimOpBurstFramesStart = 0x6020;
inline constexpr std::uint16_t kSimOpBurstFramesRead = 0x6021;

// The generation of the command set that a firmware of this protocol version speaks (0 to 6).
int SimFirmwareGeneration(std::uint16_t protocolVersion);

// The opcode as a firmware of this generation knows it; none when that firmware lacks it.
// The probe and the version command are known to every firmware.
std::optional<SimOpcode> SimFindOpcode(std::uint16_t opcode, int generation);

}  // namespace orva
