/*
 * Carries the bridge's calls out on the system's libusb-1.0 and hands its error codes back
 * unchanged. One object owns the libusb context; listing and opening each take a new device list
 * from it, so a device that was listed is found again by bus and address when it is opened.
 * Opening yields a handle object through which descriptor reads, claims and transfers go, and
 * whose destructor closes the device. Handles must be gone before the object that opened them,
 * because its destructor ends the context they belong to.
 */
#include <libusb.h>

#include "instrument/usb/libusb_calls.h"

namespace orva {
namespace {

// A device list that gives back its references when it goes.
class DeviceList {
 public:
  explicit DeviceList(libusb_context* context) : count_(libusb_get_device_list(context, &devices_)) {}
  ~DeviceList() {
    // A negative count means no list was allocated. The 1 also drops the list's reference on each
    // device; libusb_open takes its own, so an opened device outlives the list.
    if (count_ >= 0) libusb_free_device_list(devices_, 1);
  }
  DeviceList(const DeviceList&) = delete;
  DeviceList& operator=(const DeviceList&) = delete;

  // The number of devices, or an error.
  ssize_t count() const { return count_; }
  libusb_device* operator[](ssize_t i) const { return devices_[i]; }

 private:
  // Must stay declared before count_: members are initialized in this order, and count_'s
  // initializer writes the list pointer here. The other way round, the nullptr would overwrite it.
  libusb_device** devices_ = nullptr;
  ssize_t count_;
};

class SystemDeviceHandle final : public LibusbDeviceHandle {
 public:
  explicit SystemDeviceHandle(libusb_device_handle* handle) : handle_(handle) {
    // A kernel driver bound to the interface is set aside while we hold it; where the
    // platform cannot do that the claim itself says so.
    libusb_set_auto_detach_kernel_driver(handle_, 1);
  }
  ~SystemDeviceHandle() override { libusb_close(handle_); }
  SystemDeviceHandle(const SystemDeviceHandle&) = delete;
  SystemDeviceHandle& operator=(const SystemDeviceHandle&) = delete;

  int stringDescriptorAscii(std::uint8_t index, std::span<char> text) override {
    if (text.empty()) return LIBUSB_ERROR_INVALID_PARAM;
    const int length = libusb_get_string_descriptor_ascii(
        handle_, index, reinterpret_cast<unsigned char*>(text.data()), static_cast<int>(text.size()));
    // The length leaves out the terminator and is at most size - 1, so a 256-byte buffer is
    // terminated at index 255 at the latest. After an error the text is empty.
    text[length >= 0 ? static_cast<std::size_t>(length) : 0] = '\0';
    return length;
  }

  int activeInterfaces(std::vector<LibusbInterfaceInfo>& interfaces) override {
    libusb_config_descriptor* config = nullptr;
    const int result = libusb_get_active_config_descriptor(libusb_get_device(handle_), &config);
    if (result != LIBUSB_SUCCESS) return result;
    interfaces.clear();
    for (int i = 0; i < config->bNumInterfaces; ++i) {
      // Without an alternate setting there is no altsetting[0] to read.
      if (config->interface[i].num_altsetting < 1) continue;
      const libusb_interface_descriptor& setting = config->interface[i].altsetting[0];
      LibusbInterfaceInfo info;
      // The descriptor's own number, not the position i: claiming goes by this number, and numbers
      // need not run without gaps.
      info.number = setting.bInterfaceNumber;
      for (int e = 0; e < setting.bNumEndpoints; ++e)
        info.endpoints.push_back({setting.endpoint[e].bEndpointAddress, setting.endpoint[e].bmAttributes,
                                  setting.endpoint[e].wMaxPacketSize});
      interfaces.push_back(std::move(info));
    }
    // The endpoints were copied by value, so nothing in interfaces points into the descriptor.
    libusb_free_config_descriptor(config);
    return LIBUSB_SUCCESS;
  }

  int claimInterface(int number) override { return libusb_claim_interface(handle_, number); }
  int releaseInterface(int number) override { return libusb_release_interface(handle_, number); }

  int bulkRead(std::uint8_t endpoint, std::span<std::uint8_t> data, int& transferred,
               unsigned timeoutMs) override {
    // Zeroed first, so that a transfer that fails before it starts reports no bytes. One that
    // times out may still have moved some.
    transferred = 0;
    return libusb_bulk_transfer(handle_, endpoint, data.data(), static_cast<int>(data.size()), &transferred,
                                timeoutMs);
  }

  int bulkWrite(std::uint8_t endpoint, std::span<const std::uint8_t> data, int& transferred,
                unsigned timeoutMs) override {
    transferred = 0;
    // libusb takes one buffer type for both directions; an OUT transfer only reads it.
    return libusb_bulk_transfer(handle_, endpoint, const_cast<std::uint8_t*>(data.data()),
                                static_cast<int>(data.size()), &transferred, timeoutMs);
  }

  int clearHalt(std::uint8_t endpoint) override { return libusb_clear_halt(handle_, endpoint); }

 private:
  libusb_device_handle* handle_;
};

class SystemLibusbCalls final : public LibusbCalls {
 public:
  SystemLibusbCalls() : initResult_(libusb_init(&context_)) {
    // A null context marks a failed start: listing and opening then answer the init error, and the
    // destructor skips libusb_exit.
    if (initResult_ != LIBUSB_SUCCESS) context_ = nullptr;
  }
  ~SystemLibusbCalls() override {
    if (context_ != nullptr) libusb_exit(context_);
  }
  SystemLibusbCalls(const SystemLibusbCalls&) = delete;
  SystemLibusbCalls& operator=(const SystemLibusbCalls&) = delete;

  int initResult() const override { return initResult_; }

  int listDevices(std::vector<LibusbDeviceInfo>& devices) override {
    if (context_ == nullptr) return initResult_;
    const DeviceList list(context_);
    if (list.count() < 0) return static_cast<int>(list.count());
    devices.clear();
    for (ssize_t i = 0; i < list.count(); ++i) {
      libusb_device_descriptor descriptor{};
      // A device whose descriptor cannot be read is left out, and the listing goes on.
      if (libusb_get_device_descriptor(list[i], &descriptor) != LIBUSB_SUCCESS) continue;
      devices.push_back({libusb_get_bus_number(list[i]), libusb_get_device_address(list[i]), descriptor.idVendor,
                         descriptor.idProduct, descriptor.iSerialNumber});
    }
    return LIBUSB_SUCCESS;
  }

  int open(const LibusbDeviceInfo& device, std::unique_ptr<LibusbDeviceHandle>& handle) override {
    if (context_ == nullptr) return initResult_;
    const DeviceList list(context_);
    if (list.count() < 0) return static_cast<int>(list.count());
    for (ssize_t i = 0; i < list.count(); ++i) {
      if (libusb_get_bus_number(list[i]) != device.bus || libusb_get_device_address(list[i]) != device.address)
        continue;
      libusb_device_handle* opened = nullptr;
      const int result = libusb_open(list[i], &opened);
      if (result != LIBUSB_SUCCESS) return result;
      handle = std::make_unique<SystemDeviceHandle>(opened);
      return LIBUSB_SUCCESS;
    }
    // The device left the bus after it was listed, or came back under another address; handle is
    // left as it was.
    return LIBUSB_ERROR_NO_DEVICE;
  }

 private:
  libusb_context* context_ = nullptr;
  int initResult_;
};

}  // namespace

std::unique_ptr<LibusbCalls> MakeSystemLibusbCalls() { return std::make_unique<SystemLibusbCalls>(); }

}  // namespace orva
