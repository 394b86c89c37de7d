#include "instrument/sim/sim_firmware.h"

#include "instrument/sim/sim_identity.h"
#include "instrument/usb/byte_order.h"

namespace orva {
namespace {

// The most samples or pixel values one capture may hold: the meter's sample memory.
constexpr std::uint64_t kSampleMemory = std::uint64_t{1} << 24;
constexpr std::uint32_t kFlickerChannels = 4;

// An answer of `words` 32-bit words with word 1 set to value.
SimReply secondWord(std::uint32_t value, std::size_t words = 2) {
  SimReply reply;
  reply.data.assign(4 * words, 0);
  StoreLe32(reply.data, 4, value);
  return reply;
}

}  // namespace

SimFirmware::SimFirmware(const SimMeterConfig& config, platform::Clock& clock)
    : config_(config),
      clock_(clock),
      generation_(SimFirmwareGeneration(config.protocolVersion)),
      signal_(std::make_shared<SimSteadyLight>()),
      optics_(config.pixelCount),
      settings_(config_.stored),
      files_(config_),
      busyPolls_(config.busyPolls),
      busyTime_(config.busyTime) {}

std::optional<SimOpcode> SimFirmware::lookup(std::uint16_t opcode) const {
  std::optional<SimOpcode> known = SimFindOpcode(opcode, generation_);
  // While a file is written into the store its chunks come from the host.
  if (known && known->opcode == kSimOpFileData && files_.receiving()) known->phase = SimPhase::FromHost;
  return known;
}

void SimFirmware::setSignal(std::shared_ptr<const SimSignal> signal) {
  if (signal) signal_ = std::move(signal);
}

void SimFirmware::powerUp() {
  probesAnswered_ = 0;
  busyPollsLeft_ = 0;
  busyUntil_ = {};
  flicker_.reset();
  burst_.reset();
  burstFrames_.reset();
  optics_.powerUp();
  files_.powerUp();
}

SimReply SimFirmware::handle(const SimOpcode& opcode, const SimCommand& command) {
  if (command.parameters.size() < opcode.parameterWords) return SimFailure(kSimStatusBadParameter);
  SimReply reply = dispatch(opcode, command);
  if (reply.status == kSimStatusOk && opcode.startsWork) startWork();
  return reply;
}

SimReply SimFirmware::dispatch(const SimOpcode& opcode, const SimCommand& command) {
  if (SimReply reply; optics_.handle(opcode.opcode, command, reply)) return reply;
  switch (opcode.opcode) {
    case kSimOpProbe:
      return probe();
    case kSimOpVersion:
      return secondWord(config_.protocolVersion);
    case kSimOpBusyPoll:
      return busyPoll();
    case kSimOpFlickerStart:
      return flickerStart(command);
    case kSimOpFlickerRead:
      return flickerRead(command);
    case kSimOpBurstStart:
      return frameStart(command.parameter(2), command.parameter(1), burst_);
    case kSimOpBurstRead:
      return frameRead(command.parameter(0), burst_);
    case kSimOpBurstFramesStart:
      return frameStart(command.parameter(0), command.parameter(1), burstFrames_);
    case kSimOpBurstFramesRead:
      return frameRead(std::uint64_t{command.parameter(0)} * config_.pixelCount, burstFrames_);
    case kSimOpDescriptor:
      return SimReply{kSimStatusOk, SimDescriptor(config_)};
    case kSimOpInformation:
      return SimReply{kSimStatusOk, SimInformationBlock(config_)};
    default: {
      if (auto reply = settings_.handle(opcode, command)) return *std::move(reply);
      if (auto reply = files_.handle(opcode, command)) return *std::move(reply);
      // A command this meter has but whose working is not modelled: a blank answer.
      SimReply reply;
      if (opcode.phase == SimPhase::ToHost) reply.data.assign(opcode.dataLength, 0);
      return reply;
    }
  }
}

SimReply SimFirmware::probe() {
  const bool ready = probesAnswered_ >= config_.probesBeforeReady;
  ++probesAnswered_;
  return secondWord(ready ? 1 : 0);
}

SimReply SimFirmware::busyPoll() { return secondWord(busy() ? 1 : 0, 3); }

SimReply SimFirmware::flickerStart(const SimCommand& command) {
  const FlickerCapture capture{command.parameter(2), command.parameter(0), command.parameter(1)};
  if (capture.channel >= kFlickerChannels || capture.sampleRate == 0 || capture.sampleCount == 0 ||
      capture.sampleCount > kSampleMemory)
    return SimFailure(kSimStatusBadParameter);
  flicker_ = capture;
  return {};
}

SimReply SimFirmware::flickerRead(const SimCommand& command) const {
  const std::uint32_t count = command.parameter(0);
  if (!flicker_ || count > flicker_->sampleCount) return SimFailure(kSimStatusNoData);
  SimReply reply;
  reply.data.resize(std::size_t{2} * count);
  for (std::uint32_t i = 0; i < count; ++i)
    StoreLe16(reply.data, 2 * i, sampling().flickerCount(flicker_->channel, flicker_->sampleRate, i));
  return reply;
}

SimReply SimFirmware::frameStart(std::uint32_t integrationTime, std::uint32_t frameCount,
                                 std::optional<FrameCapture>& capture) {
  if (frameCount == 0 || std::uint64_t{frameCount} * config_.pixelCount > kSampleMemory)
    return SimFailure(kSimStatusBadParameter);
  capture = FrameCapture{integrationTime, frameCount};
  return {};
}

SimReply SimFirmware::frameRead(std::uint64_t values, const std::optional<FrameCapture>& capture) const {
  if (!capture || config_.pixelCount == 0 || values > std::uint64_t{capture->frameCount} * config_.pixelCount)
    return SimFailure(kSimStatusNoData);
  SimReply reply;
  reply.data.resize(2 * values);
  for (std::uint64_t v = 0; v < values; ++v) {
    const auto frame = static_cast<std::uint32_t>(v / config_.pixelCount);
    const auto pixel = static_cast<std::uint32_t>(v % config_.pixelCount);
    StoreLe16(reply.data, 2 * v, sampling().pixelCount(capture->integrationTime, frame, pixel));
  }
  return reply;
}

void SimFirmware::startWork() {
  if (busyTime_ > platform::Duration::zero())
    busyUntil_ = clock_.now() + busyTime_;
  else
    busyPollsLeft_ = busyPolls_;
}

bool SimFirmware::busy() {
  if (busyForever_) return true;
  if (busyTime_ > platform::Duration::zero()) return clock_.now() < busyUntil_;
  if (busyPollsLeft_ == 0) return false;
  --busyPollsLeft_;
  return true;
}

}  // namespace orva
