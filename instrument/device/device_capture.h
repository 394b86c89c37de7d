#pragma once
// Making a meter capture: the capture command its protocol generation and model call for,
// the raw-frame capture of the measurement engine, and the meter's correction factors that
// go into every result it measures.
#include <cstdint>

#include "instrument/colour/colour_result.h"
#include "instrument/device/device_context.h"

namespace orva {

// The basic capture takes a 16-bit integration time; longer times are sent as its largest.
inline constexpr std::uint32_t kBasicCaptureLongestTime = 0xFFFF;

// Whether DevCapture sends the meter the basic capture (below).
bool DevUsesBasicCapture(const DeviceContext& device);
// Whether DevCapture waits for the meter to be ready after its capture command.
bool DevCaptureWaitsForReady(const DeviceContext& device);

// The basic capture for protocol versions up to 258 and for the TZ840C with firmware older than
// 1.1.7, with no ready wait after it; for a later generation that lacks the extended capture, the
// basic capture followed by a ready wait. Any other meter gets the extended capture, with the
// dark-frame flag, the shutter (when the meter has one and its capture flag is set), the exposure
// mode and the host-processing flag, and then a ready wait. True when the capture was accepted
// (and, when waited for, finished).
bool DevCapture(DeviceContext& device, bool autoExposure, std::uint32_t integrationTime,
                std::int32_t exposureMode, bool hostProcessing);

// A capture for host processing (the basic one waited for, like the extended one) whose raw
// counts land in result with the meter's geometry; the
// device-computed quantities of result become 0 and the meter's gains and matrix are set.
// Nothing is read and result stays untouched when the capture fails.
bool DevCaptureRaw(DeviceContext& device, ColourResult& result, bool autoExposure,
                   std::uint32_t integrationTime, std::int32_t exposureMode);

// The quantities a meter computes itself (CCT, illuminance, chromaticities, their offsets,
// purity, foot-candles, dominant wavelength, photon fluxes, Ra, R1 to R15) become 0: a raw
// capture has computed none of them.
void DevClearComputedValues(ColourResult& result);

// The meter's tristimulus gains, spectrum gain and correction matrix into result; nothing for
// a null meter. Returns true.
bool DevApplyGains(const DeviceContext* device, ColourResult& result);

}  // namespace orva
