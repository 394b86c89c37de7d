#include "instrument/engine/auto_exposure.h"

#include <algorithm>
#include <cmath>

#include "instrument/engine/engine_dark.h"
#include "instrument/engine/engine_frames.h"

namespace orva {
namespace {

constexpr std::uint32_t kPeakFrames = 200;
constexpr float kBudgetPeriodsNormal = 1.2f;
constexpr float kBudgetPeriodsFast = 1.0f / 6.0f;

// µs in one unit of the engine's integration time.
std::uint32_t microsecondsPerUnit(const MeasureEngine& engine) { return engine.microsecond ? 1 : 1000; }

// Frames at t for one step of the search, into the raw frame and (several) the burst frames.
int captureSearchStep(MeasureEngine& engine, std::uint32_t t, std::uint32_t n) {
  if (!EngineMicrosecondClass(engine))
    return engine.capture ? engine.capture(engine, engine.rawFrame, t, n) : -1;
  const std::uint32_t frameRate = 1000000 / (t + MeasureEngineFrameOverhead(engine));
  return MeasureEngineBurstOrCapture(engine, t, n, frameRate);
}

// The time that scales the peak at t to the target, by the linearised peak.
std::uint32_t scaledToTarget(const MeasureEngine& engine, std::uint32_t t, std::uint16_t peak,
                             std::uint32_t target, std::uint32_t maxT) {
  if (peak == 0) return maxT;
  // A factor above 1 near full scale would carry the peak past the 16-bit count: it stays there.
  const float product = std::min(static_cast<float>(peak) * engine.linearity[peak], 65535.0f);
  const auto linearised = product > 0 ? static_cast<std::uint16_t>(product) : std::uint16_t{0};
  if (linearised == 0) return maxT;
  const float ratio = static_cast<float>(target) / static_cast<float>(linearised);
  const double scaled = static_cast<double>(t) * ratio;
  return scaled >= maxT ? maxT : static_cast<std::uint32_t>(scaled);
}

}  // namespace

int MeasureEngineAutoExpose(MeasureEngine& engine) {
  const std::uint32_t target = engine.exposureMode == 0 ? kAutoExposureTargetFast : kAutoExposureTargetNormal;
  if (engine.darkByShutter && engine.hasShutter &&
      (!engine.darkReady || engine.darkMode != engine.exposureMode) &&
      MeasureEngineDarkCalibrate(engine, engine.exposureMode, 1, true) != 0)
    return -1;
  return MeasureEnginePeriodFitExposure(engine, target);
}

int MeasureEnginePeriodFitExposure(MeasureEngine& engine, std::uint32_t target) {
  if (engine.mainsFrequency == 0) return -1;
  const std::uint32_t overhead = MeasureEngineFrameOverhead(engine);
  const float period = 1000000.0f / static_cast<float>(engine.mainsFrequency);
  const float budget = period * (engine.syncTimeMode == 1 ? kBudgetPeriodsNormal : kBudgetPeriodsFast);
  const std::uint32_t maxT = MeasureEngineLongestTime(engine);
  const std::uint32_t unit = microsecondsPerUnit(engine);

  // A meter whose longest time is shorter than the first step starts at its longest.
  std::uint32_t t = std::min(kAutoExposureFirstTime, maxT);
  std::uint16_t peak = 0;
  while (peak < kAutoExposurePeakThreshold) {
    // The budget and the overhead are µs whatever the meter's unit.
    const double frameMicroseconds = static_cast<double>(t) * unit + overhead;
    const auto n = static_cast<std::uint32_t>(budget / frameMicroseconds + 1.0);
    // The dark is read at the time the frames were taken: a burst does not set it.
    engine.integrationTime = t;
    if (captureSearchStep(engine, t, n) != 0) return -1;
    peak = MeasureEnginePeakOverDark(engine, n);
    if (t > maxT) break;
    if (peak < kAutoExposurePeakThreshold) t *= 10;
    if (t >= maxT) {
      t = maxT;
      break;
    }
  }
  t = scaledToTarget(engine, t, peak, target, maxT);
  t = std::max(std::min(t, maxT), engine.minimum);
  engine.integrationTime = t;
  MeasureEngineFitToMainsPeriods(engine);
  if (!EngineMicrosecondClass(engine)) {
    if (!engine.capture) return -1;
    return engine.capture(engine, engine.rawFrame, engine.integrationTime, 1);
  }
  return 0;
}

std::uint16_t MeasureEnginePeakOverDark(const MeasureEngine& engine, std::uint32_t n) {
  n = std::min(n, kPeakFrames);
  const int pixels = EnginePixelCount(engine);
  std::uint16_t peak = 0;
  for (std::uint32_t frame = 0; frame < n; ++frame) {
    const auto& counts = n == 1 ? engine.rawFrame : engine.burstFrames[frame];
    for (int j = 0; j < pixels; ++j) {
      const std::uint16_t dark = DarkTableValueAt(j, engine.integrationTime, engine.darkTableB);
      if (counts[j] > dark) peak = std::max(peak, static_cast<std::uint16_t>(counts[j] - dark));
    }
  }
  return peak;
}

void MeasureEngineFitToMainsPeriods(MeasureEngine& engine) {
  if (engine.mainsFrequency == 0) return;
  const std::uint32_t scale = EngineMicrosecondClass(engine) ? 1 : 1000;
  const double c = static_cast<double>(engine.integrationTime) * scale;
  if (c <= 0) return;
  const float periodSingle = 1.0f / static_cast<float>(engine.mainsFrequency) * 1000000.0f;
  const double period = periodSingle;
  const float ratio = static_cast<float>(period / c);
  double fitted = 0;
  if (ratio >= 2.0f) {
    float half = periodSingle;
    do {
      half /= 2.0f;
    } while (static_cast<float>(half / c) >= 1.5f);
    fitted = std::trunc(half);
  } else if (ratio >= 1.0f) {
    fitted = std::trunc(period);
  } else {
    auto k = static_cast<std::uint64_t>(c / period);
    const float remainder = static_cast<float>(c - static_cast<float>(k) * periodSingle);
    if (remainder > periodSingle * 0.5f) ++k;
    fitted = std::trunc(static_cast<float>(k) * periodSingle);
  }
  engine.integrationTime = static_cast<std::uint32_t>(std::min(fitted / scale, 4294967295.0));
}

}  // namespace orva
