/*
 * Fills the engine's two dark tables through its capture callback, moving the shutter through the
 * device callback around the captures. A calibration plans the integration times, captures every
 * entry into a separate table, and only then replaces table B and records the mode. The shutter
 * dark instead refills table A with a single frame.
 */
#include "instrument/engine/engine_dark.h"

#include <array>
#include <memory>

namespace orva {
namespace {

constexpr int kStandardEntries = 7;
// Times and frame counts are parallel arrays: entry k of one belongs to entry k of the other, so
// 500 ms goes with 2 frames.
constexpr std::array<std::uint32_t, kStandardEntries> kMillisecondTimes{6, 10, 20, 50, 100, 500, 1000};
constexpr std::array<std::uint32_t, kStandardEntries> kMillisecondFrames{4, 4, 4, 4, 4, 2, 1};
constexpr std::array<std::uint32_t, kStandardEntries> kMicrosecondTimes{60,    1000,   5000,  10000,
                                                                        50000, 100000, 500000};
constexpr std::array<std::uint32_t, kStandardEntries> kMicrosecondFrames{20, 20, 20, 20, 10, 6, 4};

constexpr std::uint32_t kShutterClosed = 0;
constexpr std::uint32_t kShutterOpen = 1;

// The state is taken by value because the device callback wants a non-const reference, which the
// constants could not bind to.
void setShutter(MeasureEngine& engine, std::uint32_t state) {
  // The shutter's answer is not examined: a meter that did not move it fails its captures too.
  if (engine.device) engine.device(engine, EngineDeviceRequest::Shutter, state);
}

bool usesShutter(const MeasureEngine& engine, bool useShutter) { return engine.hasShutter && useShutter; }

}  // namespace

DarkTable MeasureEngineDarkTablePlan(const MeasureEngine& engine, bool normalMode) {
  DarkTable plan;
  const auto& times = engine.microsecond ? kMicrosecondTimes : kMillisecondTimes;
  const auto& frames = engine.microsecond ? kMicrosecondFrames : kMillisecondFrames;
  for (int k = 0; k < kStandardEntries; ++k) {
    plan.integrationTimes[k] = times[k];
    plan.frameCounts[k] = frames[k];
  }
  plan.count = kStandardEntries;
  const std::uint32_t longest = MeasureEngineLongestTime(engine, normalMode);
  // A fast-mode maximum of 3000 ms turns the seventh time from 1000 into 3000 and keeps its frame
  // count of 1.
  if (!normalMode && longest > times.back()) plan.integrationTimes[kStandardEntries - 1] = longest;
  if (normalMode) {
    plan.integrationTimes[plan.count] = longest;
    plan.frameCounts[plan.count] = 1;
    ++plan.count;
  }
  return plan;
}

void MeasureEngineSetShutterDark(MeasureEngine& engine, bool on) { engine.darkByShutter = on; }

int MeasureEngineAcquireDarkTable(MeasureEngine& engine, std::uint32_t multiplier, bool normalMode) {
  if (multiplier == 0 || !engine.capture) return -1;
  // Taken aside, so that a capture that fails halfway leaves table B as it was.
  auto table = std::make_unique<DarkTable>(MeasureEngineDarkTablePlan(engine, normalMode));
  for (std::uint32_t k = 0; k < table->count; ++k) {
    const std::uint32_t frames = table->frameCounts[k] * multiplier;
    if (engine.capture(engine, table->frames[k], table->integrationTimes[k], frames) != 0) return -1;
  }
  engine.darkTableB = *table;
  std::uint32_t sensorValue = 0;
  if (engine.device) engine.device(engine, EngineDeviceRequest::SensorValue, sensorValue);
  return 0;
}

// The exposure mode changes even when the captures fail, while the ready flag, the dark mode and
// table B keep their earlier values.
int MeasureEngineDarkCalibrate(MeasureEngine& engine, std::int32_t mode, std::uint32_t multiplier,
                               bool useShutter) {
  if (engine.prepare) engine.prepare(engine);
  engine.exposureMode = mode;
  if (usesShutter(engine, useShutter)) setShutter(engine, kShutterClosed);
  const int taken = MeasureEngineAcquireDarkTable(engine, multiplier, mode != 0);
  if (taken == 0) {
    engine.darkReady = true;
    engine.darkMode = mode;
  }
  // Reached after a failed capture as well, so the shutter does not stay closed.
  if (usesShutter(engine, useShutter)) setShutter(engine, kShutterOpen);
  return taken;
}

// Does not check for a shutter itself; the measurement asks for this dark only when the engine has
// one.
int MeasureEngineShutterDark(MeasureEngine& engine, std::uint32_t integrationTime) {
  DarkTable& table = engine.darkTableA;
  // Emptied first, so every failure below leaves a table whose lookups give 0 instead of an
  // earlier dark.
  table.count = 0;
  if (!engine.capture) return -1;
  setShutter(engine, kShutterClosed);
  const int taken = engine.capture(engine, table.frames[0], integrationTime, 1);
  setShutter(engine, kShutterOpen);
  if (taken != 0) return -1;
  table.integrationTimes[0] = integrationTime;
  table.frameCounts[0] = 1;
  table.count = 1;
  return 0;
}

}  // namespace orva
