// The libusb bridge on a bus whose every answer comes from the input: the device list, the serial
// string descriptors, the interfaces and endpoints, and each bulk transfer with its result and
// count. The bytes the reads hand on must be those the transfers brought, in order, none lost
// or doubled across the packets a read asks for beyond what it needs.
#include "instrument/usb/libusb_bridge.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <span>

#include "platform/clock.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/libusb_answers.h"
#include "tests/fuzz/libusb_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orva;
  platform::ManualClock clock;
  auto calls = std::make_unique<fuzz::ReplayLibusb>(std::span(data, size), clock);
  const fuzz::ReplayLibusb& answers = *calls;
  LibusbBridgeOptions options;
  options.clock = &clock;
  options.udevRulePath = "/rules";
  options.notice = [](const std::string&) {};
  LibusbBridge bridge(std::move(calls), options);
  const std::vector<std::uint8_t> received = fuzz::RunLibusbSession(bridge);
  const std::vector<std::uint8_t>& delivered = answers.delivered();
  if (received.size() > delivered.size() || !std::equal(received.begin(), received.end(), delivered.begin()))
    std::abort();
  return 0;
}
