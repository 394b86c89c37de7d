#pragma once
// The slot calls that hand a meter in synchronous mode to its measurement engine. Each holds
// the meter for its whole run and returns false when the slot has no open meter.
#include <cstdint>

namespace orva {

// Loads the calibration files from the meter into its engine and takes dark table B in the
// meter's exposure mode (behind the shutter on meters that have one). False, with the engine
// not dark-ready, when a needed file failed to load or a dark capture failed.
bool DevEngineDarkCalibrate(int slot);

// One engine measurement into the meter's latest result with the meter's synchronous
// settings, at least 6 units of integration time, then its gains and matrix and the full or the
// simplified evaluation. False, with nothing evaluated, when the engine measurement failed
// (a capture the meter did not answer, an averaging count below 1, a mains frequency of 0,
// no dark calibration).
bool DevEngineMeasure(int slot, bool autoExposure, std::uint32_t integrationTime, std::int32_t averaging);

// Whether the meter's file store holds the calibration files its engine class needs.
bool DevHasCalibrationFiles(int slot);

}  // namespace orva
