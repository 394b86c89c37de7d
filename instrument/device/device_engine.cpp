#include "instrument/device/device_engine.h"

#include <algorithm>
#include <bit>

#include "instrument/colour/colour_result_evaluate.h"
#include "instrument/device/command_routines.h"
#include "instrument/device/command_table.h"
#include "instrument/device/device_calibration_files.h"
#include "instrument/device/device_capture.h"
#include "instrument/device/device_manager.h"
#include "instrument/device/device_measure.h"
#include "instrument/device/raw_counts.h"
#include "instrument/engine/calibration_load.h"
#include "instrument/engine/engine_dark.h"
#include "instrument/engine/engine_measure.h"

namespace orva {
namespace {

// The one model whose sensor reports its temperature.
constexpr std::string_view kTemperatureModel = "TZ840C";

// The sensor temperature in °C, which the meter sends as a 32-bit float in the answer's second
// word; 0 for the models without one. False when the read failed.
bool sensorTemperature(DeviceContext& device, float& temperature) {
  temperature = 0;
  if (DeviceTextView(device.modelName.get()) != kTemperatureModel) return true;
  std::uint32_t word = 0;
  if (!CmdReadValue(device, kCmdSensorTemperature, word)) return false;
  temperature = std::bit_cast<float>(word);
  return true;
}

// The meter's geometry and the lit frames' largest counts, so the saturation test sees the
// light and not a dark frame taken after it; none of the values the meter computes itself.
void takeLitCounts(const DeviceContext& device, const MeasureEngine& engine, ColourResult& result) {
  DevCopyGeometry(device, result);
  const std::size_t pixels = std::min<std::size_t>(DevRawPixels(device), engine.litPeaks.size());
  std::copy_n(engine.litPeaks.begin(), pixels, std::begin(result.rawCounts));
  std::fill(std::begin(result.rawCounts) + pixels, std::end(result.rawCounts), 0);
  DevClearComputedValues(result);
}

void copySettings(const DeviceContext& device, MeasureEngine& engine) {
  const MeasureSettings settings = device.settings.get();
  engine.synchronous = settings.synchronousMode != 0;
  engine.mainsFrequency = static_cast<std::uint32_t>(std::max(settings.mainsFrequency, 0));
  engine.syncTimeMode = settings.syncTimeMode;
  engine.periods = static_cast<std::uint32_t>(std::max(settings.mainsPeriods, 0));
  engine.applyTemperatureGain = device.temperatureGain != 0;
}

}  // namespace

bool DevEngineDarkCalibrate(int slot) {
  const DeviceHold device = DevMgrHoldSlot(slot);
  if (!device || !device->measureEngine) return false;
  MeasureEngine& engine = *device->measureEngine;
  DeviceCalibrationFiles files(*device);
  const CalibrationLoadResult load = MeasureEngineLoadCalibration(engine, files, true);
  if (load.status != 0 && !CalibrationReadyForDark(load)) return false;
  MeasureEngineSetShutterDark(engine, false);
  std::uint32_t maximum = 0;
  if (CmdReadValue(*device, kCmdGetMaxIntegration, maximum)) MeasureEngineSetMeterMaximum(engine, maximum);
  const std::int32_t mode = device->settings.get().exposureMode == 0 ? 0 : 1;
  return MeasureEngineDarkCalibrate(engine, mode, 1, true) == 0;
}

bool DevEngineMeasure(int slot, bool autoExposure, std::uint32_t integrationTime, std::int32_t averaging) {
  const DeviceHold device = DevMgrHoldSlot(slot);
  if (!device || !device->measureEngine || !device->latestResult || !device->engineCapture) return false;
  MeasureEngine& engine = *device->measureEngine;
  copySettings(*device, engine);
  float temperature = 0;
  if (!sensorTemperature(*device, temperature)) return false;
  // Measured aside and published whole, so that a failure leaves the latest result as it was.
  const std::unique_ptr<ColourResult> working = ColourResultCreate();
  if (!working) return false;
  ColourResultCopy(*working, *device->latestResult);
  const std::uint32_t time = std::max(integrationTime, kShortestIntegrationTime);
  if (MeasureEngineMeasure(engine, *working, autoExposure, time, temperature, averaging) != 0) return false;
  takeLitCounts(*device, engine, *working);
  DevApplyGains(&*device, *working);
  const bool evaluated =
      device->fullEvaluation != 0 ? ColourResultEvaluate(*working) : ColourResultEvaluateBasic(*working);
  if (!evaluated) return false;
  ColourResultCopy(*device->latestResult, *working);
  return true;
}

bool DevHasCalibrationFiles(int slot) {
  const DeviceHold device = DevMgrHoldSlot(slot);
  if (!device || !device->measureEngine) return false;
  DeviceCalibrationFiles files(*device);
  return MeasureEngineHasCalibrationFiles(*device->measureEngine, files);
}

}  // namespace orva
