#pragma once
// Several meters measured, or dark-calibrated, at once: one thread per meter, waited for
// together up to a time-out. A thread that misses the time-out goes on with buffers of its own;
// the caller's status bytes and records take only what finished tasks measured, so a late
// thread never writes into storage the caller has freed or reused.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "app/tasks/dark_calibrate_device.h"
#include "instrument/colour/colour_result.h"
#include "platform/clock.h"

namespace orva {

inline constexpr auto kMeasureWait = std::chrono::milliseconds(60000);
inline constexpr auto kDarkWait = std::chrono::milliseconds(20000);

// What a measuring thread runs for its meter: MeasureDevice by default.
using MeasureStep = std::function<bool(int slot, ColourResult& result, bool autoExposure,
                                       std::uint32_t integrationTime, std::int32_t averaging, bool viewActive)>;
// What a dark-calibration thread runs for its meter: DarkCalibrateDevice by default.
using DarkStep = std::function<DarkOutcome(int slot)>;

// The records of measuring tasks that ended, kept from one call of MeasureDevicesSync to the next
// by a caller that measures again and again, so that a call need not make and zero a new record
// for every meter. A task that missed the time-out keeps its record. Used by one caller at a time.
class MeasureTaskRecords {
 public:
  // A record as ColourResultCreate makes it; null when the memory cannot be had.
  std::unique_ptr<ColourResult> Take();
  void Keep(std::unique_ptr<ColourResult> record);

 private:
  std::unique_ptr<ColourResult> blank_;
  std::vector<std::unique_ptr<ColourResult>> kept_;
};

struct MeasureJob {
  std::span<const int> deviceSlots;
  // One per meter: 1 when its measurement finished in time and succeeded, else 0.
  std::span<std::uint8_t> statuses;
  // One per meter: the measurement, when its status is 1; otherwise left as it was.
  std::span<ColourResult* const> results;
  bool autoExposure = false;
  std::uint32_t integrationTime = 0;
  std::int32_t averaging = 1;
  bool viewActive = false;
  // Where the tasks' records come from and go back to; new records every call when null.
  MeasureTaskRecords* records = nullptr;
};

// A TSyncModeTask per meter (at most 16), waited for up to 60 s on the clock. True when every
// thread ended in time; false on the time-out (the statuses say which meters measured). Also
// false, with every status at failure, when the arrays do not match or hold more than 16
// meters, or a task's record or thread cannot be had.
bool MeasureDevicesSync(const MeasureJob& job, platform::Clock& clock = platform::systemClock(),
                        MeasureStep step = {});

struct DarkCalibration {
  // Every meter was dark-calibrated in time.
  bool calibrated = false;
  // The places, in the slots given, of the meters whose sensors saw light.
  std::vector<std::size_t> lit;
};

// A TDarkTask per meter, waited for up to 20 s on the clock.
DarkCalibration DarkCalibrateDevices(std::span<const int> deviceSlots,
                                     platform::Clock& clock = platform::systemClock(), DarkStep step = {});

}  // namespace orva
