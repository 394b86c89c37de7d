/*
 * Connects a measurement engine to its meter by turning the engine's requests into captures and
 * commands. DevEngineCapture and DevEngineBurst pick a single capture, a run of them or a
 * multi-frame command, and single frames pass through device.engineCapture. With several frames,
 * each one is kept in engine.burstFrames and summed in engine.accumulator. The next such call
 * overwrites both, so calls on one engine must not overlap. The callbacks that return a result
 * give 0 for success and -1 for failure.
 */
#include "instrument/device/engine_callbacks.h"

#include <algorithm>
#include <vector>

#include "instrument/device/command_routines.h"
#include "instrument/device/command_table.h"
#include "instrument/device/device_capture.h"
#include "instrument/device/sampled_captures.h"

namespace orva {
namespace {

// The count is limited by the meter, the destination and the raw count capacity, so copies of this
// length fit them all; a negative pixel count gives 0. The size is cut to the capacity before the
// cast to int, so a huge span cannot overflow it.
int pixelsOf(const DeviceContext& device, std::span<std::uint16_t> destination) {
  return std::clamp<int>(device.pixelCount, 0,
                         static_cast<int>(std::min<std::size_t>(destination.size(), kRawCountCapacity)));
}

// One capture at t with auto-exposure off in fast mode, read back into the engine's capture
// record; its counts into destination.
bool singleCapture(DeviceContext& device, std::span<std::uint16_t> destination, std::uint32_t t) {
  // Without a record to read back into, the capture fails before the meter is asked for anything.
  if (!device.engineCapture) return false;
  ColourResult& captured = *device.engineCapture;
  if (!DevCaptureRaw(device, captured, false, t, 0)) return false;
  const int pixels = pixelsOf(device, destination);
  std::copy_n(captured.rawCounts, pixels, destination.begin());
  return true;
}

// Frames one after the other in `frames` into the burst frames, and their truncated mean
// into destination.
void keepAndAverage(MeasureEngine& engine, std::span<const std::uint16_t> frames, std::uint32_t n, int pixels,
                    std::span<std::uint16_t> destination) {
  // The sums of the previous call are still in the accumulator and would be added to this mean.
  engine.accumulator.fill(0);
  for (std::uint32_t k = 0; k < n; ++k) {
    // Frames are packed without gaps: with 256 pixels, frame 2 starts at element 512.
    const auto frame = frames.subspan(std::size_t{k} * pixels, pixels);
    std::copy(frame.begin(), frame.end(), engine.burstFrames[k].begin());
    for (int i = 0; i < pixels; ++i) engine.accumulator[i] += frame[i];
  }
  // The division drops the fraction: 10, 11 and 11 sum to 32 and give 10. n must not be 0; the
  // callers come here only with 2 or more.
  for (int i = 0; i < pixels; ++i) destination[i] = static_cast<std::uint16_t>(engine.accumulator[i] / n);
}

// Averages like keepAndAverage, but with one capture and read-back per frame. When a capture
// fails, destination is untouched, while the burst frames captured before it are already replaced.
int singleCaptures(DeviceContext& device, MeasureEngine& engine, std::span<std::uint16_t> destination,
                   std::uint32_t t, std::uint32_t n) {
  const int pixels = pixelsOf(device, destination);
  engine.accumulator.fill(0);
  for (std::uint32_t k = 0; k < n; ++k) {
    if (!singleCapture(device, engine.burstFrames[k], t)) return -1;
    for (int i = 0; i < pixels; ++i) engine.accumulator[i] += engine.burstFrames[k][i];
  }
  for (int i = 0; i < pixels; ++i) destination[i] = static_cast<std::uint16_t>(engine.accumulator[i] / n);
  return 0;
}

// n indexes engine.burstFrames, so a larger request must be cut: asking for 500 frames averages
// 300. A request for 0 passes through, and the callers treat it as one frame.
std::uint32_t capped(std::uint32_t frames) { return std::min<std::uint32_t>(frames, kBurstFrames); }

}  // namespace

int DevEngineCapture(DeviceContext& device, MeasureEngine& engine, std::span<std::uint16_t> destination,
                     std::uint32_t integrationTime, std::uint32_t frames) {
  // Set before the capture, so the engine keeps the new time even when the capture fails.
  engine.integrationTime = integrationTime;
  const std::uint32_t n = capped(frames);
  if (n <= 1) return singleCapture(device, destination, integrationTime) ? 0 : -1;
  const int pixels = pixelsOf(device, destination);
  // All three conditions are needed for the multi-frame command; a meter that misses one falls
  // through to single captures.
  if (engine.microsecond && device.burstFrames != 0 && pixels > 0) {
    std::vector<std::uint16_t> read(std::size_t{n} * pixels);
    if (!DevBurstFramesCapture(device, integrationTime, n, read, static_cast<std::uint32_t>(pixels)))
      return -1;
    keepAndAverage(engine, read, n, pixels, destination);
    return 0;
  }
  return singleCaptures(device, engine, destination, integrationTime, n);
}

int DevEngineBurst(DeviceContext& device, MeasureEngine& engine, std::span<std::uint16_t> destination,
                   std::uint32_t integrationTime, std::uint32_t frames, std::uint32_t frameRate) {
  const std::uint32_t n = capped(frames);
  if (n <= 1) return singleCapture(device, destination, integrationTime) ? 0 : -1;
  const int pixels = pixelsOf(device, destination);
  // With no pixels the read buffer would be empty, so the burst is refused before it is sent.
  if (pixels == 0) return -1;
  std::vector<std::uint16_t> read(std::size_t{n} * pixels);
  if (!DevBurstCapture(device, integrationTime, frameRate, n, read, static_cast<std::uint32_t>(pixels)))
    return -1;
  keepAndAverage(engine, read, n, pixels, destination);
  return 0;
}

int DevEngineDeviceRequest(DeviceContext& device, EngineDeviceRequest request, std::uint32_t& value) {
  switch (request) {
    case EngineDeviceRequest::Shutter:
      // Any value other than 0 is sent as 1. The caller's value is only read here, while the
      // sensor request overwrites it.
      return CmdSend(device, kCmdShutter, {value != 0 ? 1u : 0u}) ? 0 : -1;
    case EngineDeviceRequest::SensorValue:
      return CmdReadValue(device, kCmdSensorTemperature, value) ? 0 : -1;
  }
  return -1;
}

void DevEngineBindCallbacks(DeviceContext& device) {
  // The engine must already exist. The callbacks keep a reference to the record, so the record
  // must stay at its address for as long as the engine can call them.
  MeasureEngine& engine = *device.measureEngine;
  engine.capture = [&device](MeasureEngine& e, std::span<std::uint16_t> destination, std::uint32_t t,
                             std::uint32_t n) { return DevEngineCapture(device, e, destination, t, n); };
  engine.burst = [&device](MeasureEngine& e, std::span<std::uint16_t> destination, std::uint32_t t,
                           std::uint32_t n, std::uint32_t frameRate) {
    return DevEngineBurst(device, e, destination, t, n, frameRate);
  };
  engine.device = [&device](MeasureEngine&, EngineDeviceRequest request, std::uint32_t& value) {
    return DevEngineDeviceRequest(device, request, value);
  };
  // Nothing to get ready: every capture sets the meter up itself.
  engine.prepare = [](MeasureEngine&) {};
}

}  // namespace orva
