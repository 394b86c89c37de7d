/*
 * Runs captures and turns their read-back into results. Each measuring call takes the busy guard,
 * captures, reads back and then applies the meter's gains, stopping at the first of these steps
 * that fails. Averaging repeats DevMeasureSpectrum into the meter's latest result and sums
 * physical values, while ColourResultAccumulate adds up finished results without talking to the
 * meter.
 */
#include "instrument/device/device_measure.h"

#include <algorithm>
#include <array>

#include "instrument/colour/colour_result_evaluate.h"
#include "instrument/device/command_routines.h"
#include "instrument/device/command_table.h"
#include "instrument/device/device_busy.h"
#include "instrument/device/device_capture.h"
#include "instrument/device/device_read_back.h"
#include "instrument/device/wait_ready.h"

namespace orva {

bool DevMeasureSingle(DeviceContext& device, ColourResult* result, bool autoExposure,
                      std::uint32_t integrationTime) {
  const DeviceBusyGuard busy(device);
  if (!busy) return false;
  ColourResult* target = result ? result : device.latestResult.get();
  if (!target) return false;
  // A request of 3 becomes 6 on a millisecond meter and stays 3 on one that counts microseconds.
  if (integrationTime < kShortestIntegrationTime && device.microsecondExposure == 0)
    integrationTime = kShortestIntegrationTime;
  integrationTime = std::min(integrationTime, kBasicCaptureLongestTime);
  if (!CmdSend(device, kCmdBasicCapture, {integrationTime, 0, autoExposure ? 1u : 0u}) ||
      !DevWaitReady(device, kReadyTimeoutWork))
    return false;
  if (!DevReadBack(device, *target, true)) return false;
  return DevApplyGains(&device, *target);
}

bool DevMeasureSpectrum(DeviceContext& device, ColourResult& result, bool autoExposure,
                        std::uint32_t integrationTime, std::int32_t exposureMode) {
  const DeviceBusyGuard busy(device);
  if (!busy) return false;
  if (!DevCapture(device, autoExposure, integrationTime, exposureMode, false)) return false;
  if (!DevReadBack(device, result, device.darkFrame != 0)) return false;
  return DevApplyGains(&device, result);
}

bool DevMeasureAveraged(DeviceContext& device, bool autoExposure, std::uint32_t integrationTime,
                        std::int32_t count) {
  // This hold spans the whole series, so the meter cannot be closed between captures.
  // DevMeasureSpectrum takes a further one for each capture, so the guard has to nest on one
  // thread.
  const DeviceBusyGuard busy(device);
  if (!busy) return false;
  ColourResult* latest = device.latestResult.get();
  if (!latest || count < 1) return false;
  integrationTime = std::max(integrationTime, kShortestIntegrationTime);
  // Read once, so a settings change during the series does not mix exposure modes in one average.
  const std::int32_t exposureMode = device.settings.get().exposureMode;

  std::array<float, kSpectrumCapacity> sum{};
  SpectrumRecord& spectrum = *latest->mainSpectrum;
  for (std::int32_t k = 0; k < count; ++k) {
    // Each capture overwrites the latest result. After a failure midway it holds what the captures
    // left there and not an average.
    if (!DevMeasureSpectrum(device, *latest, autoExposure, integrationTime, exposureMode)) return false;
    const int points = SpectrumPointCount(spectrum);
    // Stored values are relative to each capture's own scale, so they are made physical before
    // adding: 0.5 at scale 200 and 0.5 at scale 100 add 100 and 50, which average to 75.
    for (int i = 0; i < points; ++i) sum[i] += spectrum.values[i] * spectrum.scale;
  }
  const int points = SpectrumPointCount(spectrum);
  // The averages are physical values, so the scale must be 1 before SpectrumNormalisePeak derives
  // a new one; the last capture's scale would otherwise count twice.
  spectrum.scale = 1.0f;
  for (int i = 0; i < points; ++i) spectrum.values[i] = sum[i] / static_cast<float>(count);
  SpectrumNormalisePeak(spectrum);
  DevApplyGains(&device, *latest);
  return ColourResultEvaluate(*latest);
}

bool ColourResultAccumulate(const DeviceContext* device, ColourResult& accumulator,
                            const ColourResult& result) {
  SpectrumRecord& sum = *accumulator.mainSpectrum;
  const SpectrumRecord& added = *result.mainSpectrum;
  // The accumulator's own values are taken as physical, so it must start zeroed or at scale 1: 40
  // plus 0.5 at scale 200 gives 140. The full capacity is added whatever the point count.
  for (int i = 0; i < kSpectrumCapacity; ++i) sum.values[i] += added.values[i] * added.scale;
  accumulator.integrationTime += result.integrationTime;
  accumulator.microsecondExposure = result.microsecondExposure;
  // The layout is taken from the newest result, not merged, so the results summed should share one
  // wavelength range and point count.
  sum.count = added.count;
  sum.start = added.start;
  sum.end = added.end;
  sum.scale = 1.0f;
  sum.step = 0.0f;
  // A sum of captures carries no gain; a sum of evaluated results carries theirs.
  sum.carriedGain = added.carriedGain;
  return DevApplyGains(device, accumulator);
}

}  // namespace orva
