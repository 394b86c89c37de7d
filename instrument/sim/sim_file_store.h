#pragma once
// The simulated meter's file store: files by name, opened one at a time and read out in
// chunks no larger than the store's largest chunk. The "/SYS1/" calibration set of the meter
// is built from its sensor model the first time the store is used. Files are written into the
// numbered storages (1 and up) the same way; a file takes its new contents only once every
// byte has arrived.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
  // Whether the data command now carries a chunk to the meter.
  bool receiving() const { return transfer_ && transfer_->toMeter; }
  // A file written into a numbered storage; none when there is none of that name.
  std::optional<SimFileBytes> stored(std::uint16_t storage, std::string_view name) const;

 private:
  // Storage 0 holds the files named by their paths; the numbered storages the written ones.
  using FileKey = std::pair<std::uint16_t, std::string>;
  struct Transfer {
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
    bool toMeter = false;
    SimFileBytes received;
  };

  void loadFiles();
  // The open file's bytes; none when no file is open or its contents were erased.
  const SimFileBytes* openContents() const;
  SimReply openByName(const SimCommand& command);
  SimReply information() const;
  SimReply startTransfer(const SimCommand& command);
  SimReply chunk(const SimCommand& command);
  SimReply receiveChunk(const SimCommand& command);

  const SimMeterConfig& config_;
  bool loaded_ = false;
  std::map<std::string, std::optional<SimFileBytes>, std::less<>> files_;
  std::map<FileKey, SimFileBytes> written_;
  std::optional<FileKey> open_;
  std::optional<Transfer> transfer_;
};

}  // namespace orva
