#include "tests/fuzz/meter_session.h"

#include <array>

#include "instrument/device/device_calibration_files.h"
#include "instrument/device/device_capture.h"
#include "instrument/device/device_open.h"
#include "instrument/device/device_read_back.h"
#include "instrument/device/flicker_driver.h"
#include "instrument/engine/calibration_load.h"
#include "instrument/usb/usb_transport.h"

namespace orva::fuzz {

namespace {
// A small analyser keeps each flicker capture short.
constexpr std::uint32_t kFlickerSamples = 256;
constexpr std::uint32_t kFlickerRate = 2560;
}  // namespace

void RunMeterSession(platform::Clock& clock) {
  const auto device = DevOpenRecord(0, clock);
  if (!device) return;
  const auto result = ColourResultCreate();
  if (DevCapture(*device, false, 50, 0, false)) DevReadBack(*device, *result, true);
  DevCaptureRaw(*device, *result, false, 50, 0);

  DeviceCalibrationFiles files(*device);
  if (files.exists(kCalWavPath)) files.read(kCalWavPath);

  FlickerDriver& flicker = device->flickerDriver;
  FlickerDriverSetAnalyzer(flicker, FlickerAnalyzerCreate(kFlickerSamples, kFlickerRate, 11, 300));
  FlickerDriverMeasureAll(flicker);
  const int channel = FlickerDriverSelectChannel(flicker);
  std::array<std::uint16_t, kFlickerSamples> raw{};
  std::array<float, kFlickerSamples> samples{};
  FlickerDriverSample(flicker, channel, kFlickerRate, kFlickerSamples, raw, samples);
  float percentFlicker = 0;
  float flickerIndex = 0;
  FlickerDriverAnalyse(flicker, percentFlicker, flickerIndex);
  UsbClose(device->usbHandle);
}

}  // namespace orva::fuzz
