/*
 * Reaches the meters through libusb and offers them under handles, with bridge statuses for
 * results. Calls that take an index list the meters afresh; a listing that reaches the bus also
 * closes meters that have gone and forgets what was kept about them. open claims an interface with
 * a bulk endpoint pair and files it under a new handle, which read and write look up. They share
 * ownership of the open meter, so close may run during a transfer. enumerationGuard_ covers
 * listing and its caches, openGuard_ the handle table and the time-outs.
 */
#include "instrument/usb/libusb_bridge.h"

#include <libusb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <optional>

namespace orva {
namespace {

constexpr std::uint8_t kEndpointIn = 0x80;
constexpr std::uint8_t kTransferTypeMask = 0x03;

// The caller's fallback gives the remaining results their meaning: a pipe error becomes
// kBridgeReadError in read and kBridgeWriteError in write.
int bridgeStatusOf(int result, BridgeStatus otherwise) {
  switch (result) {
    case LIBUSB_SUCCESS:
      return kBridgeOk;
    case LIBUSB_ERROR_TIMEOUT:
      return kBridgeTimedOut;
    case LIBUSB_ERROR_NO_DEVICE:
    case LIBUSB_ERROR_NOT_FOUND:
      return kBridgeDeviceNotFound;
    case LIBUSB_ERROR_BUSY:
      return kBridgeDeviceBusy;
    case LIBUSB_ERROR_ACCESS:
      return kBridgeAccessDenied;
    case LIBUSB_ERROR_INVALID_PARAM:
      return kBridgeInvalidParameter;
    default:
      return otherwise;
  }
}

struct BulkPair {
  int interfaceNumber = 0;
  LibusbEndpointInfo in;
  LibusbEndpointInfo out;
};

// The first interface with a bulk endpoint each way, and its first such endpoints.
std::optional<BulkPair> chooseBulkPair(const std::vector<LibusbInterfaceInfo>& interfaces) {
  for (const LibusbInterfaceInfo& interface : interfaces) {
    std::optional<LibusbEndpointInfo> in, out;
    for (const LibusbEndpointInfo& endpoint : interface.endpoints) {
      // The transfer type is only the low two bits of the attributes; the others must not take
      // part in the comparison.
      if ((endpoint.attributes & kTransferTypeMask) != LIBUSB_TRANSFER_TYPE_BULK) continue;
      auto& slot = (endpoint.address & kEndpointIn) != 0 ? in : out;
      if (!slot) slot = endpoint;
    }
    // Both directions must come from the same interface, because open claims just one. That is why
    // in and out start empty for each interface.
    if (in && out) return BulkPair{interface.number, *in, *out};
  }
  return std::nullopt;
}

// A transfer's time-out runs from its start. libusb reads 0 as no time-out at all, so a
// time-out of 0 is given the shortest wait libusb has.
class Deadline {
 public:
  Deadline(platform::Clock& clock, std::uint32_t timeoutMs)
      : clock_(clock), end_(clock.now() + std::chrono::milliseconds(std::max<std::uint32_t>(timeoutMs, 1))) {}

  // Whole milliseconds left, rounded up; 0 once the time-out has passed.
  unsigned msLeft() const {
    const auto left = end_ - clock_.now();
    if (left <= platform::Duration::zero()) return 0;
    // Rounding down would turn the last 0.4 ms into 0, which libusb would take as a wait without
    // end.
    return static_cast<unsigned>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
  }

