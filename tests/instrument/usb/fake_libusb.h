/*
 * Tests script a FakeDevice by setting its fields, reach it through a FakeLibusb and afterwards
 * read what it recorded: calls, claims, bytes and open handles. Opening finds a device by bus
 * number and address and wraps it in a FakeDeviceHandle, which shares the device with the test, so
 * the records outlive the handle. The bus's one mutex guards listing, opening and the calls on
 * handles. A handle keeps a reference to its bus, so the bus must outlive it. Nothing really
 * sleeps: delays and time-outs advance the ManualClock.
 */
#pragma once
// A fake of the libusb calls the libusb bridge makes: a bus of devices whose IN side sends
// transfers in packets of its endpoint's size, ending each at its short packet the way a
// bulk read sees it, whose OUT side takes what it is given, and which can deny access, be
// busy or be pulled out. Waits move a manual clock.
#include <libusb.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "instrument/usb/libusb_calls.h"
#include "platform/clock.h"

namespace orva::testing {

inline std::vector<LibusbInterfaceInfo> bulkInterface(std::uint16_t packetSize = 64) {
  return {{0, {{0x81, LIBUSB_TRANSFER_TYPE_BULK, packetSize}, {0x01, LIBUSB_TRANSFER_TYPE_BULK, packetSize}}}};
}

struct BulkCall {
  std::uint8_t endpoint = 0;
  std::size_t size = 0;
  unsigned timeoutMs = 0;
};

struct FakeDevice {
  LibusbDeviceInfo info;
  std::string serial;
  std::vector<LibusbInterfaceInfo> interfaces = bulkInterface();
  // These three results stay in force until the test changes them, so a call that is tried again
  // fails again.
  int openResult = LIBUSB_SUCCESS;
  int claimResult = LIBUSB_SUCCESS;
  int stringResult = LIBUSB_SUCCESS;

  // The IN side: each entry is one transfer of the device; each is sent after inDelayMs.
  std::deque<std::vector<std::uint8_t>> sends;
  unsigned inDelayMs = 0;
  // A read or write fails with this once it has moved the bytes it can.
  std::optional<int> readFault, writeFault;
  // A halted endpoint stalls every transfer until its halt is cleared; one that halts again
  // stalls after every clear too.
  bool inHalted = false, outHalted = false;
  bool haltsAgain = false;
  std::vector<std::uint8_t> clearedHalts;
  // The OUT side takes this many bytes more, then stalls until the time-out.
  std::optional<std::size_t> writeRoom;
  std::vector<std::uint8_t> received;

  // Hides the device from listing and opening. Handles already open stay, but their string, bulk,
  // release and clear calls give LIBUSB_ERROR_NO_DEVICE.
  bool pulledOut = false;
  int opens = 0;
  int openHandles = 0;
  int stringReads = 0;
  std::vector<int> claimed, released;
  std::vector<BulkCall> reads, writes;

  // The first IN endpoint found sets the packet size for every read, whichever endpoint the read
  // names.
  std::uint16_t inPacketSize() const {
    for (const auto& interface : interfaces)
      for (const auto& endpoint : interface.endpoints)
        if (endpoint.address & 0x80) return endpoint.maxPacketSize;
    return 64;
  }
};

class FakeLibusb final : public LibusbCalls {
 public:
  explicit FakeLibusb(platform::ManualClock& clock) : clock_(clock) {}

  int init = LIBUSB_SUCCESS;
  int listResult = LIBUSB_SUCCESS;
  std::vector<std::shared_ptr<FakeDevice>> devices;

  // The address is the place in the list plus 2, so the first device gets 2 and the next 3.
  // Pulling a device out only sets a flag and leaves it in the list, so a later device does not
  // get its address. Without a serial the descriptor index is 0, which in USB means that there is
  // no such string.
  std::shared_ptr<FakeDevice> add(std::uint16_t vendorId, std::uint16_t productId, std::string serial = {}) {
    auto device = std::make_shared<FakeDevice>();
    const auto address = static_cast<std::uint8_t>(devices.size() + 2);
    device->info = {1, address, vendorId, productId, static_cast<std::uint8_t>(serial.empty() ? 0 : 3)};
    device->serial = std::move(serial);
    devices.push_back(device);
    return device;
  }

  int initResult() const override { return init; }

