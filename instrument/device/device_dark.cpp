/*
 * Runs a meter's dark calibration under a busy hold that lasts until return, closing the built-in
 * shutter around it if there is one.
 */
#include "instrument/device/device_dark.h"

#include "instrument/device/command_routines.h"
#include "instrument/device/command_table.h"
#include "instrument/device/device_busy.h"
#include "instrument/device/wait_ready.h"

namespace orva {
namespace {
constexpr std::uint32_t kShutterClosed = 0;
constexpr std::uint32_t kShutterOpen = 1;
}  // namespace

bool DevDarkCalibrate(DeviceContext& device) {
  const DeviceBusyGuard busy(device);
  if (!busy) return false;
  if (device.builtInShutter != 0) CmdSend(device, kCmdShutter, {kShutterClosed});
  const bool normalMode = device.settings.get().exposureMode != 0;
  const bool calibrated =
      CmdSend(device, normalMode ? kCmdDarkCalibrateNormal : kCmdDarkCalibrateFast, {1}) &&
      DevWaitReady(device, kReadyTimeoutWork);
  // Sent after a failed calibration too, since the shutter would otherwise be left closed for
  // later captures.
  if (device.builtInShutter != 0) CmdSend(device, kCmdShutter, {kShutterOpen});
  return calibrated;
}

}  // namespace orva
