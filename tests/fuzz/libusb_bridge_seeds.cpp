// Seeds of the libusb target: the answers of fake buses, as the bridge's own tests set them up,
// through the same session, recorded at the libusb calls. Each is replayed once to see that it
// drives the session to its end and gives the same bytes.
#include <iostream>
#include <memory>
#include <string>

#include "instrument/usb/libusb_bridge.h"
#include "tests/fuzz/libusb_answers.h"
#include "tests/fuzz/libusb_session.h"
#include "tests/fuzz/seed_folder.h"
#include "tests/instrument/usb/fake_libusb.h"

namespace {

using orva::testing::FakeDevice;
using orva::testing::FakeLibusb;

orva::LibusbBridgeOptions Options(orva::platform::ManualClock& clock) {
  orva::LibusbBridgeOptions options;
  options.clock = &clock;
  options.notice = [](const std::string&) {};
  return options;
}

// A bus with a hub and one meter that sends a status, a descriptor, a data phase and two
// answers more, in packets of packetSize; set changes the meter before the session.
template <typename Set>
std::vector<std::uint8_t> Record(std::uint16_t packetSize, Set set, std::vector<std::uint8_t>& received) {
  using namespace orva;
  platform::ManualClock clock;
  auto bus = std::make_unique<FakeLibusb>(clock);
  bus->add(0x1d6b, 0x0002);
  const auto meter = bus->add(kMeterBridgeIdentity.vendorId, kMeterBridgeIdentity.productId, "SIMUSB0001");
  meter->interfaces = testing::bulkInterface(packetSize);
  for (const std::size_t size : {16, 80, 2100, 5, 16}) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 13 + size);
    meter->sends.push_back(std::move(bytes));
  }
  set(*meter);
  auto recording = std::make_unique<fuzz::RecordingLibusb>(std::move(bus), clock);
  const fuzz::RecordingLibusb& answers = *recording;
  std::vector<std::uint8_t> recorded;
  {
    LibusbBridge bridge(std::move(recording), Options(clock));
    received = fuzz::RunLibusbSession(bridge);
    recorded = answers.answers();
  }
  return recorded;
}

// Whether the answers replayed are all read and give the same bytes.
bool Replays(const std::vector<std::uint8_t>& answers, const std::vector<std::uint8_t>& received) {
  using namespace orva;
  platform::ManualClock clock;
  auto replay = std::make_unique<fuzz::ReplayLibusb>(answers, clock);
  const fuzz::ReplayLibusb& read = *replay;
  LibusbBridge bridge(std::move(replay), Options(clock));
  return fuzz::RunLibusbSession(bridge) == received && read.unread() == 0;
}

}  // namespace

int main(int argc, char** argv) {
  const orva::fuzz::SeedFolder seeds(argc, argv);
  if (!seeds.valid()) return 2;
  struct Bus {
    const char* name;
    std::uint16_t packetSize;
    void (*set)(FakeDevice&);
  };
  const Bus buses[] = {
      {"full-speed", 64, [](FakeDevice&) {}},
      {"high-speed", 512, [](FakeDevice&) {}},
      // A whole packet where a status is read: the rest waits for the next read.
      {"whole-packet", 64, [](FakeDevice& meter) { meter.sends.front().resize(64, 0xEE); }},
      {"stalled", 64, [](FakeDevice& meter) { meter.inHalted = meter.outHalted = true; }},
      {"slow", 64, [](FakeDevice& meter) { meter.inDelayMs = 400; }},
      {"short-of-room", 64, [](FakeDevice& meter) { meter.writeRoom = 100; }},
      {"no-serial", 64, [](FakeDevice& meter) { meter.info.serialIndex = 0; }},
  };
  bool written = true;
  for (const Bus& bus : buses) {
    std::vector<std::uint8_t> received;
    const std::vector<std::uint8_t> answers = Record(bus.packetSize, bus.set, received);
    if (answers.empty() || !Replays(answers, received)) {
      std::cerr << "the session on the " << bus.name << " bus does not replay\n";
      written = false;
      continue;
    }
    written = seeds.write(bus.name, answers) && written;
  }
  return written ? 0 : 1;
}