  // On failure the caller's list is left as it was; on success it is replaced, in the order the
  // devices were added.
  int listDevices(std::vector<LibusbDeviceInfo>& list) override {
    std::lock_guard lock(mutex_);
    if (listResult != LIBUSB_SUCCESS) return listResult;
    list.clear();
    for (const auto& device : devices)
      if (!device->pulledOut) list.push_back(device->info);
    return LIBUSB_SUCCESS;
  }

  int open(const LibusbDeviceInfo& info, std::unique_ptr<LibusbDeviceHandle>& handle) override;

  platform::ManualClock& clock() { return clock_; }
  std::mutex& mutex() { return mutex_; }

 private:
  platform::ManualClock& clock_;
  std::mutex mutex_;
};

class FakeDeviceHandle final : public LibusbDeviceHandle {
 public:
  // Runs inside FakeLibusb::open, which already holds the bus's mutex, so it must not lock it: one
  // thread cannot lock a std::mutex twice. The destructor runs outside open and takes the lock
  // itself.
  FakeDeviceHandle(FakeLibusb& bus, std::shared_ptr<FakeDevice> device) : bus_(bus), device_(std::move(device)) {
    ++device_->openHandles;
  }
  ~FakeDeviceHandle() override {
    std::lock_guard lock(bus_.mutex());
    --device_->openHandles;
  }

  // The length given back leaves out the terminating zero. A serial too long for the buffer is
  // cut: 40 characters into 32 leave 31 and the zero. The check for an empty buffer has to come
  // before size() - 1, which would wrap around.
  int stringDescriptorAscii(std::uint8_t index, std::span<char> text) override {
    std::lock_guard lock(bus_.mutex());
    ++device_->stringReads;
    if (device_->pulledOut) return LIBUSB_ERROR_NO_DEVICE;
    if (device_->stringResult != LIBUSB_SUCCESS) return device_->stringResult;
    if (index != device_->info.serialIndex || text.empty()) return LIBUSB_ERROR_PIPE;
    const std::size_t length = std::min(device_->serial.size(), text.size() - 1);
    std::copy_n(device_->serial.begin(), length, text.begin());
    text[length] = '\0';
    return static_cast<int>(length);
  }

  int activeInterfaces(std::vector<LibusbInterfaceInfo>& interfaces) override {
    std::lock_guard lock(bus_.mutex());
    interfaces = device_->interfaces;
    return LIBUSB_SUCCESS;
  }

  int claimInterface(int number) override {
    std::lock_guard lock(bus_.mutex());
    if (device_->claimResult != LIBUSB_SUCCESS) return device_->claimResult;
    device_->claimed.push_back(number);
    return LIBUSB_SUCCESS;
  }

  // The release is recorded even for a device already pulled out, so a test can see that it was
  // still asked for.
  int releaseInterface(int number) override {
    std::lock_guard lock(bus_.mutex());
    device_->released.push_back(number);
    return device_->pulledOut ? LIBUSB_ERROR_NO_DEVICE : LIBUSB_SUCCESS;
  }

