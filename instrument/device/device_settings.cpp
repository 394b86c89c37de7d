/*
 * Changes how a meter measures, in its record, in the meter itself or in both. The slot calls hold
 * the meter until they return: some only update the record's settings through changeSettings,
 * others send a command. DevSelectMatrix does both, selecting the slot in the meter, reading it
 * with DevReadMatrix and then storing the matrix in the settings. The calls that take a record
 * pack or unpack fixed-size blocks of little-endian words.
 */
#include "instrument/device/device_settings.h"

#include <algorithm>
#include <array>
#include <bit>

#include "instrument/device/command_routines.h"
#include "instrument/device/command_table.h"
#include "instrument/device/device_manager.h"
#include "instrument/usb/byte_order.h"

namespace orva {
namespace {

constexpr std::size_t kClockBytes = 40;
constexpr std::size_t kUserGainsBytes = 52;
// The name takes bytes 8 to 39 and the nine 8-byte values take 40 to 111; the other bytes of the
// answer are not used.
constexpr std::size_t kMatrixSlotBytes = 168;
constexpr std::size_t kMatrixName = 8;
constexpr std::size_t kMatrixNameCapacity = 32;
constexpr std::size_t kMatrixValues = 40;

// Runs change on the settings of the meter that slot names, held for the call.
template <class F>
bool changeSettings(int slot, F&& change) {
  const DeviceHold device = DevMgrHoldSlot(slot);
  if (!device) return false;
  device->settings.update(std::forward<F>(change));
  return true;
}

}  // namespace

bool DevSetCaptureFlag(int slot, std::int32_t flag) {
  // Any value other than 0 is stored as 1, so 5 and -1 both become 1.
  return changeSettings(slot, [&](MeasureSettings& s) { s.captureFlag = flag != 0 ? 1 : 0; });
}

bool DevSetSyncParams(int slot, std::int32_t synchronousMode, std::int32_t mainsFrequency) {
  return changeSettings(slot, [&](MeasureSettings& s) {
    s.synchronousMode = synchronousMode;
    s.mainsFrequency = mainsFrequency;
  });
}

bool DevSetEngineMode(int slot, std::int32_t syncTimeMode) {
  return changeSettings(slot, [&](MeasureSettings& s) { s.syncTimeMode = syncTimeMode; });
}

// In milliseconds 1499 gives 1, 1500 gives 2, and 400 would round to 0 but is raised to 1.
// Rounding by the remainder avoids adding 500 first, which would wrap for values near the 32-bit
// limit.
bool DevSetMaxIntegration(int slot, std::uint32_t microseconds) {
  const DeviceHold device = DevMgrHoldSlot(slot);
  if (!device) return false;
  // The meter keeps the time in its own unit, and the engine reads it back in that unit.
  const std::uint32_t inMeterUnit =
      device->microsecondExposure != 0
          ? microseconds
          : std::max<std::uint32_t>(microseconds / 1000 + (microseconds % 1000 >= 500 ? 1 : 0), 1);
  return CmdWriteValue(*device, kCmdSetMaxIntegration, inMeterUnit);
}

bool DevSelectMatrix(int slot, std::uint32_t matrixSlot) {
  if (matrixSlot >= kMatrixSlotCount) return false;
  const DeviceHold device = DevMgrHoldSlot(slot);
  if (!device || !CmdWriteValue(*device, kCmdSelectMatrixSlot, matrixSlot)) return false;
  DeviceText name{};
  CorrectionMatrix matrix{};
  // The meter has already switched slots at this point, so a failed read still counts as success
  // and the settings keep their previous matrix.
  if (!DevReadMatrix(*device, matrixSlot, name, matrix)) return true;
  // A slot that holds no usable matrix is not taken: every result would be NaN.
  if (!DevMatrixUsable(matrix)) return false;
  device->settings.update([&](MeasureSettings& s) { s.correctionMatrix = matrix; });
  return true;
}

bool DevSetClock(DeviceContext& device, const MeterDateTime& time) {
  std::array<std::uint8_t, kClockBytes> payload{};
  // The order on the wire is seconds first and year last, the reverse of MeterDateTime. The six
  // words fill bytes 0 to 23 and the rest of the payload stays zero.
  const std::int32_t words[] = {time.second, time.minute, time.hour, time.day, time.month, time.year};
  for (std::size_t k = 0; k < std::size(words); ++k)
    StoreLe32(payload, 4 * k, static_cast<std::uint32_t>(words[k]));
  return CmdWriteBlock(device, kCmdSetClock, payload);
}

bool DevGetUserGains(DeviceContext& device, float& x, float& y, float& z, float& spectrumGain) {
  std::array<std::uint8_t, kUserGainsBytes> answer{};
  if (!CmdReadBlock(device, kCmdGetUserGains, answer)) return false;
  // Word 0 is not a gain, so x starts at byte 4 and spectrumGain at byte 16.
  const auto gain = [&](std::size_t k) { return std::bit_cast<float>(LoadLe32(answer, 4 * k)); };
  x = gain(1);
  y = gain(2);
  z = gain(3);
  spectrumGain = gain(4);
  return true;
}

// Uses the layout DevGetUserGains reads: the gains go to bytes 4 to 19, and the first word and
// everything after byte 19 are sent as zero.
bool DevSetUserGains(DeviceContext& device, float x, float y, float z, float spectrumGain) {
  std::array<std::uint8_t, kUserGainsBytes> payload{};
  const float gains[] = {x, y, z, spectrumGain};
  for (std::size_t k = 0; k < std::size(gains); ++k)
    StoreLe32(payload, 4 * (k + 1), std::bit_cast<std::uint32_t>(gains[k]));
  return CmdWriteBlock(device, kCmdSetUserGains, payload);
}

bool DevReadMatrix(DeviceContext& device, std::uint32_t matrixSlot, DeviceText& name,
                   CorrectionMatrix& matrix) {
  std::array<std::uint8_t, kMatrixSlotBytes> answer{};
  if (!CmdSend(device, kCmdReadMatrixSlot, {matrixSlot}, answer)) return false;
  const auto text = std::span(answer).subspan(kMatrixName, kMatrixNameCapacity);
  // A name that fills all 32 bytes has no terminator; the search then stops at the end of the
  // field and the whole field is the name.
  const auto end = std::find(text.begin(), text.end(), std::uint8_t{0});
  SetDeviceText(name, std::string_view(reinterpret_cast<const char*>(text.data()),
                                       static_cast<std::size_t>(end - text.begin())));
  // Each value comes with its two 32-bit halves swapped: the high half first.
  for (std::size_t k = 0; k < 9; ++k) {
    const std::uint64_t high = LoadLe32(answer, kMatrixValues + 8 * k);
    const std::uint64_t low = LoadLe32(answer, kMatrixValues + 8 * k + 4);
    // The values come row by row: k = 5 is read from byte 80 and goes to matrix[1][2]. The value
    // 1.0 arrives as 0x3FF00000 followed by 0.
    matrix[k / 3][k % 3] = std::bit_cast<double>(high << 32 | low);
  }
  return true;
}

}  // namespace orva
