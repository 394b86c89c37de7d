#pragma once
// Opening a meter that appeared on the bus: identifying it by its descriptor and information
// block, setting its model's capabilities and the defaults, and reading the user calibration it
// stores.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "instrument/device/device_context.h"
#include "platform/clock.h"

namespace orva {

inline constexpr int kOpenProbes = 5;
inline constexpr auto kOpenProbeSpacing = std::chrono::milliseconds(100);
// Every transfer of the open waits at most this long: a meter that does not answer costs the
// polling pass about five of these, not five whole command time-outs.
inline constexpr std::uint32_t kOpenTimeoutMs = 500;

// A complete record of the meter at the device index, with its USB handle open; null when the
// meter could not be identified (nothing is left open). The clock times the probes and every
// later wait on the meter. The record is not listed anywhere yet. With an expected serial text,
// only the device that still has it at the index is opened (UsbOpenNamed). Once abandon is set
// the open gives up at its next step and returns null. reached, when given, tells whether the
// device itself was opened on USB (a null record then means a meter that did not answer).
std::shared_ptr<DeviceContext> DevOpenRecord(int index, platform::Clock& clock,
                                             std::string_view expectedSerial = {},
                                             const std::atomic<bool>* abandon = nullptr,
                                             bool* reached = nullptr);
// DevOpenRecord, then the record appended to the device manager's list; null when it could
// not be opened or no manager runs.
std::shared_ptr<DeviceContext> DevOpen(int index);

// Firmware older than 1.1.7.
bool DevIsLegacyFirmware(const DeviceContext& device);

// "HWVer:1.<first>.<second><letter 1><letter 2>" and "FWVer:<major>.<minor>.<build>" with
// ".B<beta>" for a beta, from the descriptor.
std::string DevHardwareVersionText(const DeviceContext& device);
std::string DevFirmwareVersionText(const DeviceContext& device);

}  // namespace orva
