/*
 * Settles the answer from the device context where it can and queries only a meter marked as
 * having a detachable head.
 */
#include "instrument/device/sensor_head.h"

#include "instrument/device/command_routines.h"
#include "instrument/device/command_table.h"

namespace orva {

bool DevIsSensorConnected(DeviceContext* device) {
  if (!device) return false;
  if (device->sensorHead == 0) return true;
  std::uint32_t attached = 0;
  return CmdReadValue(*device, kCmdSensorHead, attached) && attached != 0;
}

}  // namespace orva
