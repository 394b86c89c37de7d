/*
 * Opens a meter on the bus and builds its complete record before anything else can see it.
 * DevOpenRecord opens the USB handle, identifies the meter, applies its model's capabilities,
 * binds the measuring engine and reads the stored user calibration, in that order, as each step
 * uses fields set by the one before. Failures up to the descriptor end the open; later reads fall
 * back to defaults. DevOpen then lists the record with the manager. The version texts and the
 * legacy test work from the raw descriptor bytes.
 */
#include "instrument/device/device_open.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <new>

#include "instrument/device/command_routines.h"
#include "instrument/device/command_table.h"
#include "instrument/device/device_manager.h"
#include "instrument/device/device_settings.h"
#include "instrument/device/engine_callbacks.h"
#include "instrument/device/model_table.h"
#include "instrument/device/wait_ready.h"
#include "instrument/device/flicker_driver.h"
#include "instrument/usb/byte_order.h"
#include "instrument/usb/usb_transport.h"

namespace orva {
namespace {

// Descriptor fields.
constexpr std::size_t kPointCount = 4;
// Byte offsets into the descriptor block. The wavelengths are floats, the version parts single
// bytes and the two revisions 16-bit words.
constexpr std::size_t kStartWavelength = 8;
constexpr std::size_t kEndWavelength = 12;
constexpr std::size_t kHardwareSecond = 22;
constexpr std::size_t kHardwareFirst = 23;
constexpr std::size_t kFirmwareBeta = 28;
constexpr std::size_t kFirmwareBuild = 29;
constexpr std::size_t kFirmwareMinor = 30;
constexpr std::size_t kFirmwareMajor = 31;
constexpr std::size_t kRevision1 = 36;
constexpr std::size_t kRevision2 = 38;
constexpr std::size_t kSerialNumber = 40;
// Information-block fields.
constexpr std::size_t kEngineClass = 4;
// Byte offset of a 32-bit count in the information block, which is separate from the descriptor.
constexpr std::size_t kPixelCount = 32;

// Arguments of the set-up command and the burst-frames probe of the models that take them.
constexpr std::uint32_t kOpenSetupFirst = 60;
constexpr std::uint32_t kOpenSetupSecond = 1;

// A descriptor float as a whole number, truncated toward zero; 0 when it is not a number
// that fits.
std::int32_t wholeOf(std::span<const std::uint8_t> bytes, std::size_t offset) {
  const float value = std::bit_cast<float>(LoadLe32(bytes, offset));
  // Converting a float outside the integer range is undefined in C++, so it is tested first. The
  // largest int32 rounds up to 2147483648 as a float, which no longer fits, hence >= and not >. A
  // value of 380.9 gives 380.
  if (!std::isfinite(value) || value <= static_cast<float>(std::numeric_limits<std::int32_t>::min()) ||
      value >= static_cast<float>(std::numeric_limits<std::int32_t>::max()))
    return 0;
  return static_cast<std::int32_t>(value);
}

void appendNumber(std::string& text, unsigned value) {
  char digits[16];
  // std::to_chars writes no terminating zero, so the append stops at the end pointer it returns.
  text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// Narrows to the engine's 16-bit fields without wrapping: 40000 becomes 32767. The lower bound is
// -1 because that is the last pixel of a meter reporting no pixels.
std::int16_t engineSize(std::int32_t value) {
  return static_cast<std::int16_t>(
      std::clamp<std::int32_t>(value, -1, std::numeric_limits<std::int16_t>::max()));
}

// A null flag means that nobody can call the open off.
bool abandoned(const DeviceContext& device) { return device.abandon && device.abandon->load(); }

bool probe(DeviceContext& device) {
  // The flag is tested before every attempt, so a stop is noticed between probes. There is no
  // pause after the last failed one.
  for (int attempt = 1; attempt <= kOpenProbes && !abandoned(device); ++attempt) {
    if (DevProbe(device)) return true;
    if (attempt < kOpenProbes) device.clock.sleepFor(kOpenProbeSpacing);
  }
  return false;
}

bool readInformationBlock(DeviceContext& device) {
  if (!CmdReadBlock(device, kCmdInformationBlock, device.informationBlock)) return false;
  // The count comes from the meter: a sensor larger than a result holds is read as that large.
  device.pixelCount = static_cast<std::int32_t>(
      std::min<std::uint32_t>(LoadLe32(device.informationBlock, kPixelCount), kRawCountCapacity));
  device.firstPixel = 0;
  // A count of 0 gives -1 here, an empty pixel range.
  device.lastPixel = device.pixelCount - 1;
  device.engineClass = static_cast<std::int32_t>(LoadLe32(device.informationBlock, kEngineClass));
  device.extendedModel = 0;
  // Decides the unit of integration times: DevMeasureSingle raises short times to its minimum only
  // where this is 0.
  device.microsecondExposure = device.engineClass == 4 || device.engineClass == 5 ? 1 : 0;
  return true;
}

bool readDescriptor(DeviceContext& device) {
  if (!CmdReadBlock(device, kCmdDescriptor, device.descriptor)) return false;
  // These three arrive as floats; one that is not finite or does not fit becomes 0 and does not
  // fail the open.
  device.spectrumPointCount = wholeOf(device.descriptor, kPointCount);
  device.startWavelength = wholeOf(device.descriptor, kStartWavelength);
  device.endWavelength = wholeOf(device.descriptor, kEndWavelength);
  // Starting values until applyModel runs. It overwrites all but fullEvaluation, which it only
  // ever clears, so the 1 set here is what other models keep.
  device.temperatureGain = 0;
  device.fullEvaluation = 1;
  device.sensorHead = 0;
  device.exposureModeCapable = 0;
  // The serial number runs to the end of the descriptor at most.
  const auto serial = std::span(device.descriptor).subspan(kSerialNumber);
  // With no zero byte found, the end of the block serves as the end of the text, so the search
  // cannot run past the descriptor.
  const auto end = std::find(serial.begin(), serial.end(), std::uint8_t{0});
  SetDeviceText(device.serialNumber, std::string_view(reinterpret_cast<const char*>(serial.data()),
                                                      static_cast<std::size_t>(end - serial.begin())));
  return true;
}

// The model's name and capabilities; the set-up and burst-frames probes of the models that
// take them.
void applyModel(DeviceContext& device, std::int32_t& exposureMode, std::int32_t& captureFlag) {
  const ModelEntry& model = DevModelOfType(DeviceTypeCode(device));
  DeviceText name{};
  SetDeviceText(name, model.name);
  device.modelName.set(name);
  device.builtInShutter = model.builtInShutter;
  device.darkFrame = model.darkFrame;
  device.temperatureGain = model.temperatureGain;
  device.extendedModel = model.extendedModel;
  device.sensorHead = model.sensorHead;
  device.exposureModeCapable = model.exposureModeCapable;
  // The capture flag and exposure mode change only for models that ask for it; otherwise the
  // caller's values stand, including a mode just read from the meter.
  if (model.captureFlag) captureFlag = 1;
  if (model.normalExposure) exposureMode = 1;
  if (model.simplifiedEvaluation) device.fullEvaluation = 0;
  // Neither probe can fail the open. A start command that is not accepted simply leaves
  // burstFrames as it was.
  if (model.openProbes) {
    if (CmdSend(device, kCmdOpenSetup, {kOpenSetupFirst, kOpenSetupSecond}))
      DevWaitReady(device, kReadyTimeoutWork);
    if (CmdSend(device, kCmdBurstFramesStart, {kOpenSetupFirst, kOpenSetupSecond})) {
      DevWaitReady(device, kReadyTimeoutWork);
      device.burstFrames = 1;
    }
  }
}

// Needs the pixel and wavelength fields from the two block reads and the shutter flag from
// applyModel, so it runs after all three.
void bindEngine(DeviceContext& device) {
  MeasureEngine& engine = *device.measureEngine;
  // Clearing comes first, since it would wipe the fields filled in below.
  MeasureEngineClear(engine);
  engine.pixelCount = engineSize(device.pixelCount);
  engine.firstPixel = 0;
  engine.lastPixel = engineSize(device.lastPixel);
  engine.startWavelength = device.startWavelength;
  engine.endWavelength = device.endWavelength;
  engine.engineClass = device.engineClass;
  engine.hasShutter = device.builtInShutter != 0;
  engine.microsecond = device.microsecondExposure != 0;
  MeasureEngineBindDevice(engine);
  DevEngineBindCallbacks(device);
}

// The user calibration the meter stores, for the versions and models that keep one.
void readUserCalibration(DeviceContext& device, MeasureSettings& settings) {
  const std::uint16_t type = DeviceTypeCode(device);
  const bool openProbes = DevModelOfType(type).openProbes;
  if (device.protocolVersion >= 262 || openProbes) {
    float x = 0, y = 0, z = 0, spectrum = 0;
    if (DevGetUserGains(device, x, y, z, spectrum)) {
      // Unusable gains would scale every result to NaN or zero while the meter's own values look
      // right: the defaults stay.
      if (DevGainsUsable(x, y, z, spectrum)) {
        settings.xGain = x;
        settings.yGain = y;
        settings.zGain = z;
        settings.spectrumGain = spectrum;
      } else {
        device.refusedCalibration |= kRefusedUserGains;
      }
    }
  }
  if (device.protocolVersion >= 263 || openProbes) {
    std::uint32_t slot = 0;
    DeviceText name{};
    CorrectionMatrix matrix{};
    // The matrix lives in numbered slots, so the meter is first asked which slot is in use and
    // only that one is read.
    if (CmdReadValue(device, kCmdGetMatrixSlot, slot) && DevReadMatrix(device, slot, name, matrix)) {
      if (DevMatrixUsable(matrix))
        settings.correctionMatrix = matrix;
      else
        device.refusedCalibration |= kRefusedMatrix;
    }
  }
}

}  // namespace

std::shared_ptr<DeviceContext> DevOpenRecord(int index, platform::Clock& clock,
                                             std::string_view expectedSerial,
                                             const std::atomic<bool>* abandon, bool* reached) {
  // Cleared up front, so every early return below reports a meter that was not reached.
  if (reached) *reached = false;
  std::shared_ptr<DeviceContext> device;
  try {
    device = std::make_shared<DeviceContext>(clock);
    // Allocated before the USB device is opened, so running out of memory here leaves no handle to
    // close.
    device->measureEngine = std::make_unique<MeasureEngine>();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  if (!device->latestResult || !device->engineCapture) return nullptr;
  if (!UsbOpenNamed(device->usbHandle, index, expectedSerial, device->usbSerial.data(),
                    static_cast<int>(kDeviceTextSize)))
    return nullptr;
  // From here a null return means that the device opened but did not complete its set-up, which
  // the caller can tell from one that could not be opened.
  if (reached) *reached = true;
  // Set before the first command, so the probes and the checks below can see a stop.
  device->abandon = abandon;
  device->transferTimeoutMs = kOpenTimeoutMs;

  // The generation is derived from the version and commands are looked up by generation, so both
  // are settled before the blocks are requested.
  const auto identified = [&] {
    if (!probe(*device) || !DevReadProtocolVersion(*device)) return false;
    device->protocolGeneration = static_cast<std::uint16_t>(ProtocolGenerationOf(device->protocolVersion));
    return readInformationBlock(*device) && readDescriptor(*device);
  };
  // Once the handle is open, every failing path has to pass through here; letting the record go is
  // not relied on to close it.
  const auto giveUp = [&] {
    UsbClose(device->usbHandle);
    return nullptr;
  };
  if (!identified() || abandoned(*device)) return giveUp();

  MeasureSettings settings;
  std::uint32_t exposureMode = 0;
  // Read before applyModel, so a model that requires normal exposure overrides the mode the meter
  // reports. A failed read keeps the default.
  if (CmdReadValue(*device, kCmdGetExposureMode, exposureMode))
    settings.exposureMode = static_cast<std::int32_t>(exposureMode);
  applyModel(*device, settings.exposureMode, settings.captureFlag);
  SetDeviceText(device->hardwareVersion, DevHardwareVersionText(*device));
  SetDeviceText(device->firmwareVersion, DevFirmwareVersionText(*device));
  bindEngine(*device);
  readUserCalibration(*device, settings);
  if (abandoned(*device)) return giveUp();
  // Stored in one step when all parts are known, so the record never carries half-read settings.
  device->settings.set(settings);
  FlickerDriverInit(device->flickerDriver, *device);
  // The flag belongs to the caller, in DevOpen to the manager. A record kept in a snapshot can
  // outlive that manager, so the pointer must not stay behind.
  device->abandon = nullptr;
  device->transferTimeoutMs = kCommandTimeoutMs;
  return device;
}

std::shared_ptr<DeviceContext> DevOpen(int index) {
  const std::shared_ptr<DeviceManager> manager = DevMgrCurrent();
  if (!manager) return nullptr;
  // The local manager pointer keeps the stop flag and the clock's owner alive for the whole open,
  // even if DevMgrStop runs meanwhile. The empty serial text names no particular meter.
  std::shared_ptr<DeviceContext> device = DevOpenRecord(index, manager->clock, {}, &manager->stop);
  if (!device) return nullptr;
  // Refused when the manager is stopping or already lists this USB serial text. The record is then
  // on no list that DevMgrClose searches, so its handle is closed here.
  if (!DevMgrAppend(*manager, device)) {
    UsbClose(device->usbHandle);
    return nullptr;
  }
  return device;
}

bool DevIsLegacyFirmware(const DeviceContext& device) {
  // Packs the version into one number for comparing: 1.1.7 gives 10000 + 100 + 7 = 10107 and is
  // not legacy, while 1.1.6 gives 10106 and is. The beta number plays no part.
  const int version = device.descriptor[kFirmwareMajor] * 10000 + device.descriptor[kFirmwareMinor] * 100 +
                      device.descriptor[kFirmwareBuild];
  return version < 10107;
}

// Bytes 2 and 3 with revisions 0 and 1 give "HWVer:1.2.3AB": the leading 1 is fixed, and each
// revision counts letters on from A.
std::string DevHardwareVersionText(const DeviceContext& device) {
  std::string text = "HWVer:1.";
  appendNumber(text, device.descriptor[kHardwareFirst]);
  text += '.';
  appendNumber(text, device.descriptor[kHardwareSecond]);
  text += static_cast<char>('A' + LoadLe16(device.descriptor, kRevision1));
  text += static_cast<char>('A' + LoadLe16(device.descriptor, kRevision2));
  return text;
}

std::string DevFirmwareVersionText(const DeviceContext& device) {
  std::string text = "FWVer:";
  appendNumber(text, device.descriptor[kFirmwareMajor]);
  text += '.';
  appendNumber(text, device.descriptor[kFirmwareMinor]);
  text += '.';
  appendNumber(text, device.descriptor[kFirmwareBuild]);
  // A beta number of 0 marks a build without the suffix: 1.1.7 reads "FWVer:1.1.7", and with beta
  // 2 "FWVer:1.1.7.B2".
  if (const unsigned beta = device.descriptor[kFirmwareBeta]; beta != 0) {
    text += ".B";
    appendNumber(text, beta);
  }
  return text;
}

}  // namespace orva
