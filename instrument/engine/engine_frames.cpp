/*
 * Decides how many frames a measurement takes, captures them into the raw frame and keeps each
 * pixel's largest count in the lit peaks. Millisecond classes sum single frames here and divide;
 * microsecond classes ask a callback for the averaged frame according to a plan built from the
 * mains period. The peaks are gathered right after the lit capture, before a shutter dark can
 * follow.
 */
#include "instrument/engine/engine_frames.h"

#include <algorithm>
#include <limits>

namespace orva {
namespace {

constexpr std::uint32_t kClass5Overhead = 800;
constexpr std::uint32_t kOtherOverhead = 330;
// Class 5 spreads its frames over about this many µs below the mains period.
constexpr std::uint32_t kClass5Span = 50000;

std::uint32_t repeatsFromPeriod(std::uint32_t t, std::uint32_t averaging) {
  // Reached only when the mains period is itself below 20000 µs, as at 60 Hz (16666); at 50 Hz the
  // period is exactly 20000.
  if (t < 20000) return averaging * 5;
  if (t < 50000) return averaging * 4;
  if (t < 200000) return averaging * 3;
  return averaging;
}

// The lit peaks from the frames of a capture of n: the raw frame alone, or each frame it kept.
void keepLitPeaks(MeasureEngine& engine, std::uint32_t n) {
  const int pixels = EnginePixelCount(engine);
  if (n <= 1) {
    std::copy_n(engine.rawFrame.begin(), pixels, engine.litPeaks.begin());
    return;
  }
  engine.litPeaks.fill(0);
  // The engine keeps at most 300 frames, so the peaks of a longer capture come from those alone.
  for (std::uint32_t k = 0; k < std::min<std::uint32_t>(n, kBurstFrames); ++k)
    for (int i = 0; i < pixels; ++i)
      engine.litPeaks[i] = std::max(engine.litPeaks[i], engine.burstFrames[k][i]);
}

}  // namespace

std::uint32_t MeasureEngineFrameOverhead(const MeasureEngine& engine) {
  return engine.engineClass == 5 ? kClass5Overhead : kOtherOverhead;
}

std::optional<std::uint32_t> MainsPeriodMicroseconds(std::uint32_t mainsFrequency) {
  if (mainsFrequency == 0) return std::nullopt;
  return static_cast<std::uint32_t>(1000000.0 / mainsFrequency);
}

// Below the mains period the averaging count is only checked for being at least 1; it does not
// change the number of frames.
std::optional<FramePlan> MeasureEngineMicroFramePlan(const MeasureEngine& engine, std::int32_t averaging) {
  const auto period = MainsPeriodMicroseconds(engine.mainsFrequency);
  if (!period || averaging < 1) return std::nullopt;
  const std::uint64_t t = engine.integrationTime;
  FramePlan plan;
  if (t >= *period) {
    plan.frames = repeatsFromPeriod(engine.integrationTime, static_cast<std::uint32_t>(averaging));
    return plan;
  }
  const std::uint64_t frameTime = t + MeasureEngineFrameOverhead(engine);
  if (engine.engineClass == 5) {
    // At t = 1000 this is 50000 / 1800 + 1 = 28 frames.
    plan.frames =
        static_cast<std::uint32_t>(std::min<std::uint64_t>(kClass5Span / frameTime + 1, kBurstFrames));
    return plan;
  }
  // With 30 Hz, 2 periods and t = 1000: 33333 x 2 / 1330 + 1 = 51 frames, rounded down to 48
  // below, at 1000000 / 1330 = 751 frames per second. The 64-bit product keeps a large period
  // count from wrapping.
  std::uint64_t n = std::uint64_t{*period} * engine.periods / frameTime + 1;
  if (n >= 8) n -= n % 4;
  plan.frames =
      static_cast<std::uint32_t>(std::min<std::uint64_t>(n, std::numeric_limits<std::uint32_t>::max()));
  plan.burst = true;
  plan.frameRate = static_cast<std::uint32_t>(1000000 / frameTime);
  return plan;
}

// A capture that fails partway leaves the last good frame's peaks and sums behind, so the raw
// frame and lit peaks count only after a return of 0.
int MeasureEngineAverageFrames(MeasureEngine& engine, std::uint32_t integrationTime, std::uint32_t n) {
  if (n == 0 || !engine.capture) return -1;
  const int pixels = EnginePixelCount(engine);
  engine.accumulator.fill(0);
  engine.litPeaks.fill(0);
  for (std::uint32_t k = 0; k < n; ++k) {
    if (engine.capture(engine, engine.rawFrame, integrationTime, 1) != 0) return -1;
    for (int i = 0; i < pixels; ++i) {
      engine.accumulator[i] += engine.rawFrame[i];
      engine.litPeaks[i] = std::max(engine.litPeaks[i], engine.rawFrame[i]);
    }
  }
  // Integer division truncates: counts of 10 and 11 average to 10.
  for (int i = 0; i < pixels; ++i) engine.rawFrame[i] = static_cast<std::uint16_t>(engine.accumulator[i] / n);
  return 0;
}

int MeasureEngineBurstOrCapture(MeasureEngine& engine, std::uint32_t integrationTime, std::uint32_t n,
                                std::uint32_t frameRate) {
  if (engine.burst && engine.burst(engine, engine.rawFrame, integrationTime, n, frameRate) == 0) return 0;
  if (!engine.capture) return -1;
  return engine.capture(engine, engine.rawFrame, integrationTime, n);
}

int MeasureEngineCaptureFrames(MeasureEngine& engine, std::int32_t averaging, bool frameReady) {
  if (averaging < 1 || engine.mainsFrequency == 0) return -1;
  if (!EngineMicrosecondClass(engine)) {
    // The frame is reused only for a single average; with more, all frames are captured afresh and
    // the ready one is overwritten. The microsecond classes ignore frameReady.
    if (frameReady && averaging == 1) {
      keepLitPeaks(engine, 1);
      return 0;
    }
    return MeasureEngineAverageFrames(engine, engine.integrationTime, static_cast<std::uint32_t>(averaging));
  }
  const auto plan = MeasureEngineMicroFramePlan(engine, averaging);
  if (!plan) return -1;
  int captured = -1;
  if (plan->burst)
    captured = MeasureEngineBurstOrCapture(engine, engine.integrationTime, plan->frames, plan->frameRate);
  else if (engine.capture)
    captured = engine.capture(engine, engine.rawFrame, engine.integrationTime, plan->frames);
  if (captured == 0) keepLitPeaks(engine, plan->frames);
  return captured;
}

}  // namespace orva
