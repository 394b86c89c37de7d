#pragma once
// The flicker channels of one meter: captures a channel's waveform in volts less the
// channel's dark level, takes the dark levels of all four channels, and chooses the channel
// whose signal is strongest without saturating. Embedded in the meter's record and used only
// by the thread that holds the meter's busy word.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <span>

#include "instrument/flicker/flicker_analyzer.h"

namespace orva {

struct DeviceContext;

inline constexpr int kFlickerChannels = 4;
// A count of a flicker channel in volts: 5 V over 16 bits.
inline constexpr float kFlickerVoltsPerCount = 5.0f / 65536.0f;
// The automatic choice looks at this many samples and accepts a maximum inside these volts.
inline constexpr std::uint32_t kFlickerChoiceSamples = 512;
inline constexpr float kFlickerChoiceLowest = 1.0f;
inline constexpr float kFlickerChoiceHighest = 4.5f;
// The driver's own analyser, made when it needs one and none was given.
inline constexpr std::uint32_t kFlickerDriverSamples = 8192;
inline constexpr std::uint32_t kFlickerDriverRate = 81920;
inline constexpr int kFlickerDriverTaps = 51;
inline constexpr double kFlickerDriverCutoff = 10000;

// Requests of the device callback: the shutter (value not 0 opens it) and a plain pause.
inline constexpr int kFlickerRequestShutter = 1;
inline constexpr int kFlickerRequestPause = 2;
// Every device request ends with this pause, for the shutter to settle.
inline constexpr auto kFlickerSettleTime = std::chrono::milliseconds(300);

struct FlickerDriver;

// Captures count samples of a channel at rate Hz into destination; 0, or -1 on failure.
using FlickerReadCallback =
    std::function<int(FlickerDriver& driver, std::uint32_t channel, std::uint32_t rate, std::uint32_t count,
                      std::span<std::uint16_t> destination)>;
// Carries out a device request with its value; 0, or -1 when the meter refused it.
using FlickerDeviceCallback = std::function<int(FlickerDriver& driver, int request, int value)>;

struct FlickerDriver {
  int channelCount = kFlickerChannels;
  // The channel the automatic choice chose last.
  int currentChannel = 0;
  // The meter has a built-in shutter, closed while the dark levels are taken.
  bool shutter = false;
  // Samples are taken less their channel's dark level.
  bool subtract = true;
  std::array<float, kFlickerChannels> darkLevels{};  // volts
  // The dark levels were taken with the shutter closed.
  bool prepared = false;
  // The analyser in use, owned: putting another in frees this one.
  FlickerAnalyzerPtr analyzer;
  // The analyser holds a waveform captured from the meter and not yet analysed.
  bool captured = false;
  DeviceContext* meter = nullptr;
  FlickerReadCallback read;
  FlickerDeviceCallback device;
};

// No analyser, not prepared, channel 0; then bound to meter (FlickerDriverBindDevice).
void FlickerDriverInit(FlickerDriver& driver, DeviceContext& meter);

// Four channels with dark levels 0, the meter's shutter flag, subtraction on, and callbacks
// that sample with the meter's flicker capture and work its shutter.
void FlickerDriverBindDevice(FlickerDriver& driver, DeviceContext& meter);

// Puts analyzer into the driver, freeing the one it replaces.
void FlickerDriverSetAnalyzer(FlickerDriver& driver, FlickerAnalyzerPtr analyzer);

// The analyser in use; when there is none, the driver's own (8192 samples at 81920 Hz, 51
// taps, 10000 Hz) is made. Null when memory runs short.
FlickerAnalyzer* FlickerDriverAnalyzer(FlickerDriver& driver);

// Captures count samples of channel: raw counts into raw, and into samples each count in volts
// less the channel's dark level (when subtracting), 0 where that is negative. 0, or -1 when
// the channel is not 0 to 3, a buffer is too small or the capture failed.
int FlickerDriverSample(FlickerDriver& driver, int channel, std::uint32_t rate, std::uint32_t count,
                        std::span<std::uint16_t> raw, std::span<float> samples);

// Takes the dark level of every channel: the mean of a whole capture of the analyser's length
// and rate, taken with the built-in shutter closed (and opened again afterwards) on meters that
// have one, which marks the driver prepared. A channel whose capture fails keeps the dark
// level it had; a shutter that does not close leaves every level as it was. 0, or -1 when a
// capture or the shutter failed or there is no analyser.
int FlickerDriverMeasureAll(FlickerDriver& driver);

// The automatic choice: keeps the current channel while its maximum over 512 samples lies
// between 1 V and 4.5 V; otherwise samples the others and takes the channel with the largest
// maximum below 4.5 V (the first on equal maxima), or channel 3 when none has one above 0.
// Returns the channel, which becomes the current one; -1, with the current one kept, when a
// channel it had to look at could not be sampled.
int FlickerDriverSelectChannel(FlickerDriver& driver);

// Analyses the waveform of the last successful capture (filter on) and gives its percent
// flicker and flicker index; each capture is analysed once. False, with the outputs untouched,
// when the last capture failed or was already analysed.
bool FlickerDriverAnalyse(FlickerDriver& driver, float& percentFlicker, float& flickerIndex);

}  // namespace orva
