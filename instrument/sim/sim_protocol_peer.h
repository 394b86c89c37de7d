#pragma once
// The meter's end of one open connection: takes the host's transfers apart into command
// frames and data phases, has the firmware carry the commands out, and queues the answers
// and status frames as the transfers the host reads, in order, until the host has read them.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <vector>

#include "instrument/sim/sim_bounded_log.h"
#include "instrument/sim/sim_faults.h"
#include "instrument/sim/sim_firmware.h"

namespace orva {

// The frames as the meter knows them.
inline constexpr std::uint32_t kSimCommandMagic = 0x55443322;
inline constexpr std::uint32_t kSimStatusMagic = 0x55443311;
inline constexpr std::size_t kSimFrameHeaderBytes = 24;
inline constexpr std::uint32_t kSimLongestBlock = 64;
inline constexpr std::size_t kSimStatusBytes = 16;

// One command frame as the meter received it.
struct SimCommandRecord {
  std::uint16_t opcode = 0;
  std::uint32_t transactionId = 0;
  std::vector<std::uint32_t> parameters;
  std::uint32_t payloadLength = 0;
  // The data phase the host sent, for commands that take one.
  std::vector<std::uint8_t> payload;
  // The status word sent back; 0 when the frame was not recognised and nothing was answered.
  std::uint16_t statusWord = 0;
};

// The meter keeps the latest commands it received, no more.
inline constexpr std::size_t kSimMeterCommandLog = 4096;

// The commands a meter received since it was last cleared: the latest kSimMeterCommandLog of
// them in full, and how many of each opcode.
class SimCommandLog {
 public:
  void record(SimCommandRecord command);
  void clear();
  std::vector<SimCommandRecord> latest() const { return latest_.entries(); }
  std::size_t count(std::uint16_t opcode) const;

 private:
  SimBoundedLog<SimCommandRecord> latest_{kSimMeterCommandLog};
  std::map<std::uint16_t, std::size_t> counts_;
};

class SimProtocolPeer {
 public:
  SimProtocolPeer(SimFirmware& firmware, SimStatusFaults& faults, SimCommandLog& log)
      : firmware_(firmware), faults_(faults), log_(log) {}

  // One transfer from the host.
  void receive(std::span<const std::uint8_t> transfer);
  // How many bytes a read of `requested` bytes would get now: reads never run past the end of
  // the transfer the meter is sending.
  std::size_t available(std::size_t requested) const;
  // Hands the host up to buffer.size() bytes of the transfer being sent; the count.
  std::size_t send(std::span<std::uint8_t> buffer);

 private:
  struct Pending {
    SimOpcode opcode;
    SimCommand command;
  };

  void beginCommand(std::span<const std::uint8_t> frame);
  void finish(const SimOpcode& opcode, const SimCommand& command);
  void answerStatus(const SimCommand& command, std::uint16_t statusWord);

  SimFirmware& firmware_;
  SimStatusFaults& faults_;
  SimCommandLog& log_;
  // A command waiting for the data phase the host sends.
  std::optional<Pending> pending_;
  std::deque<std::vector<std::uint8_t>> outgoing_;
  std::size_t frontOffset_ = 0;
};

}  // namespace orva
