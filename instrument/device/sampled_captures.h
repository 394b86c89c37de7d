#pragma once
// Captures that the meter takes on its own and the host reads out afterwards: a flicker
// waveform, a burst of frames at a frame rate, and a run of frames. Each sends its start
// command, waits until the meter is ready and reads every sample into the caller's buffer
// (frames one after the other, `pixels` counts each).
#include <cstdint>
#include <span>

#include "instrument/device/device_context.h"

namespace orva {

bool DevFlickerCapture(DeviceContext& device, std::uint32_t channel, std::uint32_t sampleRate,
                       std::uint32_t sampleCount, std::span<std::uint16_t> samples);
bool DevBurstCapture(DeviceContext& device, std::uint32_t integrationTime, std::uint32_t frameRate,
                     std::uint32_t frameCount, std::span<std::uint16_t> frames, std::uint32_t pixels);
bool DevBurstFramesCapture(DeviceContext& device, std::uint32_t integrationTime, std::uint32_t frameCount,
                           std::span<std::uint16_t> frames, std::uint32_t pixels);

}  // namespace orva
