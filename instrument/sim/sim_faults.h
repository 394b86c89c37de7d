#pragma once
// Faults the simulated bridge and meters can be told to show. Each fault lets `skip` matching
// events pass and then hits the next `times` of them (kSimEveryTime: all that follow).
#include <cstdint>
#include <string>
#include <vector>

#include "instrument/sim/sim_call_log.h"

namespace orva {

inline constexpr int kSimEveryTime = -1;
inline constexpr int kSimAnyOpcode = -1;

enum class SimCallFaultKind {
  Fail,    // the bridge call answers a failure status and moves nothing
  Short,   // a read or write succeeds but moves only half of what it could
  Vanish,  // the meter leaves the bus during the call, which then fails
  // A read or write waits out its time-out and moves nothing; other calls fail. What the meter
  // answers meanwhile stays for the next read: an answer that comes after the host gave up.
  TimeOut,
};

struct SimCallFault {
  BridgeOp op = BridgeOp::Read;
  SimCallFaultKind kind = SimCallFaultKind::Fail;
  // Only calls that reach this meter; empty for any call of the op.
  std::string usbSerial{};
  int skip = 0;
  int times = 1;
};

enum class SimStatusFaultKind {
  WrongMagic,  // the status frame's magic is damaged
  WrongId,     // the echoed transaction id differs from the command's
  StatusWord,  // the status word is replaced by statusWord
};

struct SimStatusFault {
  SimStatusFaultKind kind = SimStatusFaultKind::StatusWord;
  std::uint16_t statusWord = 0x8001;
  // Only status frames of this opcode; kSimAnyOpcode for all.
  int opcode = kSimAnyOpcode;
  int skip = 0;
  int times = 1;
};

// Counts the events that match a fault and says whether this one is hit.
class SimFaultCounter {
 public:
  SimFaultCounter(int skip, int times) : skip_(skip), times_(times) {}
  bool hit();

 private:
  int skip_;
  int times_;
};

// The status faults of one meter.
class SimStatusFaults {
 public:
  void add(const SimStatusFault& fault);
  void clear() { faults_.clear(); }
  // The faults that hit the status frame of this opcode; counts them.
  std::vector<SimStatusFault> take(std::uint16_t opcode);

 private:
  struct Active {
    SimStatusFault fault;
    SimFaultCounter counter;
  };
  std::vector<Active> faults_;
};

}  // namespace orva
