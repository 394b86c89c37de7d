/*
 * Finds serial numbers that several meters share and words the notices about meters. Nothing here
 * shows a box or remembers what was told: TForm1 does both, comparing the shared set with the
 * numbers it has already announced.
 */
#include "shell/meter_notices.h"

#include <map>

namespace orva {
namespace {

QString text(std::string_view value) {
  return QString::fromLatin1(value.data(), static_cast<qsizetype>(value.size()));
}

}  // namespace

std::set<std::string> SharedSerialNumbers(const DeviceList& meters) {
  std::map<std::string, int> seen;
  std::set<std::string> shared;
  for (const std::shared_ptr<DeviceContext>& meter : meters) {
    std::string serial(DeviceTextView(meter->serialNumber));
    // Testing for exactly 2 adds a number once, at its second meter: A, B, A, A gives only A. The
    // map holds its own copy of the key, so the text can be moved out.
    if (++seen[serial] == 2) shared.insert(std::move(serial));
  }
  return shared;
}

QString SharedUsbSerialNotice(std::string_view usbSerial) {
  return QStringLiteral(
             "Two meters on USB report the serial text \"%1\": only one of them can be used. "
             "Unplug the other one.")
      .arg(text(usbSerial));
}

QString SharedSerialNumberNotice(std::string_view serialNumber) {
  return QStringLiteral(
             "Two meters report the serial number \"%1\". Both can be used, but the device list "
             "shows them under the same name.")
      .arg(text(serialNumber));
}

QString RefusedCalibrationNotice(const DeviceContext& meter) {
  const bool gains = (meter.refusedCalibration & kRefusedUserGains) != 0;
  const bool matrix = (meter.refusedCalibration & kRefusedMatrix) != 0;
  // The caller takes an empty text as nothing to tell and shows no box.
  if (!gains && !matrix) return {};
  const QString stored = gains && matrix ? QStringLiteral("gains and correction matrix")
                         : gains         ? QStringLiteral("gains")
                                         : QStringLiteral("correction matrix");
  // Both values go into one arg call, so a percent sign with a digit inside the serial number is
  // not taken for a placeholder.
  return QStringLiteral(
             "The %1 stored on the meter %2 cannot be used (not a number, or not above 0); it "
             "measures without them.")
      .arg(stored, text(DeviceTextView(meter.serialNumber)));
}

}  // namespace orva
