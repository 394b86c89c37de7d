#pragma once
// Capturing the frames of one measurement into the raw frame: averaged single frames for the
// millisecond meters; for the microsecond meters as many frames as span about the same time
// whatever the integration time, fitted to the mains period.
#include <cstdint>
#include <optional>

#include "instrument/engine/measure_engine.h"

namespace orva {

// Per-frame overhead of the meter beside its integration time, µs.
std::uint32_t MeasureEngineFrameOverhead(const MeasureEngine& engine);

// The mains period in µs, 1000000 / frequency truncated; nothing for a frequency of 0.
std::optional<std::uint32_t> MainsPeriodMicroseconds(std::uint32_t mainsFrequency);

// How a microsecond meter captures a measurement at the engine's integration time.
struct FramePlan {
  std::uint32_t frames = 0;
  bool burst = false;           // by the burst callback, falling back to the capture callback
  std::uint32_t frameRate = 0;  // frames per second of a burst
};

// Classes 4 and 5, below the mains period: class 5 averages 50000 / (t + 800) + 1 frames (at
// most 300); class 4 bursts periods x the period / (t + 330) + 1 frames, rounded down to a
// multiple of 4 from 8 up. From the mains period up: 5, 4, 3 or 1 times the averaging count as
// t is below 20, 50 or 200 ms or longer. Nothing for a mains frequency of 0 or an averaging
// count below 1.
std::optional<FramePlan> MeasureEngineMicroFramePlan(const MeasureEngine& engine, std::int32_t averaging);

// n single frames at t averaged into the raw frame (per pixel, truncated), their largest counts
// into the lit peaks. -1 when a capture failed or n is 0.
int MeasureEngineAverageFrames(MeasureEngine& engine, std::uint32_t integrationTime, std::uint32_t n);

// The frames of a measurement at the engine's integration time into the raw frame: classes 0
// to 3 average `averaging` frames, except that a count of 1 with frameReady keeps the frame the
// auto-exposure captured at that time; classes 4 and 5 follow their frame plan. The largest
// count of each pixel over the frames goes into the lit peaks. -1 when a capture failed, or for
// an averaging count below 1 or a mains frequency of 0.
int MeasureEngineCaptureFrames(MeasureEngine& engine, std::int32_t averaging, bool frameReady = false);

// n frames at t: by the burst callback at the frame rate, and by the capture callback when the
// burst fails or there is none. -1 when the capture failed too.
int MeasureEngineBurstOrCapture(MeasureEngine& engine, std::uint32_t integrationTime, std::uint32_t n,
                                std::uint32_t frameRate);

}  // namespace orva