 private:
  platform::Clock& clock_;
  platform::TimePoint end_;
};

// Keeps a count between 0 and what was asked for, so the running totals in read and write cannot
// pass the end of the buffer and the sizes worked out from them cannot wrap.
std::size_t transferredOf(int transferred, std::size_t asked) {
  return std::min(static_cast<std::size_t>(std::max(transferred, 0)), asked);
}

std::string meterName(const LibusbDeviceInfo& device) {
  return UsbIdentityText({device.vendorId, device.productId}) + " on USB bus " + std::to_string(device.bus) +
         ", device " + std::to_string(device.address);
}

}  // namespace

// One opened meter with its interface already claimed. The handle table and each running transfer
// hold it by shared pointer, and the last of them to let go releases the interface.
struct LibusbBridge::OpenMeter {
  OpenMeter(const DeviceKey& onBus, std::unique_ptr<LibusbDeviceHandle> opened, const BulkPair& pair)
      : key(onBus),
        handle(std::move(opened)),
        interfaceNumber(pair.interfaceNumber),
        inEndpoint(pair.in.address),
        outEndpoint(pair.out.address),
        inPacketSize(std::max<std::size_t>(pair.in.maxPacketSize, 1)) {}
  // The body runs before the members are destroyed, so the interface is released while the handle
  // still exists.
  ~OpenMeter() { handle->releaseInterface(interfaceNumber); }
  OpenMeter(const OpenMeter&) = delete;
  OpenMeter& operator=(const OpenMeter&) = delete;

