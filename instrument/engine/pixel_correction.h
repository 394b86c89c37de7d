#pragma once
// The per-pixel correction chain: from the captured raw frame to calibrated irradiance per nanometre
// at each pixel's corrected wavelength, written into the result's import table.
#include "instrument/engine/measure_engine.h"
#include "instrument/engine/result_spectrum_refs.h"

namespace orva {

// Engine classes 0 to 3: dark subtraction (in the raw frame), stray-light estimate, linearity,
// calibration factor over the integration time, wavelength shift.
void MeasureEngineCorrectFrame(MeasureEngine& engine, ImportTableRef import);

// Engine classes 4 and 5: dark subtraction, the fixed-point stray-light matrix (in the raw
// frame), linearity, band gain, calibration factor over the integration time, wavelength shift.
void MeasureEngineCorrectFrameMicro(MeasureEngine& engine, ImportTableRef import);

// Linearity of a dark-subtracted value: v times the factor of its whole count, the factor of
// 65525 from 65525 up; 0 for a value not above 0.
float MeasureEngineLinearise(const MeasureEngine& engine, float value);

}  // namespace orva
