#pragma once
// What the libusb bridge learns from the program: the meters' identities (the bridge chip's
// own, and more from [USB_INFO] DEVICE_IDS of the settings file), the udev rule that comes
// with the program, and the error output for what it has to tell the user.
#include <QString>

#include "instrument/usb/libusb_bridge.h"

namespace orva {

// Beside the executable, as the build copies it from resources/.
inline constexpr const char* kUdevRuleFile = "udev/60-orva-one-meters.rules";

LibusbBridgeOptions UsbBridgeOptions(const QString& settingsFile, const QString& programFolder);

}  // namespace orva