  const DeviceKey key;
  const std::unique_ptr<LibusbDeviceHandle> handle;
  const int interfaceNumber;
  const std::uint8_t inEndpoint;
  const std::uint8_t outEndpoint;
  // At least 1, because read divides by it.
  const std::size_t inPacketSize;
  // Separate from readGuard, so a write need not wait for a read that is still waiting for data.
  std::mutex writeGuard;
  // Also guards pending, which read both empties and fills.
  std::mutex readGuard;
  // Bytes that came in past the end of an earlier read: a bulk read asks for whole packets,
  // since a device that sends more than was asked for makes the transfer fail.
  std::vector<std::uint8_t> pending;
};

// True tells the caller to try the transfer again. The flag belongs to one read or write call and
// is set even when the clearing fails, so a second stall in the same call is reported instead of
// being retried for ever.
bool LibusbBridge::clearedStall(OpenMeter& meter, std::uint8_t endpoint, int result, bool& cleared) {
  if (result != LIBUSB_ERROR_PIPE || cleared) return false;
  cleared = true;
  return meter.handle->clearHalt(endpoint) == LIBUSB_SUCCESS;
}

LibusbBridge::LibusbBridge(std::unique_ptr<LibusbCalls> calls, LibusbBridgeOptions options)
    : calls_(std::move(calls)), options_(std::move(options)) {}

LibusbBridge::~LibusbBridge() = default;

int LibusbBridge::listMeters(std::vector<LibusbDeviceInfo>& meters) {
  meters.clear();
  // Reports success with the list already emptied, so callers see no meters instead of an error.
  // The notice is given only the first time, however often the meters are listed.
  const auto unreachable = [&](const std::string& why) {
    if (!unreachableTold_ && options_.notice)
      options_.notice("No USB devices can be reached: " + why + ". The device list stays empty.");
    unreachableTold_ = true;
    return LIBUSB_SUCCESS;
  };
  if (const int init = calls_->initResult(); init != LIBUSB_SUCCESS)
    return unreachable(std::string("libusb could not start (") + libusb_error_name(init) + ")");
  std::vector<LibusbDeviceInfo> devices;
  if (const int result = calls_->listDevices(devices); result != LIBUSB_SUCCESS) return result;
  // Every machine that reaches USB sees at least its root hubs.
  if (devices.empty()) return unreachable("this program sees no USB bus");
  for (const LibusbDeviceInfo& device : devices)
    if (std::ranges::find(options_.identities, UsbIdentity{device.vendorId, device.productId}) !=
        options_.identities.end())
      meters.push_back(device);

  const auto present = [&](const DeviceKey& key) {
    return std::ranges::any_of(meters, [&](const auto& m) { return DeviceKey{m.bus, m.address} == key; });
  };
  // Bus addresses are used again, so a serial number left here could be given out for the next
  // meter at the same address.
  std::erase_if(serials_, [&](const auto& entry) { return !present(entry.first); });
  // A meter that comes back without permission is announced again.
  std::erase_if(accessDeniedTold_, [&](const DeviceKey& key) { return !present(key); });
  // A meter pulled out is closed here: the transport closes a handle only while some device
  // is attached, so the last meter to go would otherwise stay open for good.
  std::vector<std::shared_ptr<OpenMeter>> gone;
  {
    std::lock_guard lock(openGuard_);
    for (auto it = open_.begin(); it != open_.end();) {
      if (present(it->second->key)) {
        ++it;
        continue;
      }
      // Moved out of the table first: gone outlives the lock, so the meters are released after
      // openGuard_ is free.
      gone.push_back(std::move(it->second));
      it = open_.erase(it);
    }
  }
  return LIBUSB_SUCCESS;
}

// The index counts in a list made just now, so the same number may mean another meter once one has
// been plugged in or pulled out.
int LibusbBridge::meterAt(std::uint32_t index, LibusbDeviceInfo& meter) {
  std::vector<LibusbDeviceInfo> meters;
  if (const int result = listMeters(meters); result != LIBUSB_SUCCESS) return result;
  if (index >= meters.size()) return LIBUSB_ERROR_NOT_FOUND;
  meter = meters[index];
  return LIBUSB_SUCCESS;
}

int LibusbBridge::openDevice(const LibusbDeviceInfo& device, std::unique_ptr<LibusbDeviceHandle>& handle) {
  const int result = calls_->open(device, handle);
  // A success without a handle becomes an error, so callers can use the handle without a test of
  // their own.
  if (result == LIBUSB_SUCCESS && !handle) return LIBUSB_ERROR_OTHER;
  // insert reports a new entry only the first time, which limits the notice to one for each meter
  // while it stays attached.
  if (result == LIBUSB_ERROR_ACCESS && accessDeniedTold_.insert({device.bus, device.address}).second &&
      options_.notice) {
    const std::string& rule = options_.udevRulePath;
    options_.notice("The meter " + meterName(device) +
                    " may not be opened by this user (device permissions). Install the udev rule " + rule +
                    " that comes with the program: sudo cp '" + rule +
                    "' /etc/udev/rules.d/ && sudo udevadm control --reload-rules && sudo udevadm trigger"
                    ", then plug the meter in again.");
  }
  return result;
}

// The returned pointer is a share in the meter, so it stays usable after the lock is gone, even if
// close removes the handle meanwhile.
std::shared_ptr<LibusbBridge::OpenMeter> LibusbBridge::find(UsbHandle handle) {
  std::lock_guard lock(openGuard_);
  const auto it = open_.find(handle);
  return it == open_.end() ? nullptr : it->second;
}

int LibusbBridge::deviceCount(std::uint32_t& count) {
  std::lock_guard lock(enumerationGuard_);
  std::vector<LibusbDeviceInfo> meters;
  if (const int result = listMeters(meters); result != LIBUSB_SUCCESS)
    return bridgeStatusOf(result, kBridgeReadError);
  count = static_cast<std::uint32_t>(meters.size());
  return kBridgeOk;
}

int LibusbBridge::serialText(std::uint32_t index, std::span<char, kBridgeSerialBufferSize> text) {
  std::lock_guard lock(enumerationGuard_);
  LibusbDeviceInfo meter;
  if (const int result = meterAt(index, meter); result != LIBUSB_SUCCESS)
    return bridgeStatusOf(result, kBridgeReadError);
  // Without a serial number a meter cannot be told from another.
  if (meter.serialIndex == 0) return kBridgeDeviceNotFound;
  const DeviceKey key{meter.bus, meter.address};
  auto cached = serials_.find(key);
  // The meter is opened only for the first request; later ones are answered from the cache until a
  // listing finds it gone.
  if (cached == serials_.end()) {
    std::unique_ptr<LibusbDeviceHandle> handle;
    if (const int result = openDevice(meter, handle); result != LIBUSB_SUCCESS)
      return bridgeStatusOf(result, kBridgeDeviceNotFound);
    std::array<char, kBridgeSerialBufferSize> serial{};
    if (const int length = handle->stringDescriptorAscii(meter.serialIndex, serial); length < 0)
      return bridgeStatusOf(length, kBridgeReadError);
    // With the last byte forced to zero, the cached text is at most kBridgeSerialBufferSize - 1
    // long and fits the caller's buffer with its terminator.
    serial.back() = '\0';
    cached = serials_.emplace(key, std::string(serial.data())).first;
  }
  std::memcpy(text.data(), cached->second.c_str(), cached->second.size() + 1);
  return kBridgeOk;
}

int LibusbBridge::open(std::uint32_t index, UsbHandle& handle) {
  std::lock_guard lock(enumerationGuard_);
  LibusbDeviceInfo meter;
  if (const int result = meterAt(index, meter); result != LIBUSB_SUCCESS)
    return bridgeStatusOf(result, kBridgeDeviceNotFound);
  std::unique_ptr<LibusbDeviceHandle> opened;
  if (const int result = openDevice(meter, opened); result != LIBUSB_SUCCESS)
    return bridgeStatusOf(result, kBridgeDeviceNotFound);
  std::vector<LibusbInterfaceInfo> interfaces;
  if (const int result = opened->activeInterfaces(interfaces); result != LIBUSB_SUCCESS)
    return bridgeStatusOf(result, kBridgeDeviceNotFound);
  const std::optional<BulkPair> pair = chooseBulkPair(interfaces);
  if (!pair) return kBridgeDeviceNotFound;
  if (const int result = opened->claimInterface(pair->interfaceNumber); result != LIBUSB_SUCCESS)
    return bridgeStatusOf(result, kBridgeDeviceNotFound);
  // Made only after the claim has succeeded, since its destructor releases the interface.
  auto meterOpen = std::make_shared<OpenMeter>(DeviceKey{meter.bus, meter.address}, std::move(opened), *pair);

  // openGuard_ is taken inside enumerationGuard_, as in listMeters. Taking them the other way
  // round anywhere could deadlock. The loop below passes over 0 and numbers still in use.
  std::lock_guard openLock(openGuard_);
  while (nextHandle_ == 0 || open_.contains(nextHandle_)) ++nextHandle_;
  handle = nextHandle_++;
  open_.emplace(handle, std::move(meterOpen));
  return kBridgeOk;
}

int LibusbBridge::close(UsbHandle handle) {
  // Declared outside the locked block, so that if this is the last share, the interface is
  // released without holding up users of other handles.
  std::shared_ptr<OpenMeter> closing;
  {
    std::lock_guard lock(openGuard_);
    const auto it = open_.find(handle);
    if (it == open_.end()) return kBridgeInvalidHandle;
    closing = std::move(it->second);
    open_.erase(it);
  }
  // A transfer still under way keeps the device until it ends; the last owner releases it.
  return kBridgeOk;
}

bool LibusbBridge::handleOpen(UsbHandle handle) { return find(handle) != nullptr; }

int LibusbBridge::read(UsbHandle handle, std::span<std::uint8_t> buffer, std::uint32_t& bytesRead,
                       std::uint32_t timeoutMs) {
  bytesRead = 0;
  const std::shared_ptr<OpenMeter> meter = find(handle);
  if (!meter) return kBridgeInvalidHandle;
  std::lock_guard lock(meter->readGuard);
  // The time starts once the lock is held, so waiting for another read of this meter does not use
  // it up.
  const Deadline deadline(*options_.clock, timeoutMs);

  // Left-over bytes are older than anything still in the device and go first. If they fill the
  // buffer, no transfer is made.
  std::size_t filled = std::min(meter->pending.size(), buffer.size());
  std::copy_n(meter->pending.begin(), filled, buffer.begin());
  meter->pending.erase(meter->pending.begin(), meter->pending.begin() + static_cast<std::ptrdiff_t>(filled));

  // Bulk reads end at the first short packet, so a chunk may take several.
  int status = kBridgeOk;
  std::vector<std::uint8_t> whole;
  bool haltCleared = false;
  while (filled < buffer.size()) {
    const unsigned msLeft = deadline.msLeft();
    if (msLeft == 0) {
      status = kBridgeTimedOut;
      break;
    }
    const std::size_t wanted = buffer.size() - filled;
    // With 100 bytes wanted and packets of 64, two packets are asked for, 128 bytes, and up to 28
    // are left over. With 128 wanted, asked equals wanted and the transfer goes straight into the
    // caller's buffer.
    const std::size_t packets = (wanted + meter->inPacketSize - 1) / meter->inPacketSize;
    const std::size_t asked = packets * meter->inPacketSize;
    whole.resize(asked == wanted ? 0 : asked);
    const std::span<std::uint8_t> target = whole.empty() ? buffer.subspan(filled) : std::span(whole);
    int transferred = 0;
    const int result = meter->handle->bulkRead(meter->inEndpoint, target, transferred, msLeft);
    // Counted before the result is looked at, because libusb can time out after part of the data
    // has arrived.
    const std::size_t got = transferredOf(transferred, asked);
    if (!whole.empty()) {
      std::copy_n(whole.begin(), std::min(got, wanted), buffer.begin() + static_cast<std::ptrdiff_t>(filled));
      // Nothing is overwritten here: the loop runs only when the older bytes did not fill the
      // buffer, so pending was emptied, and a surplus means that this pass is the last.
      if (got > wanted) meter->pending.assign(whole.begin() + static_cast<std::ptrdiff_t>(wanted), whole.begin() + static_cast<std::ptrdiff_t>(got));
    }
    filled += std::min(got, wanted);
    // An error that comes with the last wanted bytes is dropped, as the caller has everything it
    // asked for.
    if (result != LIBUSB_SUCCESS && filled < buffer.size()) {
      if (clearedStall(*meter, meter->inEndpoint, result, haltCleared)) continue;
      status = bridgeStatusOf(result, kBridgeReadError);
      break;
    }
  }
  // Set on failure too, so the caller learns how much of the buffer is valid.
  bytesRead = static_cast<std::uint32_t>(filled);
  return status;
}

int LibusbBridge::write(UsbHandle handle, std::span<const std::uint8_t> buffer, std::uint32_t& bytesWritten,
                        std::uint32_t timeoutMs) {
  bytesWritten = 0;
  const std::shared_ptr<OpenMeter> meter = find(handle);
  if (!meter) return kBridgeInvalidHandle;
  std::lock_guard lock(meter->writeGuard);
  const Deadline deadline(*options_.clock, timeoutMs);

  int status = kBridgeOk;
  std::size_t sent = 0;
  bool haltCleared = false;
  while (sent < buffer.size()) {
    const unsigned msLeft = deadline.msLeft();
    if (msLeft == 0) {
      status = kBridgeTimedOut;
      break;
    }
    int transferred = 0;
    // After a partial transfer or a cleared stall, sending goes on from the first byte not yet
    // counted, within the same deadline.
    const int result = meter->handle->bulkWrite(meter->outEndpoint, buffer.subspan(sent), transferred, msLeft);
    sent += transferredOf(transferred, buffer.size() - sent);
    if (result != LIBUSB_SUCCESS && sent < buffer.size()) {
      if (clearedStall(*meter, meter->outEndpoint, result, haltCleared)) continue;
      status = bridgeStatusOf(result, kBridgeWriteError);
      break;
    }
  }
  bytesWritten = static_cast<std::uint32_t>(sent);
  return status;
}

int LibusbBridge::setTimeouts(std::uint32_t readMs, std::uint32_t writeMs) {
  // Both values change under one lock, so getTimeouts cannot see a new one beside an old one. read
  // and write go by the time-out passed to them.
  std::lock_guard lock(openGuard_);
  readTimeoutMs_ = readMs;
  writeTimeoutMs_ = writeMs;
  return kBridgeOk;
}

int LibusbBridge::getTimeouts(std::uint32_t& readMs, std::uint32_t& writeMs) {
  std::lock_guard lock(openGuard_);
  readMs = readTimeoutMs_;
  writeMs = writeTimeoutMs_;
  return kBridgeOk;
}

}  // namespace orva
