#pragma once
// The library's record of one open meter: who it is, how it is reached, what it can do and
// how the application wants it measured.
//
// Threads: the identity and capability fields are written by the open before the record is
// shared, and only read afterwards. The command buffers and the largest chunk belong to
// whoever holds the transaction lock. The fields the user-interface thread changes while a
// measurement thread reads them (model name, measurement settings, connected mark) are
// guarded or atomic, as are the busy word and the transaction results. The objects that work
// on the meter (its latest result, its engine) belong to the thread that holds the busy word.
//
// Records are shared: the device manager's list, its snapshots and every slot call hold them
// through shared pointers, so a record the hot-plug thread has closed stays whole until the
// last holder lets go.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>

#include "instrument/colour/colour_result.h"
#include "instrument/device/command_frames.h"
#include "instrument/device/guarded.h"
#include "instrument/device/flicker_driver.h"
#include "instrument/engine/measure_engine.h"
#include "instrument/usb/usb_bridge.h"
#include "platform/clock.h"

namespace orva {

// An 8-bit, zero-terminated text of 32 characters with its terminator.
inline constexpr std::size_t kDeviceTextSize = 32;
using DeviceText = std::array<char, kDeviceTextSize>;

// Sets text to value, cut to 31 characters.
void SetDeviceText(DeviceText& text, std::string_view value);
std::string_view DeviceTextView(const DeviceText& text);

inline constexpr std::size_t kDescriptorSize = 80;
inline constexpr std::size_t kInformationBlockSize = 44;

// Every transfer of a transaction waits at most this long, unless the record says otherwise.
inline constexpr std::uint32_t kCommandTimeoutMs = 5000;

using CorrectionMatrix = std::array<std::array<double, 3>, 3>;
inline constexpr CorrectionMatrix kIdentityMatrix{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

// What the open refused of the calibration the meter stores, for the application to tell once.
inline constexpr std::uint32_t kRefusedUserGains = 1;  // a gain not finite or not above 0
inline constexpr std::uint32_t kRefusedMatrix = 2;     // a matrix entry not finite

// Gains and a matrix that can scale a measurement: every gain finite and above 0, every
// matrix entry finite. Erased flash reads as NaN or 0.
bool DevGainsUsable(float x, float y, float z, float spectrumGain);
bool DevMatrixUsable(const CorrectionMatrix& matrix);

// How the meter is to be measured; written by the application, read by every capture.
struct MeasureSettings {
  // Sent, ANDed with the built-in-shutter flag, in every extended capture.
  std::int32_t captureFlag = 0;
  // 0 fast, 1 normal.
  std::int32_t exposureMode = 0;
  // Not 0: the measurement engine measures the meter.
  std::int32_t synchronousMode = 0;
  std::int32_t mainsFrequency = 60;
  std::int32_t syncTimeMode = 1;
  std::int32_t mainsPeriods = 2;
  float xGain = 1.0f;
  float yGain = 1.0f;
  float zGain = 1.0f;
  CorrectionMatrix correctionMatrix = kIdentityMatrix;
  float spectrumGain = 1.0f;
};

struct DeviceContext {
  // The clock times the waits for the meter (ready polls and their spacing).
  explicit DeviceContext(platform::Clock& waitClock = platform::systemClock()) : clock(waitClock) {}
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

  // Identity. The USB serial text is the key of presence on the bus and of the device slots;
  // the serial number is the meter's own, from its descriptor.
  DeviceText usbSerial{};
  DeviceText serialNumber{};
  std::uint16_t protocolVersion = 0;
  std::uint16_t protocolGeneration = 0;
  // The application may rename the model while measurement threads compare it.
  Guarded<DeviceText> modelName;
  DeviceText hardwareVersion{};
  DeviceText firmwareVersion{};

  // Reaching the meter.
  UsbHandle usbHandle = 0;
  // Held around one command; DevCmdLock and DevCmdUnlock.
  std::mutex transactionLock;
  // Not 0 while a call works with the meter: the number of calls holding it (device_busy.h).
  std::atomic<std::uint16_t> busyWord{0};
  // Taken by a hold that sets the busy word and by the close, in turn: a closed record is never
  // held again.
  std::mutex holdLock;
  // Under holdLock; set when the manager closes the meter.
  bool closed = false;
  // Held by an application task across one whole measurement or dark step, so that no two
  // threads measure the meter at once.
  std::mutex taskLock;

  // Geometry, from the descriptor and the information block.
  std::int32_t startWavelength = 0;
  std::int32_t endWavelength = 0;
  std::int32_t spectrumPointCount = 0;
  std::int32_t pixelCount = 0;
  std::int32_t firstPixel = 0;
  std::int32_t lastPixel = 0;
  // Classes 4 and 5 count integration time in microseconds.
  std::int32_t engineClass = 0;

  // Under the transaction lock.
  CommandFrame commandFrame{};
  StatusFrame statusFrame{};
  std::array<std::uint8_t, kDescriptorSize> descriptor{};
  std::array<std::uint8_t, kInformationBlockSize> informationBlock{};
  std::atomic<std::uint32_t> lastError{0};
  std::atomic<std::uint32_t> lastFailedOpcode{0};
  std::atomic<std::uint64_t> transactionCount{0};
  std::uint32_t largestChunk = 0;
  // The time-out of each transfer of a transaction.
  std::uint32_t transferTimeoutMs = kCommandTimeoutMs;
  // A transaction failed part-way: the meter may still send what it answered late, which the
  // next transaction clears first.
  bool staleInput = false;
  // While the open runs: set when the open is to be given up (the manager stops), which ends
  // its waits for the meter at once.
  const std::atomic<bool>* abandon = nullptr;

  // 1 while the meter is in the application's connection.
  std::atomic<std::int32_t> connectedMark{0};

  // Capabilities, set by the open.
  std::int32_t microsecondExposure = 0;
  std::int32_t builtInShutter = 0;
  std::int32_t darkFrame = 0;
  std::int32_t temperatureGain = 0;
  std::int32_t extendedModel = 0;
  std::int32_t sensorHead = 0;
  std::int32_t exposureModeCapable = 0;
  std::int32_t burstFrames = 0;
  // 1: full evaluation after an engine measurement; 0: the simplified one.
  std::int32_t fullEvaluation = 1;
  // kRefusedUserGains and kRefusedMatrix: the stored values the open kept the defaults for.
  std::uint32_t refusedCalibration = 0;

  Guarded<MeasureSettings> settings;

  // Every capture of the meter lands here unless the caller gives its own record.
  std::unique_ptr<ColourResult> latestResult = ColourResultCreate();
  // The engine's raw captures read back here, so that an engine measurement leaves the latest
  // result as it was until it has succeeded.
  std::unique_ptr<ColourResult> engineCapture = ColourResultCreate();
  // The measurement pipeline of synchronous mode; created by the open. About 1.2 megabytes.
  std::unique_ptr<MeasureEngine> measureEngine;
  // Samples the flicker channels; used only by the thread that holds the busy word.
  FlickerDriver flickerDriver;

  platform::Clock& clock;
};

// The type code from the descriptor.
std::uint16_t DeviceTypeCode(const DeviceContext& device);

}  // namespace orva
