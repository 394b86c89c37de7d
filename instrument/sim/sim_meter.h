#pragma once
// A simulated meter: its firmware, the connection the host has open to it, its faults and
// the record of the commands it received. Safe to use from several threads.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <span>
#include <vector>

#include "instrument/sim/sim_faults.h"
#include "instrument/sim/sim_firmware.h"
#include "instrument/sim/sim_meter_config.h"
#include "instrument/sim/sim_protocol_peer.h"
#include "platform/clock.h"

namespace orva {

class SimMeter {
 public:
  SimMeter(SimMeterConfig config, platform::Clock& clock = platform::systemClock());
  SimMeter(const SimMeter&) = delete;
  SimMeter& operator=(const SimMeter&) = delete;

  const std::string& usbSerial() const { return config_.usbSerial; }
  const SimMeterConfig& config() const { return config_; }

  // Behaviour and faults, changeable at any time.
  void setBusyPolls(std::uint32_t polls);
  void setBusyTime(platform::Duration time);
  void setBusyForever(bool busy);
  void setSignal(std::shared_ptr<const SimSignal> signal);
  // The light, sensor, shutter and flicker channels, changed or read under the meter's lock.
  void withOptics(const std::function<void(SimOptics&)>& use);
  // A file written into a numbered storage of the meter's file store; none when there is none.
  std::optional<SimFileBytes> storedFile(std::uint16_t storage, std::string_view name) const;
  void addStatusFault(const SimStatusFault& fault);
  void clearStatusFaults();

  // The command frames received, in order: the latest kSimMeterCommandLog of them; and how many
  // of an opcode were received, all counted.
  std::vector<SimCommandRecord> commands() const;
  std::size_t commandCount(std::uint16_t opcode) const;
  void clearCommands();

  // The bus side, used by the simulated bridge.
  bool attached() const;
  // Plugging in powers the meter up; pulling it out ends its connection.
  void attach();
  void detach();
  // A new connection; 0 when the meter is not attached or already has one.
  std::uint64_t openSession();
  void closeSession(std::uint64_t session);
  // Whether the connection is still the meter's own: false once the meter was pulled out.
  bool sessionOpen(std::uint64_t session) const;
  // One transfer each way on a connection, with a bridge status. A short transfer moves half
  // of what it would have moved.
  int hostWrite(std::uint64_t session, std::span<const std::uint8_t> data, bool shortTransfer,
                std::uint32_t& written);
  int hostRead(std::uint64_t session, std::span<std::uint8_t> buffer, std::uint32_t timeoutMs,
               bool shortTransfer, std::uint32_t& read);

 private:
  bool usable(std::uint64_t session) const { return attached_ && peer_ && session == session_; }

  const SimMeterConfig config_;
  platform::Clock& clock_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  SimFirmware firmware_;
  SimStatusFaults statusFaults_;
  SimCommandLog commands_;
  std::unique_ptr<SimProtocolPeer> peer_;
  std::uint64_t session_ = 0;
  bool attached_ = false;
};

}  // namespace orva
