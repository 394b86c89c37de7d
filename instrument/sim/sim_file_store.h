#pragma once
// The simulated meter's file store: files by name, opened one at a time and read out in
// chunks no larger than the store's largest chunk. The "/SYS1/" calibration set of the meter
// is built from its sensor model the first time the store is used.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "instrument/sim/sim_meter_config.h"
#include "instrument/sim/sim_opcodes.h"

namespace orva {

struct SimCommand;
struct SimReply;

class SimFileStore {
 public:
  explicit SimFileStore(const SimMeterConfig& config) : config_(config) {}

  // The reply to a file-store command; none for any other opcode.
  std::optional<SimReply> handle(const SimOpcode& opcode, const SimCommand& command);
  // Power-up closes the open file and ends any transfer; the files stay.
  void powerUp();

 private:
  struct Transfer {
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
  };

  void loadFiles();
  // The open file's bytes; none when no file is open or its contents were erased.
  const SimFileBytes* openContents() const;
  SimReply openByName(const SimCommand& command);
  SimReply information() const;
  SimReply startTransfer(const SimCommand& command);
  SimReply chunk(const SimCommand& command);

  const SimMeterConfig& config_;
  bool loaded_ = false;
  std::map<std::string, std::optional<SimFileBytes>, std::less<>> files_;
  std::optional<std::string> open_;
  std::optional<Transfer> transfer_;
};

}  // namespace orva
