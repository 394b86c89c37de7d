#pragma once
// The sensor of a simulated meter as its calibration files describe it: the wavelength each
// pixel sees and the counts a unit of light gives there. Captures that model light through the
// sensor and the "/SYS1/" files the meter serves both come from this, so that the engine gets
// the light back.
#include "instrument/sim/sim_calibration_files.h"
#include "instrument/sim/sim_meter_config.h"

namespace orva {

// The meter's class and pixel count, with its pixels spread from 20 nm below its start
// wavelength to 40 nm above its end wavelength.
CalibrationModel SimSensorModel(const SimMeterConfig& config);

}  // namespace orva
