#pragma once
// The engine's choice of integration time: a search by decades for a time at which the
// brightest pixel stands clearly above the dark, a linear scaling of that time to a target
// count, and a fit to the mains period, so that light flickering with the mains is integrated
// over whole periods or a half, a quarter, ... of one.
#include <cstdint>

#include "instrument/engine/measure_engine.h"

namespace orva {

inline constexpr std::uint32_t kAutoExposureTargetFast = 20000;
inline constexpr std::uint32_t kAutoExposureTargetNormal = 25000;
inline constexpr std::uint16_t kAutoExposurePeakThreshold = 3000;
inline constexpr std::uint32_t kAutoExposureFirstTime = 500;

// Chooses the engine's integration time for the target of its exposure mode, first re-taking
// dark table B when the engine takes shutter darks and table B is missing or of the other mode.
// 0, or -1 when a capture failed or the mains frequency is 0.
int MeasureEngineAutoExpose(MeasureEngine& engine);

// The search, the scaling to target, the limits and the fit; for the millisecond meters one
// frame at the chosen time is left in the raw frame. 0, or -1 when a capture failed or the
// mains frequency is 0.
int MeasureEnginePeriodFitExposure(MeasureEngine& engine, std::uint32_t target);

// The largest excess of any pixel of the first n captured frames (at most 200) over its dark
// count of table B at the engine's integration time: the raw frame for n of 1, else the burst
// frames. 0 when no pixel is above its dark.
std::uint16_t MeasureEnginePeakOverDark(const MeasureEngine& engine, std::uint32_t n);

// Fits the engine's integration time to the mains period: at most half a period becomes the
// period halved until it is below 1.5 times the time; up to a whole period becomes the period;
// longer becomes the nearest whole number of periods (an exact half rounding down). The fitted
// time may fall below the engine's minimum. A mains frequency of 0, or a time of 0, leaves the
// time as it is.
void MeasureEngineFitToMainsPeriods(MeasureEngine& engine);

}  // namespace orva
