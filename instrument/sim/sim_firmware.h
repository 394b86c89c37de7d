#pragma once
// The simulated meter's firmware: carries out one command and gives its answer. The framing
// around it is the protocol peer's; this is what the meter does with what it was told.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "instrument/sim/sim_file_store.h"
#include "instrument/sim/sim_meter_config.h"
#include "instrument/sim/sim_opcodes.h"
#include "instrument/sim/sim_optics.h"
#include "instrument/sim/sim_settings.h"
#include "instrument/sim/sim_signal.h"
#include "platform/clock.h"

namespace orva {

// Status words. 0x8000 is success; the failure words are this meter's own.
inline constexpr std::uint16_t kSimStatusOk = 0x8000;
inline constexpr std::uint16_t kSimStatusUnknownCommand = 0x8001;
inline constexpr std::uint16_t kSimStatusBadFrame = 0x8002;
inline constexpr std::uint16_t kSimStatusBadParameter = 0x8003;
inline constexpr std::uint16_t kSimStatusNoData = 0x8004;

struct SimCommand {
  std::uint16_t opcode = 0;
  std::uint32_t transactionId = 0;
  std::uint32_t payloadLength = 0;
  std::vector<std::uint32_t> parameters;
  // The data phase the host sent, for commands that take one.
  std::vector<std::uint8_t> payload;

  std::uint32_t parameter(std::size_t k) const { return k < parameters.size() ? parameters[k] : 0; }
};

struct SimReply {
  std::uint16_t status = kSimStatusOk;
  // The answer of a command whose data phase goes to the host.
  std::vector<std::uint8_t> data;
};

inline SimReply SimFailure(std::uint16_t status) { return SimReply{status, {}}; }

class SimFirmware {
 public:
  SimFirmware(const SimMeterConfig& config, platform::Clock& clock);

  int generation() const { return generation_; }
  std::optional<SimOpcode> lookup(std::uint16_t opcode) const;
  SimReply handle(const SimOpcode& opcode, const SimCommand& command);
  // Back to the state after power-up: not busy, no captures, probes counted afresh.
  void powerUp();

  void setBusyPolls(std::uint32_t polls) { busyPolls_ = polls; }
  void setBusyTime(platform::Duration time) { busyTime_ = time; }
  void setBusyForever(bool busy) { busyForever_ = busy; }
  void setSignal(std::shared_ptr<const SimSignal> signal);
  SimOptics& optics() { return optics_; }
  const SimFileStore& files() const { return files_; }

 private:
  struct FlickerCapture {
    std::uint32_t channel;
    std::uint32_t sampleRate;
    std::uint32_t sampleCount;
  };
  struct FrameCapture {
    std::uint32_t integrationTime;
    std::uint32_t frameCount;
  };

  SimReply dispatch(const SimOpcode& opcode, const SimCommand& command);
  SimReply probe();
  SimReply busyPoll();
  SimReply flickerStart(const SimCommand& command);
  SimReply flickerRead(const SimCommand& command) const;
  SimReply frameStart(std::uint32_t integrationTime, std::uint32_t frameCount,
                      std::optional<FrameCapture>& capture);
  SimReply frameRead(std::uint64_t values, const std::optional<FrameCapture>& capture) const;
  void startWork();
  bool busy();
  // What the flicker channels and the frames see: the light, once one is set.
  const SimSignal& sampling() const { return optics_.lit() ? optics_ : *signal_; }

  const SimMeterConfig config_;
  platform::Clock& clock_;
  const int generation_;
  std::shared_ptr<const SimSignal> signal_;
  SimOptics optics_;
  SimSettings settings_;
  SimFileStore files_;

  std::uint32_t busyPolls_;
  platform::Duration busyTime_;
  bool busyForever_ = false;

  std::uint32_t probesAnswered_ = 0;
  std::uint32_t busyPollsLeft_ = 0;
  platform::TimePoint busyUntil_{};
  std::optional<FlickerCapture> flicker_;
  std::optional<FrameCapture> burst_;
  std::optional<FrameCapture> burstFrames_;
};

}  // namespace orva
