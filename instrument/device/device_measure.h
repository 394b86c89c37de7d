#pragma once
// Measuring with a meter's own processing: a single basic capture, one capture of the kind
// the meter takes, captures averaged into one evaluated spectrum, and the summing of captures
// that the application divides afterwards.
#include <cstdint>

#include "instrument/colour/colour_result.h"
#include "instrument/device/device_context.h"

namespace orva {

// Millisecond meters are never captured for less than this.
inline constexpr std::uint32_t kShortestIntegrationTime = 6;

// One basic capture and its read-back, computed values included, into result (the meter's
// latest result when null), with the meter's gains. Holds the meter's busy word (false, with
// nothing sent, for a meter the manager has closed; so for every call on a record). Integration
// times below 6 become 6 unless the meter counts microseconds; above 65535 they become 65535.
// A failed capture or wait reads nothing back.
bool DevMeasureSingle(DeviceContext& device, ColourResult* result, bool autoExposure,
                      std::uint32_t integrationTime);

// The slot calls of the two: the meter of the slot held for the whole call (DevMgrHoldSlot);
// false, with nothing sent, when the slot has no open meter.
bool DevMeasureSingle(ColourResult* result, int slot, bool autoExposure, std::uint32_t integrationTime);
bool DevMeasureAveraged(int slot, bool autoExposure, std::uint32_t integrationTime, std::int32_t count);

// One capture chosen by DevCapture into result, read back (computed values only on dark-frame
// meters) with the meter's gains. Holds the meter's busy word. A failed capture reads nothing
// back.
bool DevMeasureSpectrum(DeviceContext& device, ColourResult& result, bool autoExposure,
                        std::uint32_t integrationTime, std::int32_t exposureMode);

// count captures (DevMeasureSpectrum, the meter's exposure mode, at least 6 units each) into
// the meter's latest result, their physical spectrum values averaged, peak-normalised, given the
// meter's gains and evaluated. Holds the meter's busy word. Stops at the first failed capture
// and returns false, so no average ever contains a spectrum that was not measured; a count
// below 1 measures nothing and returns false.
bool DevMeasureAveraged(DeviceContext& device, bool autoExposure, std::uint32_t integrationTime,
                        std::int32_t count);

// Adds result's physical spectrum (value x scale, the first 1001 points) and integration time
// to accumulator, which takes result's point count, wavelengths, carried gain and microsecond
// flag, scale 1 and step 0, and the meter's gains (none for a null meter). Returns true.
bool ColourResultAccumulate(const DeviceContext* device, ColourResult& accumulator,
                            const ColourResult& result);

}  // namespace orva
