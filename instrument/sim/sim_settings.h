#pragma once
// The settings commands of the simulated meter: clock, user gains, maximum integration time,
// correction-matrix slots and exposure mode. What the host writes, it reads back.
#include <optional>

#include "instrument/sim/sim_meter_profile.h"
#include "instrument/sim/sim_opcodes.h"

namespace orva {

struct SimCommand;
struct SimReply;

class SimSettings {
 public:
  explicit SimSettings(const SimStoredSettings& stored) : stored_(stored) {}

  // The reply to a settings command; none for any other opcode.
  std::optional<SimReply> handle(const SimOpcode& opcode, const SimCommand& command);

 private:
  SimReply setClock(const SimCommand& command);
  SimReply setUserGains(const SimCommand& command);
  SimReply userGains() const;
  SimReply matrixSlot(const SimCommand& command) const;
  SimReply selectMatrixSlot(const SimCommand& command);

  SimStoredSettings stored_;
};

}  // namespace orva
