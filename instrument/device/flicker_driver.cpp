#include "instrument/device/flicker_driver.h"

#include <algorithm>

#include "instrument/device/command_routines.h"
#include "instrument/device/command_table.h"
#include "instrument/device/device_context.h"
#include "instrument/device/sampled_captures.h"

namespace orva {
namespace {

int readFromMeter(FlickerDriver& driver, std::uint32_t channel, std::uint32_t rate, std::uint32_t count,
                  std::span<std::uint16_t> destination) {
  return driver.meter && DevFlickerCapture(*driver.meter, channel, rate, count, destination) ? 0 : -1;
}

int requestOfMeter(FlickerDriver& driver, int request, int value) {
  if (!driver.meter) return 0;
  const bool done =
      request != kFlickerRequestShutter || CmdSend(*driver.meter, kCmdShutter, {value != 0 ? 1u : 0u});
  driver.meter->clock.sleepFor(kFlickerSettleTime);
  return done ? 0 : -1;
}

bool setShutter(FlickerDriver& driver, bool open) {
  return !driver.device || driver.device(driver, kFlickerRequestShutter, open ? 1 : 0) == 0;
}

}  // namespace

void FlickerDriverInit(FlickerDriver& driver, DeviceContext& meter) {
  driver.analyzer.reset();
  driver.captured = false;
  driver.prepared = false;
  driver.currentChannel = 0;
  FlickerDriverBindDevice(driver, meter);
}

void FlickerDriverBindDevice(FlickerDriver& driver, DeviceContext& meter) {
  driver.channelCount = kFlickerChannels;
  driver.darkLevels.fill(0.0f);
  driver.shutter = meter.builtInShutter != 0;
  driver.subtract = true;
  driver.meter = &meter;
  driver.read = readFromMeter;
  driver.device = requestOfMeter;
}

void FlickerDriverSetAnalyzer(FlickerDriver& driver, FlickerAnalyzerPtr analyzer) {
  driver.analyzer = std::move(analyzer);
  driver.captured = false;
}

FlickerAnalyzer* FlickerDriverAnalyzer(FlickerDriver& driver) {
  if (!driver.analyzer)
    driver.analyzer = FlickerAnalyzerCreate(kFlickerDriverSamples, kFlickerDriverRate, kFlickerDriverTaps,
                                            kFlickerDriverCutoff);
  return driver.analyzer.get();
}

int FlickerDriverSample(FlickerDriver& driver, int channel, std::uint32_t rate, std::uint32_t count,
                        std::span<std::uint16_t> raw, std::span<float> samples) {
  if (channel < 0 || channel >= kFlickerChannels || count > raw.size() || count > samples.size()) return -1;
  if (!driver.read ||
      driver.read(driver, static_cast<std::uint32_t>(channel), rate, count, raw.first(count)) != 0)
    return -1;
  const float dark = driver.subtract ? driver.darkLevels[static_cast<std::size_t>(channel)] : 0.0f;
  for (std::uint32_t i = 0; i < count; ++i)
    samples[i] = std::max(static_cast<float>(raw[i]) * kFlickerVoltsPerCount - dark, 0.0f);
  return 0;
}

int FlickerDriverMeasureAll(FlickerDriver& driver) {
  FlickerAnalyzer* analyzer = FlickerDriverAnalyzer(driver);
  if (!analyzer) return -1;
  // The analyser's buffers now hold dark samples, not a waveform to analyse.
  driver.captured = false;
  // Levels taken in the light would be subtracted from every later waveform.
  if (driver.shutter && !setShutter(driver, false)) {
    setShutter(driver, true);
    return -1;
  }
  bool all = true;
  for (int channel = 0; channel < kFlickerChannels; ++channel) {
    float& level = driver.darkLevels[static_cast<std::size_t>(channel)];
    const float previous = level;
    level = 0.0f;
    if (FlickerDriverSample(driver, channel, analyzer->sampleRate, analyzer->captureCount,
                            analyzer->rawBuffer, analyzer->sampleBuffer) == 0) {
      FlickerAnalyzerStats(*analyzer, analyzer->captureCount);
      level = analyzer->mean;
    } else {
      level = previous;
      all = false;
    }
  }
  if (driver.shutter) {
    // A shutter left closed would give a dark waveform for a flat light.
    all = setShutter(driver, true) && all;
    if (all) driver.prepared = true;
  }
  return all ? 0 : -1;
}

int FlickerDriverSelectChannel(FlickerDriver& driver) {
  const FlickerAnalyzer* analyzer = FlickerDriverAnalyzer(driver);
  const std::uint32_t rate = analyzer ? analyzer->sampleRate : kFlickerDriverRate;
  std::array<std::uint16_t, kFlickerChoiceSamples> raw{};
  std::array<float, kFlickerChoiceSamples> samples{};
  std::array<float, kFlickerChannels> maxima{};
  const auto sample = [&](int channel) {
    if (FlickerDriverSample(driver, channel, rate, kFlickerChoiceSamples, raw, samples) != 0) return false;
    maxima[static_cast<std::size_t>(channel)] = *std::max_element(samples.begin(), samples.end());
    return true;
  };

  const int current = std::clamp(driver.currentChannel, 0, kFlickerChannels - 1);
  // A channel that could not be looked at would pass for a dark one, and another be chosen.
  if (!sample(current)) return -1;
  const float kept = maxima[static_cast<std::size_t>(current)];
  if (kept > kFlickerChoiceLowest && kept < kFlickerChoiceHighest) return driver.currentChannel = current;

  for (int channel = 0; channel < kFlickerChannels; ++channel)
    if (channel != current && !sample(channel)) return -1;
  int chosen = kFlickerChannels - 1;
  float best = 0.0f;
  for (int channel = 0; channel < kFlickerChannels; ++channel) {
    const float value = maxima[static_cast<std::size_t>(channel)];
    if (value < kFlickerChoiceHighest && value > best) {
      best = value;
      chosen = channel;
    }
  }
  return driver.currentChannel = chosen;
}

bool FlickerDriverAnalyse(FlickerDriver& driver, float& percentFlicker, float& flickerIndex) {
  if (!driver.captured || !driver.analyzer) return false;
  driver.captured = false;
  FlickerAnalyzerRun(*driver.analyzer, true);
  percentFlicker = driver.analyzer->percentFlicker;
  flickerIndex = driver.analyzer->flickerIndex;
  return true;
}

}  // namespace orva
