#pragma once
// One measurement of one meter, the way every measuring page takes it: the capture its
// protocol, model, firmware and synchronous mode call for, the flicker waveform while the
// measurement view is the active page, then the meter's gains and matrix and the evaluation.
#include <cstdint>

#include "instrument/colour/colour_result.h"
#include "instrument/device/device_context.h"

namespace orva {

enum class CaptureChoice {
  Basic,   // the basic capture of protocol versions up to 258 and of the TZ840C before 1.1.7
  Engine,  // the measurement engine of synchronous mode
  Summed,  // captures summed by the meter's own processing
};

CaptureChoice MeasureCaptureChoice(const DeviceContext& device);

// Measures the meter of the slot into result. While it runs no other task measures or
// dark-calibrates the same meter. False when the slot has no open meter, the capture failed or
// its spectrum is none a light gives (result untouched), or when the meter's gains and matrix
// turn the light measured into none (result then holds nothing to keep): a failed meter is never
// filed as a measurement. With viewActive the result carries the flicker index and percent
// flicker of a waveform captured alongside; a flicker phase that failed fails the measurement. A
// meter whose protocol cannot sample flicker is measured all the same, its flicker index and
// percent flicker NotMeasured.
bool MeasureDevice(int slot, ColourResult& result, bool autoExposure, std::uint32_t integrationTime,
                   std::int32_t averaging, bool viewActive);

// count captures of the meter (its own processing, its exposure mode) summed, divided into one
// spectrum in result and evaluated. False, with result as the captures left it, when a capture
// failed or count is below 1, and when the evaluation refused the sum.
bool MeasureAveraged(DeviceContext& device, ColourResult& result, bool autoExposure,
                     std::uint32_t integrationTime, std::int32_t count);

// Whether any raw count of the result lies above 60535 (5000 below full scale).
bool IsOverExposed(const ColourResult& result);

}  // namespace orva
