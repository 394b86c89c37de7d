#pragma once
// The dark calibration of one meter, refused when light reached its sensor.

namespace orva {

enum class DarkOutcome {
  Calibrated,
  Failed,
  // Light reached the sensor: nothing was taken, and the previous dark levels stay.
  SensorLit,
};

// The engine's dark tables in synchronous mode, else the meter's own dark calibration unless it
// has a built-in shutter; then the flicker channels' dark levels. While it runs no other task
// measures or dark-calibrates the same meter. Failed when the slot has no open meter or the dark
// step failed. SensorLit when the engine's dark frames saw light (the previous tables are put
// back), or, before the meter's own calibration, when a frame of the sensor as it is then saw
// light (the meter is not asked to calibrate).
DarkOutcome DarkCalibrateDevice(int slot);

}  // namespace orva