  // One call may take several entries of sends, since a transfer that ends on a full packet does
  // not end the read. With 64-byte packets, an entry of 100 goes as 64 and 36 and ends the read;
  // an entry of 64 lets it go on to the next entry.
  int bulkRead(std::uint8_t endpoint, std::span<std::uint8_t> data, int& transferred, unsigned timeoutMs) override {
    std::lock_guard lock(bus_.mutex());
    FakeDevice& device = *device_;
    device.reads.push_back({endpoint, data.size(), timeoutMs});
    transferred = 0;
    if (device.pulledOut) return LIBUSB_ERROR_NO_DEVICE;
    if (device.inHalted) return LIBUSB_ERROR_PIPE;
    const std::size_t packetSize = device.inPacketSize();
    std::size_t got = 0;
    unsigned waited = 0;
    while (got < data.size()) {
      // An entry is sent only if its whole delay fits into the time-out; one that ends exactly at
      // the time-out still does.
      if (device.sends.empty() || waited + device.inDelayMs > timeoutMs) {
        // A fault takes the place of the time-out and leaves the clock alone, so a test can tell a
        // failure at once from one that waited.
        if (device.readFault) return finishWith(*device.readFault, got, transferred);
        bus_.clock().advance(std::chrono::milliseconds(timeoutMs - waited));
        return finishWith(LIBUSB_ERROR_TIMEOUT, got, transferred);
      }
      bus_.clock().advance(std::chrono::milliseconds(device.inDelayMs));
      waited += device.inDelayMs;
      std::vector<std::uint8_t>& send = device.sends.front();
      // The transfer goes out packet by packet; a packet that does not fit the rest of the
      // buffer overflows it.
      bool shortPacket = false;
      while (!send.empty() && got < data.size()) {
        const std::size_t packet = std::min(packetSize, send.size());
        // The bytes copied so far are reported, and the packet that did not fit stays at the front
        // of sends. A 4-byte buffer meets this with an entry of 20.
        if (packet > data.size() - got) return finishWith(LIBUSB_ERROR_OVERFLOW, got, transferred);
        std::copy_n(send.begin(), packet, data.begin() + static_cast<std::ptrdiff_t>(got));
        send.erase(send.begin(), send.begin() + static_cast<std::ptrdiff_t>(packet));
        got += packet;
        shortPacket = packet < packetSize;
      }
      if (send.empty()) device.sends.pop_front();
      if (shortPacket) break;
    }
    return finishWith(LIBUSB_SUCCESS, got, transferred);
  }

  // A write takes what there is room for before it fails: 200 bytes against a writeRoom of 50
  // record 50, leave room for 0 and let the whole time-out pass. A writeFault is looked at before
  // that, so it fails without moving the clock, even when all the bytes were taken.
  int bulkWrite(std::uint8_t endpoint, std::span<const std::uint8_t> data, int& transferred,
                unsigned timeoutMs) override {
    std::lock_guard lock(bus_.mutex());
    FakeDevice& device = *device_;
    device.writes.push_back({endpoint, data.size(), timeoutMs});
    transferred = 0;
    if (device.pulledOut) return LIBUSB_ERROR_NO_DEVICE;
    if (device.outHalted) return LIBUSB_ERROR_PIPE;
    const std::size_t taken = std::min(data.size(), device.writeRoom.value_or(data.size()));
    device.received.insert(device.received.end(), data.begin(), data.begin() + static_cast<std::ptrdiff_t>(taken));
    if (device.writeRoom) *device.writeRoom -= taken;
    if (device.writeFault) return finishWith(*device.writeFault, taken, transferred);
    if (taken < data.size()) {
      bus_.clock().advance(std::chrono::milliseconds(timeoutMs));
      return finishWith(LIBUSB_ERROR_TIMEOUT, taken, transferred);
    }
    return finishWith(LIBUSB_SUCCESS, taken, transferred);
  }

  // The attempt is recorded whatever comes of it. With haltsAgain the clear succeeds but the flag
  // stays, so the next transfer stalls. Bit 0x80 of the address picks the IN side.
  int clearHalt(std::uint8_t endpoint) override {
    std::lock_guard lock(bus_.mutex());
    device_->clearedHalts.push_back(endpoint);
    if (device_->pulledOut) return LIBUSB_ERROR_NO_DEVICE;
    if (!device_->haltsAgain) ((endpoint & 0x80) != 0 ? device_->inHalted : device_->outHalted) = false;
    return LIBUSB_SUCCESS;
  }

 private:
  static int finishWith(int result, std::size_t moved, int& transferred) {
    transferred = static_cast<int>(moved);
    return result;
  }

  FakeLibusb& bus_;
  std::shared_ptr<FakeDevice> device_;
};

// Defined after FakeDeviceHandle because make_unique needs the complete type. Refused opens count
// in opens too, and the caller's handle is set only on success.
inline int FakeLibusb::open(const LibusbDeviceInfo& info, std::unique_ptr<LibusbDeviceHandle>& handle) {
  std::lock_guard lock(mutex_);
  for (const auto& device : devices) {
    if (device->pulledOut || device->info.bus != info.bus || device->info.address != info.address) continue;
    ++device->opens;
    if (device->openResult != LIBUSB_SUCCESS) return device->openResult;
    handle = std::make_unique<FakeDeviceHandle>(*this, device);
    return LIBUSB_SUCCESS;
  }
  return LIBUSB_ERROR_NO_DEVICE;
}

}  // namespace orva::testing
