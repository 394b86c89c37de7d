#pragma once
// What the user is told once about a meter: meters that cannot be told apart (two devices on
// USB with one USB serial text, of which the library opens only the first; open meters with one
// serial number, which both work but are listed alike), and stored calibration the library
// refused when it opened the meter.
#include <QString>
#include <set>
#include <string>
#include <string_view>

#include "instrument/device/device_manager.h"

namespace orva {

// The serial numbers that two or more of the meters show.
std::set<std::string> SharedSerialNumbers(const DeviceList& meters);

QString SharedUsbSerialNotice(std::string_view usbSerial);
QString SharedSerialNumberNotice(std::string_view serialNumber);
// Empty when the open took everything the meter stores.
QString RefusedCalibrationNotice(const DeviceContext& meter);

}  // namespace orva
