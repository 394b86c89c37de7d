#pragma once
// The sensor of a simulated meter as its calibration files describe it: the wavelength each
// pixel sees and the counts a unit of light gives there. Captures that model light through the
// sensor and the "/SYS1/" files the meter serves both come from this, so that the engine gets
// the light back.
#include "instrument/sim/sim_calibration_files.h"
#include "instrument/sim/sim_meter_config.h"
#include "instrument/sim/sim_sensor.h"

namespace orva {

// The meter's class and pixel count, with its pixels spread from 20 nm below its start
// wavelength to 40 nm above its end wavelength, and every correction at work: wavelength
// shifts, a linearity off by up to 2 %, a ratio spectrum up to 5 % above 1, stray light (a
// coefficient below 500 nm on the millisecond meters, a matrix of order 64 on the microsecond
// ones), a band gain of 0.85 at 450 nm on the microsecond meters, an output remap of up to 2 nm
// on the millisecond meters of 380 to 780 nm (the remapped spectrum runs over that range) and, on
// the model that reads its sensor temperature, a temperature gain.
CalibrationModel SimSensorModel(const SimMeterConfig& config);

// The meter's sensor as that model (SimSensorPath): its pixels at the model's wavelengths and
// its responsivity, in the unit of the meter's class, taking times up to the longest of its
// class, with the shutter its model has. Put into the meter's optics, its captures, raw counts and burst frames are the counts
// that the meter's calibration files turn back into the light.
SimSensorConfig SimModelSensorConfig(const SimMeterConfig& config);

}  // namespace orva
