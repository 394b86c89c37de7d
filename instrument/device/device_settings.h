#pragma once
// Setting a meter up for measuring: fields of the record that later captures use, and the
// settings commands to the meter (clock, maximum integration time, user gains, correction
// matrix slots).
#include <cstdint>

#include "instrument/device/device_context.h"

namespace orva {

inline constexpr std::uint32_t kMatrixSlotCount = 20;

// A local date and time as the meter's clock takes it.
struct MeterDateTime {
  std::int32_t year = 2000;
  std::int32_t month = 1;  // 1 to 12
  std::int32_t day = 1;
  std::int32_t hour = 0;  // 0 to 23
  std::int32_t minute = 0;
  std::int32_t second = 0;
};

// Slot calls: false when the slot has no open meter; each holds the meter while it works.
bool DevSetCaptureFlag(int slot, std::int32_t flag);
bool DevSetSyncParams(int slot, std::int32_t synchronousMode, std::int32_t mainsFrequency);
bool DevSetEngineMode(int slot, std::int32_t syncTimeMode);
// Writes the maximum integration time in the meter's own unit: microseconds on the meters that
// count in them, whole milliseconds (at least 1) on the others.
bool DevSetMaxIntegration(int slot, std::uint32_t microseconds);
// Selects matrix slot 0 to 19 in the meter and, once selected, reads it into the meter's
// correction matrix. The result is the selection's, but false when the slot's matrix has an
// entry that is not finite (the matrix in use stays); slot 20 and above send nothing.
bool DevSelectMatrix(int slot, std::uint32_t matrixSlot);

// Calls on a record; each is the result of its command.
bool DevSetClock(DeviceContext& device, const MeterDateTime& time);
// The outputs are written only on success.
bool DevGetUserGains(DeviceContext& device, float& x, float& y, float& z, float& spectrumGain);
bool DevSetUserGains(DeviceContext& device, float x, float y, float z, float spectrumGain);
// Reads a matrix slot's name and nine values; nothing is written on failure.
bool DevReadMatrix(DeviceContext& device, std::uint32_t matrixSlot, DeviceText& name,
                   CorrectionMatrix& matrix);

}  // namespace orva
