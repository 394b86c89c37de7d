#pragma once
// The engine's dark frames: dark table B, taken at a dark calibration over the standard
// integration times of the meter's unit, and dark table A, the shutter dark of one measurement.
#include <cstdint>

#include "instrument/engine/measure_engine.h"

namespace orva {

// The integration times and frame counts of dark table B: seven standard entries of the
// meter's unit; in fast mode the seventh time becomes the fast-mode maximum when that is
// longer, in normal mode an eighth entry of the normal-mode maximum with one frame follows.
// Only the times, frame counts and entry count are filled.
DarkTable MeasureEngineDarkTablePlan(const MeasureEngine& engine, bool normalMode);

void MeasureEngineSetShutterDark(MeasureEngine& engine, bool on);

// Takes dark table B (frame counts times multiplier at every entry) and asks the meter for its
// sensor value afterwards. Table B changes only when every capture succeeded; -1 otherwise, or
// for a multiplier of 0.
int MeasureEngineAcquireDarkTable(MeasureEngine& engine, std::uint32_t multiplier, bool normalMode);

// Dark table B in exposure mode `mode` (0 fast, 1 normal), behind the closed shutter when the
// meter has one and useShutter is set. The engine is dark-ready, in that mode, only when the
// whole table was taken; returns 0, or -1 when a capture failed.
int MeasureEngineDarkCalibrate(MeasureEngine& engine, std::int32_t mode, std::uint32_t multiplier,
                               bool useShutter);

// Dark table A: one frame at the integration time behind the closed shutter. -1, with table A
// empty, when the capture failed.
int MeasureEngineShutterDark(MeasureEngine& engine, std::uint32_t integrationTime);

}  // namespace orva
