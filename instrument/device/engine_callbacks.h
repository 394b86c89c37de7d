#pragma once
// How a meter's measurement engine reaches the meter: single raw captures, the burst and
// burst-frames commands, the shutter and the sensor value. Every capture reads back into the
// meter's own latest result, whose raw counts the engine copies.
#include <cstdint>
#include <span>

#include "instrument/device/device_context.h"

namespace orva {

// Installs the capture, burst, device and prepare callbacks into the meter's engine; they work
// on this meter for as long as the engine lives inside it.
void DevEngineBindCallbacks(DeviceContext& device);

// Capture callback: n frames (at most 300) at t, averaged into destination; the engine's
// integration time becomes t. Microsecond meters that take the burst-frames command capture two
// or more frames with it, others by single captures. -1 as soon as a capture fails.
int DevEngineCapture(DeviceContext& device, MeasureEngine& engine, std::span<std::uint16_t> destination,
                     std::uint32_t integrationTime, std::uint32_t frames);

// Burst callback: n frames (at most 300) at t and the frame rate with the meter's burst command
// (one frame by a single capture), averaged into destination; leaves the engine's integration
// time. -1 when the meter failed or refused the burst.
int DevEngineBurst(DeviceContext& device, MeasureEngine& engine, std::span<std::uint16_t> destination,
                   std::uint32_t integrationTime, std::uint32_t frames, std::uint32_t frameRate);

// Device callback: the shutter (value not 0 opens it) or the sensor value read into value.
// -1 when the command failed.
int DevEngineDeviceRequest(DeviceContext& device, EngineDeviceRequest request, std::uint32_t& value);

}  // namespace orva
