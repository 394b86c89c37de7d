#include "instrument/sim/sim_optics.h"

#include <algorithm>
#include <bit>

#include "instrument/sim/sim_firmware.h"
#include "instrument/usb/byte_order.h"

namespace orva {
namespace {

// The opcodes whose working lies here.
constexpr std::uint16_t kSpectrum = 0x0003;
constexpr std::uint16_t kComputedValues = 0x0004;
constexpr std::uint16_t kRawCounts = 0x0006;
constexpr std::uint16_t kSensorHead = 0x0027;
constexpr std::uint16_t kSensorTemperature = 0x0007;
constexpr std::uint16_t kBasicCapture = 0x1001;
constexpr std::uint16_t kDarkFast = 0x1002;
constexpr std::uint16_t kDarkNormal = 0x1004;
constexpr std::uint16_t kExtendedCapture = 0x1007;
constexpr std::uint16_t kShutter = 0x5010;

// The dark calibration integrates for this long, in milliseconds.
constexpr double kDarkCalibrationMs = 100;
// Successive captures start this far apart on the light's time line, seconds.
constexpr double kCaptureSpacing = 0.0173;
// Noise streams of the flicker channels, apart from the sensor's frames.
constexpr std::uint64_t kFlickerStreams = 0x5EED0000'00000000ull;

}  // namespace

SimOptics::SimOptics(std::uint32_t pixels)
    : sensor_(SimSensorConfig{}, pixels), light_(SimPlanckianLamp(2856, 50)), lux_(light_.illuminance()) {
  powerUp();
}

void SimOptics::setLight(SimLightSource light) {
  light_ = std::move(light);
  signal_.reset();
  lux_ = light_.illuminance();
  level_ = light_.captureLevel(captures_);
  lit_ = true;
}

void SimOptics::setSensor(const SimSensorConfig& config) {
  sensor_ = SimSensor(config, sensor_.pixels());
  signal_.reset();
  storedDark_ = sensor_.factoryDark();
  last_.reset();
}

void SimOptics::powerUp() {
  shutterClosed_ = false;
  signal_.reset();
  storedDark_ = sensor_.factoryDark();
  last_.reset();
  captures_ = 0;
  ordinal_ = 0;
  level_ = light_.captureLevel(0);
}

bool SimOptics::handle(std::uint16_t opcode, const SimCommand& command, SimReply& reply) {
  reply = SimReply{};
  switch (opcode) {
    case kBasicCapture:
      if (!capture(command.parameter(0) & 0xFFFF, command.parameter(2) != 0, false))
        reply.status = kSimStatusBadParameter;
      return true;
    case kExtendedCapture:
      if (!capture(command.parameter(0), command.parameter(1) != 0, command.parameter(5) != 0))
        reply.status = kSimStatusBadParameter;
      return true;
    case kDarkFast:
    case kDarkNormal:
      darkCalibrate();
      return true;
    case kShutter:
      shutterClosed_ = sensor_.config().builtInShutter && command.parameter(0) == 0;
      return true;
    case kSpectrum:
      if (last_) reply.data = SimSpectrumAnswer(*last_);
      return true;
    case kComputedValues:
      if (pattern_)
        reply.data = SimPatternComputedValues();
      else if (last_)
        reply.data = SimComputedValuesAnswer(*last_);
      return true;
    case kRawCounts:
      if (last_) reply.data = SimRawCountsAnswer(*last_);
      return true;
    case kSensorTemperature:
      // A 32-bit float of °C in the second word.
      reply.data.assign(8, 0);
      StoreLe32(reply.data, 4, std::bit_cast<std::uint32_t>(static_cast<float>(sensor_.config().temperature)));
      return true;
    case kSensorHead:
      reply.data.assign(8, 0);
      StoreLe32(reply.data, 4, headAttached_ ? 1 : 0);
      return true;
    case kSimOpFlickerStart:
    case kSimOpBurstStart:
    case kSimOpBurstFramesStart:
      // The firmware samples; here only the sampling gets its own noise and time.
      ++ordinal_;
      return false;
    default:
      return false;
  }
}

bool SimOptics::capture(std::uint32_t integrationTime, bool autoExposure, bool shutterDark) {
  if (integrationTime == 0 && !autoExposure) return false;
  level_ = light_.captureLevel(captures_++);
  SimCapture capture;
  capture.integrationTime = autoExposure ? sensor_.autoExposure(light_, exposure())
                                         : std::min(integrationTime, sensor_.config().longestIntegration);
  capture.counts = sensor_.frame(light_, exposure(), capture.integrationTime, ++ordinal_);
  std::vector<double> dark = storedDark_;
  if (shutterDark && sensor_.config().builtInShutter) {
    const std::vector<std::uint16_t> frame = sensor_.frame(light_, 0, capture.integrationTime, ++ordinal_);
    dark.assign(frame.begin(), frame.end());
  }
  capture.spectrum = SimSpectrumFromCounts(sensor_, capture.counts, dark, capture.integrationTime);
  capture.startWavelength = sensor_.config().startWavelength;
  capture.percentFlicker = inDark() ? 0.0 : light_.waveform.percentFlicker();
  last_ = std::move(capture);
  return true;
}

void SimOptics::darkCalibrate() {
  const double unitsPerMs = sensor_.config().microseconds ? 1000 : 1;
  const auto time = static_cast<std::uint32_t>(kDarkCalibrationMs * unitsPerMs);
  const std::vector<std::uint16_t> frame = sensor_.frame(light_, exposure(), time, ++ordinal_);
  storedDark_.assign(frame.begin(), frame.end());
}

std::uint16_t SimOptics::flickerCount(std::uint32_t channel, std::uint32_t sampleRate,
                                      std::uint32_t index) const {
  const double seconds =
      static_cast<double>(ordinal_) * kCaptureSpacing + static_cast<double>(index) / sampleRate;
  const double lux = lux_ * exposure() * light_.waveform.level(seconds);
  const double noise =
      SimGaussian(sensor_.config().seed, kFlickerStreams + ordinal_ * kSimFlickerChannels + channel, index);
  return SimFlickerCount(flicker_, channel, lux, noise);
}

std::uint16_t SimOptics::pixelCount(std::uint32_t integrationTime, std::uint32_t frame,
                                    std::uint32_t pixel) const {
  // A frame is read pixel by pixel: its signal is worked out once.
  const double level = exposure();
  if (!signal_ || signal_->integrationTime != integrationTime || signal_->level != level ||
      signal_->ordinal != ordinal_)
    signal_ = FrameSignal{integrationTime, level, ordinal_, sensor_.signal(light_, level, integrationTime)};
  const std::uint64_t name = (ordinal_ << 32) | frame;
  return pixel < signal_->counts.size() ? sensor_.count(signal_->counts[pixel], name, pixel) : 0;
}

}  // namespace orva
