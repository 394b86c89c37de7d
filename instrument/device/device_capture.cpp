/*
 * Chooses and sends the capture command for a meter and, for raw captures, brings its counts back
 * into a result. Protocol version, opcode table, model and firmware decide between the basic and
 * the extended capture and whether a ready wait follows. DevCaptureRaw builds on DevCapture: it
 * adds the wait where that one skipped it, reads the counts, then fills the result with gains,
 * cleared values, geometry and counts.
 */
#include "instrument/device/device_capture.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "instrument/device/command_routines.h"
#include "instrument/device/command_table.h"
#include "instrument/device/device_open.h"
#include "instrument/device/raw_counts.h"
#include "instrument/device/wait_ready.h"

namespace orva {
namespace {

constexpr std::uint16_t kLastBasicOnlyVersion = 258;
constexpr std::string_view kLegacyCaptureModel = "TZ840C";

}  // namespace

namespace {

// Generation 2 (version 259) has no extended capture; sending it would fail every time.
bool lacksExtendedCapture(const DeviceContext& device) {
  return device.protocolVersion > kLastBasicOnlyVersion &&
         CmdLookupOpcode(device.protocolGeneration, kCmdExtendedCapture) == kNoOpcode;
}

}  // namespace

bool DevUsesBasicCapture(const DeviceContext& device) {
  if (device.protocolVersion <= kLastBasicOnlyVersion || lacksExtendedCapture(device)) return true;
  return DeviceTextView(device.modelName.get()) == kLegacyCaptureModel && DevIsLegacyFirmware(device);
}

// Version 258 gets the basic capture with no wait, version 259 without an extended opcode gets the
// basic capture with one, and a meter that takes the extended capture is waited for.
bool DevCaptureWaitsForReady(const DeviceContext& device) {
  return !DevUsesBasicCapture(device) || lacksExtendedCapture(device);
}

namespace {

std::uint32_t flag(bool value) { return value ? 1u : 0u; }

}  // namespace

bool DevCapture(DeviceContext& device, bool autoExposure, std::uint32_t integrationTime,
                std::int32_t exposureMode, bool hostProcessing) {
  if (DevUsesBasicCapture(device)) {
    // A time of 70000 goes out as 65535, the largest value the command's 16 bits can carry.
    const std::uint32_t time = std::min(integrationTime, kBasicCaptureLongestTime);
    // A meter that measures with nothing but the basic capture is waited for as its single
    // capture is: its read-back would otherwise find the capture still under way.
    return CmdSend(device, kCmdBasicCapture, {time, 0, flag(autoExposure)}) &&
           (!DevCaptureWaitsForReady(device) || DevWaitReady(device, kReadyTimeoutWork));
  }
  // Any nonzero captureFlag counts, but a meter without a built-in shutter is sent 0 whatever the
  // setting.
  const bool shutterCapture = device.builtInShutter != 0 && device.settings.get().captureFlag != 0;
  return CmdSend(device, kCmdExtendedCapture,
                 {integrationTime, flag(autoExposure), 1, 0, flag(device.darkFrame != 0),
                  flag(shutterCapture), static_cast<std::uint32_t>(exposureMode), flag(hostProcessing), 0}) &&
         DevWaitReady(device, kReadyTimeoutWork);
}

bool DevCaptureRaw(DeviceContext& device, ColourResult& result, bool autoExposure,
                   std::uint32_t integrationTime, std::int32_t exposureMode) {
  if (!DevCapture(device, autoExposure, integrationTime, exposureMode, true)) return false;
  // A capture DevCapture does not wait for has its counts there only once it is done.
  if (!DevCaptureWaitsForReady(device) && !DevWaitReady(device, kReadyTimeoutWork)) return false;
  // Read into a local buffer first, so a failed read returns before result has been changed.
  std::vector<std::uint8_t> counts;
  if (!DevReadRawCounts(device, counts)) return false;
  DevApplyGains(&device, result);
  std::lock_guard lock(device.transactionLock);
  DevClearComputedValues(result);
  DevCopyGeometry(device, result);
  CopyRawCounts(result, counts);
  return true;
}

void DevClearComputedValues(ColourResult& r) {
  r.cct = 0;
  r.illuminance = 0;
  // Element 0 of both arrays keeps its value.
  r.yxy[1] = r.yxy[2] = 0;
  r.yuvPrime[1] = r.yuvPrime[2] = 0;
  r.deltaX = r.deltaY = r.deltaUPrime = r.deltaVPrime = 0;
  r.purity = 0;
  r.footCandles = 0;
  r.dominantWavelength = 0;
  r.ppfd = r.pfdR = r.pfdG = r.pfdB = 0;
  r.ra = 0;
  std::fill(std::begin(r.ri), std::end(r.ri), 0.0f);
}

bool DevApplyGains(const DeviceContext* device, ColourResult& result) {
  if (!device) return true;
  // One copy of the settings, so gains and matrix come from the same moment even if the
  // application changes them meanwhile.
  const MeasureSettings settings = device->settings.get();
  ColourResultSetXyzGains(result, settings.xGain, settings.yGain, settings.zGain);
  ColourResultSetSpectrumGain(result, settings.spectrumGain);
  // Filled row by row: the entry at row 1, column 2 lands at index 5.
  double matrix[9];
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column)
      matrix[3 * row + column] = settings.correctionMatrix[row][column];
  ColourResultSetXyzMatrix(result, matrix);
  return true;
}

}  // namespace orva
