#include "app/tasks/measure_device.h"

#include <algorithm>
#include <mutex>

#include "instrument/colour/colour_result_evaluate.h"
#include "instrument/device/device_capture.h"
#include "instrument/device/device_engine.h"
#include "instrument/device/device_flicker.h"
#include "instrument/device/device_manager.h"
#include "instrument/device/device_measure.h"
#include "instrument/device/device_open.h"

namespace orva {
namespace {

constexpr std::uint16_t kLastBasicVersion = 258;
constexpr std::string_view kLegacyModel = "TZ840C";
constexpr std::uint16_t kOverExposedAbove = 60535;

bool capture(CaptureChoice choice, int slot, bool autoExposure, std::uint32_t integrationTime,
             std::int32_t averaging) {
  switch (choice) {
    case CaptureChoice::Basic:
      return DevMeasureSingle(nullptr, slot, autoExposure, integrationTime);
    case CaptureChoice::Engine:
      return DevEngineMeasure(slot, autoExposure, integrationTime, averaging);
    case CaptureChoice::Summed:
      return DevMeasureAveraged(slot, autoExposure, integrationTime, averaging);
  }
  return false;
}

struct Flicker {
  bool measured = false;
  float percentFlicker = NotMeasured;
  float flickerIndex = NotMeasured;
};

Flicker measureFlicker(DeviceContext& device, int slot) {
  Flicker flicker;
  if (DevMeasureFlicker(slot, true, 0))
    flicker.measured = FlickerDriverAnalyse(device.flickerDriver, flicker.percentFlicker, flicker.flickerIndex);
  return flicker;
}

}  // namespace

CaptureChoice MeasureCaptureChoice(const DeviceContext& device) {
  if (device.protocolVersion <= kLastBasicVersion) return CaptureChoice::Basic;
  if (DeviceTextView(device.modelName.get()) == kLegacyModel && DevIsLegacyFirmware(device))
    return CaptureChoice::Basic;
  return device.settings.get().synchronousMode != 0 ? CaptureChoice::Engine : CaptureChoice::Summed;
}

bool MeasureDevice(int slot, ColourResult& result, bool autoExposure, std::uint32_t integrationTime,
                   std::int32_t averaging, bool viewActive) {
  const std::shared_ptr<DeviceContext> device = DevMgrDeviceAtSlot(slot);
  if (!device) return false;
  // The whole measurement, flicker included, belongs to this task alone.
  const std::lock_guard task(device->taskLock);
  const bool captured = capture(MeasureCaptureChoice(*device), slot, autoExposure, integrationTime, averaging);
  // A meter without the flicker commands keeps its capture with flicker not measured.
  const bool sampleFlicker = viewActive && DevCanSampleFlicker(*device);
  const Flicker flicker = sampleFlicker ? measureFlicker(*device, slot) : Flicker{};
  // A flicker asked for and not measured would leave the record's flicker from another source.
  if (!captured || (sampleFlicker && !flicker.measured) || !device->latestResult) return false;
  // A spectrum no light gives is a failed measurement.
  if (!ColourResultSpectrumUsable(*device->latestResult, device->settings.get().spectrumGain)) return false;

  ColourResultCopy(result, *device->latestResult);
  result.microsecondExposure = static_cast<std::uint16_t>(device->microsecondExposure);
  DevApplyGains(device.get(), result);
  // Gains or a matrix that make no light of the light measured give no measurement.
  if (!ColourResultEvaluate(result)) return false;
  if (viewActive) {
    result.flickerIndex = flicker.flickerIndex;
    result.percentFlicker = flicker.percentFlicker;
  }
  return true;
}

bool MeasureAveraged(DeviceContext& device, ColourResult& result, bool autoExposure,
                     std::uint32_t integrationTime, std::int32_t count) {
  if (count < 1) return false;
  const std::unique_ptr<ColourResult> sum = ColourResultCreate();
  if (!sum) return false;
  const std::int32_t exposureMode = device.settings.get().exposureMode;
  for (std::int32_t k = 0; k < count; ++k) {
    if (!DevMeasureSpectrum(device, result, autoExposure, integrationTime, exposureMode)) return false;
    ColourResultAccumulate(&device, *sum, result);
  }
  ColourResultDivide(*sum, count);
  ColourResultCopy(result, *sum);
  return ColourResultEvaluate(result);
}

bool IsOverExposed(const ColourResult& result) {
  return std::any_of(std::begin(result.rawCounts), std::end(result.rawCounts),
                     [](std::uint16_t count) { return count > kOverExposedAbove; });
}

}  // namespace orva
