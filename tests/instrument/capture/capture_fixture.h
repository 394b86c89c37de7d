#pragma once
// Meters of chosen models on the simulated bus, with their records filled as the open fills
// them, for the capture, read-back, dark-calibration and flicker tests.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "instrument/device/device_context.h"
#include "instrument/device/flicker_driver.h"
#include "instrument/sim/sim_optics.h"
#include "tests/instrument/device/sim_device.h"

namespace orva::testing {

struct MeterSetup {
  std::uint16_t version = 263;
  std::string model = "PY310A";
  // Major, minor and build of the firmware.
  std::array<std::uint8_t, 3> firmware{1, 2, 0};
  bool microseconds = false;
  bool builtInShutter = false;
  bool darkFrame = false;
  bool sensorHead = false;
  std::uint32_t pixels = 1024;
  SimSensorConfig sensor{};
};

// Opcodes as they go on the wire.
inline constexpr std::uint16_t kOpSpectrum = 0x0003;
inline constexpr std::uint16_t kOpComputed = 0x0004;
inline constexpr std::uint16_t kOpRawCounts = 0x0006;
inline constexpr std::uint16_t kOpBasicCapture = 0x1001;
inline constexpr std::uint16_t kOpDarkFast = 0x1002;
inline constexpr std::uint16_t kOpBusyPoll = 0x1003;
inline constexpr std::uint16_t kOpDarkNormal = 0x1004;
inline constexpr std::uint16_t kOpExtendedCapture = 0x1007;
inline constexpr std::uint16_t kOpShutter = 0x5010;
inline constexpr std::uint16_t kOpFlickerStart = 0x6000;
inline constexpr std::uint16_t kOpFlickerRead = 0x6001;
inline constexpr std::uint16_t kOpSensorHead = 0x0027;

class CaptureDevices : public SimDevices {
 protected:
  std::unique_ptr<DeviceContext> openMeter(const MeterSetup& setup = {}) {
    SimMeterConfig config;
    config.protocolVersion = setup.version;
    config.pixelCount = setup.pixels;
    auto device = open(config);
    SimSensorConfig sensor = setup.sensor;
    sensor.microseconds = setup.microseconds;
    sensor.builtInShutter = setup.builtInShutter;
    meter->withOptics([&](SimOptics& optics) { optics.setSensor(sensor); });

    device->startWavelength = sensor.startWavelength;
    device->endWavelength = sensor.endWavelength;
    device->spectrumPointCount = sensor.endWavelength - sensor.startWavelength + 1;
    device->pixelCount = static_cast<std::int32_t>(setup.pixels);
    device->firstPixel = 0;
    device->lastPixel = static_cast<std::int32_t>(setup.pixels) - 1;
    device->microsecondExposure = setup.microseconds ? 1 : 0;
    device->builtInShutter = setup.builtInShutter ? 1 : 0;
    device->darkFrame = setup.darkFrame ? 1 : 0;
    device->sensorHead = setup.sensorHead ? 1 : 0;
    DeviceText model{};
    SetDeviceText(model, setup.model);
    device->modelName.set(model);
    device->descriptor[31] = setup.firmware[0];
    device->descriptor[30] = setup.firmware[1];
    device->descriptor[29] = setup.firmware[2];
    FlickerDriverInit(device->flickerDriver, *device);
    return device;
  }

  void setLight(SimLightSource light) {
    meter->withOptics([&](SimOptics& optics) { optics.setLight(std::move(light)); });
  }

  // The opcodes the meter received since the record was opened (or the log cleared).
  std::vector<std::uint16_t> opcodes() const {
    std::vector<std::uint16_t> result;
    for (const auto& command : meter->commands()) result.push_back(command.opcode);
    return result;
  }
  std::vector<SimCommandRecord> commandsOf(std::uint16_t opcode) const {
    std::vector<SimCommandRecord> result;
    for (const auto& command : meter->commands())
      if (command.opcode == opcode) result.push_back(command);
    return result;
  }
  // A status fault on the next `times` frames of opcode.
  void refuse(std::uint16_t opcode, int skip = 0, int times = 1) {
    SimStatusFault fault;
    fault.opcode = opcode;
    fault.skip = skip;
    fault.times = times;
    meter->addStatusFault(fault);
  }
};

// A sensor without noise, for comparisons to a fraction of a count.
inline SimSensorConfig QuietSensor() {
  SimSensorConfig sensor;
  sensor.noise = 0;
  return sensor;
}

}  // namespace orva::testing
