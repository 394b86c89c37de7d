#pragma once
// Loading the calibration files from the meter's "/SYS1/" folder into the engine, at every
// dark calibration of synchronous mode. Nothing is ever written back to the meter.
#include <array>
#include <string_view>

#include "instrument/engine/calibration_file_source.h"
#include "instrument/engine/measure_engine.h"

namespace orva {

inline constexpr std::string_view kCalWavPath = "/SYS1/CALWAV.CFG";
inline constexpr std::string_view kLinearPath = "/SYS1/LINEAR.CFG";
inline constexpr std::string_view kCalPointPath = "/SYS1/CALPOINT.CFG";
inline constexpr std::string_view kWaveLengthShiftPath = "/SYS1/WaveLengthShift.CFG";
inline constexpr std::string_view kStrayLightPath = "/SYS1/StrayLight.CFG";
inline constexpr std::string_view kMatrixCPath = "/SYS1/matrixC.txt";
inline constexpr std::string_view kMGainPath = "/SYS1/mgain.txt";
inline constexpr std::string_view kSpdRatioPath = "/SYS1/spdratio.txt";
inline constexpr std::string_view kSpdWlsPath = "/SYS1/spdwls.txt";
inline constexpr std::string_view kCm01Path = "/SYS1/CM01.txt";
inline constexpr std::string_view kCm02Path = "/SYS1/CM02.txt";
inline constexpr std::string_view kTempGainPath = "/SYS1/_TEMPGAIN.CFG";

// Result slots, one per file (slots 7, 8, 11 and 13 are never used).
enum CalibrationSlot {
  kSlotCalWav = 0,
  kSlotLinear = 1,
  kSlotCalPoint = 2,
  kSlotWaveLengthShift = 3,
  kSlotStrayLight = 4,
  kSlotMatrixC = 5,
  kSlotMGain = 6,
  kSlotSpdRatio = 9,
  kSlotSpdWls = 10,
  kSlotChannelMatrices = 12,
  kSlotTempGain = 14,
  kCalibrationSlots = 15,
};

// The outcome of one load, owned by its caller: 0 success, -1 failure per slot (a slot that was
// not attempted counts as success); status is 0 when every slot succeeded.
struct CalibrationLoadResult {
  int status = 0;
  std::array<int, kCalibrationSlots> slots{};
};

// Whether the slots a dark calibration needs (0 to 5) all succeeded.
bool CalibrationReadyForDark(const CalibrationLoadResult& result);

// Whether the meter holds the files its class needs: CALWAV, LINEAR, CALPOINT and
// WaveLengthShift for every class, StrayLight for classes 0 to 2, mgain and matrixC for classes
// 4 and 5. Asks only whether each can be opened.
bool MeasureEngineHasCalibrationFiles(const MeasureEngine& engine, CalibrationFileSource& files);

// Releases and resets the engine, loads every file of the meter's class in slot order (a
// failure does not stop the load), builds the fixed-point matrix, allocates the burst buffer
// and, with warmUp, takes one capture of 5 frames at the minimum integration time whose result
// is not used. The engine is marked loaded whatever the slots' outcome.
CalibrationLoadResult MeasureEngineLoadCalibration(MeasureEngine& engine, CalibrationFileSource& files,
                                                   bool warmUp);

}  // namespace orva
