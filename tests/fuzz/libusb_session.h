#pragma once
// What the libusb target does with the libusb bridge: count the meters, read their serial texts,
// open the first and move commands and answers of the meters' sizes both ways, then close it.
#include <cstdint>
#include <vector>

#include "instrument/usb/libusb_bridge.h"

namespace orva::fuzz {

// Every byte the reads of the session gave, in order. A serial text or a read that breaks what
// the bridge promises its callers (a terminated text, no more bytes than asked for) aborts.
std::vector<std::uint8_t> RunLibusbSession(LibusbBridge& bridge);

}  // namespace orva::fuzz
