#pragma once
// The device manager: the library's list of open meters, the 16 device slots by which the
// application names them, and the hot-plug thread that opens meters as they appear on the bus
// and closes them as they leave.
//
// Records are shared. The list is read through snapshots taken under the list lock; a meter
// the application remembers is found again by its USB serial text. A slot call holds its meter
// (DevMgrHoldSlot) from its start to its return: the lookup and the busy word are one step
// under the list lock, and the hot-plug thread closes a meter only once no call holds it.
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "instrument/device/device_context.h"
#include "instrument/usb/usb_bridge.h"
#include "platform/clock.h"
#include "platform/event.h"

namespace orva {

inline constexpr int kDeviceSlots = 16;
inline constexpr std::uint32_t kHotPlugShortestPeriodMs = 300;
inline constexpr std::uint32_t kHotPlugLongestPeriodMs = 2000;
// A meter that failed to open is tried again after this long, then twice as long after every
// further failure, up to the longest wait, so that it does not hold up every pass.
inline constexpr auto kOpenRetryFirst = std::chrono::seconds(1);
inline constexpr auto kOpenRetryLongest = std::chrono::seconds(60);

using DeviceList = std::vector<std::shared_ptr<DeviceContext>>;

struct DeviceManager {
  explicit DeviceManager(platform::Clock& managerClock) : clock(managerClock) {}
  DeviceManager(const DeviceManager&) = delete;
  DeviceManager& operator=(const DeviceManager&) = delete;
  // Ends the thread if DevMgrStop did not, so that it never outlives the record it works on.
  ~DeviceManager();

  // Times the polling period, the probes of an open and the wait for a busy meter.
  platform::Clock& clock;
  // Held only for a lookup, the setting of a busy word, or a change of the list or the slots.
  std::mutex listLock;
  // Open meters, in the order they were opened.
  DeviceList list;
  // Slot i holds the USB serial text of the meter that has device slot i, or is empty.
  std::array<DeviceText, kDeviceSlots> serialSlots{};
  // Set whenever the hot-plug thread closed a meter or tried to open one, and when two devices
  // on the bus show one USB serial text.
  std::atomic<bool> changed{false};
  // One polling pass at a time; it guards what the passes keep between them.
  std::mutex passLock;
  struct OpenRetry {
    platform::TimePoint due;
    platform::Duration wait;
  };
  // Under passLock: the meters whose open failed, by USB serial text, while they stay on the bus.
  std::map<std::string, OpenRetry> openRetries;
  // Under noticeLock: USB serial texts that two devices show, and those not yet taken.
  std::mutex noticeLock;
  std::set<std::string> sharedUsbSerials;
  std::vector<std::string> untoldSharedUsbSerials;
  std::atomic<bool> stop{false};
  std::atomic<bool> running{false};
  // Set by the stop, to end the thread's sleep between passes at once.
  platform::Event wake{platform::Event::Reset::Manual};
  std::uint32_t periodMs = kHotPlugShortestPeriodMs;
  std::thread hotPlug;
};

// A meter held by a slot call: its busy word counts the hold until the hold ends.
class DeviceHold {
 public:
  DeviceHold() = default;
  DeviceHold(DeviceHold&& other) noexcept = default;
  DeviceHold& operator=(DeviceHold&& other) noexcept;
  ~DeviceHold();

  explicit operator bool() const { return device_ != nullptr; }
  DeviceContext& operator*() const { return *device_; }
  DeviceContext* operator->() const { return device_.get(); }

 private:
  friend DeviceHold DevMgrHoldSlot(int slot);
  explicit DeviceHold(std::shared_ptr<DeviceContext> device) : device_(std::move(device)) {}
  void release();

  std::shared_ptr<DeviceContext> device_;
};

// Creates the manager, starts the transport on the bridge (UsbInit), builds the colour tables
// and, with startThread not 0, starts the hot-plug thread with the period clamped to 300 to
// 2000 ms. A manager that exists already is kept (its thread is started if asked and not
// running). The clock times everything the manager waits for. Returns true.
bool DevMgrStart(std::shared_ptr<UsbBridge> bridge, int startThread, std::uint32_t periodMs,
                 platform::Clock& clock = platform::systemClock());
// Ends the hot-plug thread and waits for it, then closes every open meter (each once no call
// holds it), frees the manager and detaches the transport from the bridge. The thread ends
// within one open transfer time-out: an open under way is given up. Refused (false, the
// manager left running) on a thread that holds a meter itself: it would wait for itself.
bool DevMgrStop();

// One polling pass on the calling thread: what the hot-plug thread does every period.
void DevMgrPoll();
std::uint32_t DevMgrClampPeriod(std::uint32_t periodMs);

// The changed flag, cleared in the same step.
bool DevMgrTakeChangedFlag();
// The open meters in list order; the first of them (null when none is open).
DeviceList DevMgrSnapshot();
std::shared_ptr<DeviceContext> DevMgrFirstDevice();
// Clears the connected mark of every open meter; returns 1.
int DevMgrClearMarks();
// The device slot of the open meter with this serial number, given on first request and kept
// while the meter stays open; -1 when no open meter has it or all 16 slots are taken. Two
// meters may show one serial number: this is the first of them.
int DevMgrSlotOfSerial(std::string_view serialNumber);
// The device slot of this open meter, given and kept as above; -1 when the record is not open
// (any more) or all 16 slots are taken.
int DevMgrSlotOfDevice(const DeviceContext& device);
// USB serial texts that two or more devices on the bus show, each given once while it stays
// shared: the polling pass opens only the first device of such a text, the other cannot be
// told from it.
std::vector<std::string> DevMgrTakeSharedUsbSerials();
// The open meter whose USB serial text slot holds; null when none.
std::shared_ptr<DeviceContext> DevMgrDeviceAtSlot(int slot);
// The open meter with this USB serial text; null when none.
std::shared_ptr<DeviceContext> DevMgrFind(std::string_view usbSerial);
// The meter of slot, held for a slot call; empty when the slot has no open meter.
DeviceHold DevMgrHoldSlot(int slot);
// Closes the open meter with this USB serial text once no slot call holds it; nothing when none.
void DevClose(std::string_view usbSerial);

// The manager's own steps, for the hot-plug pass and the open.
std::shared_ptr<DeviceManager> DevMgrCurrent();
DeviceList DevMgrSnapshot(DeviceManager& manager);
// Appends a complete record to the list; false when the manager is stopping.
bool DevMgrAppend(DeviceManager& manager, std::shared_ptr<DeviceContext> device);
void DevMgrClose(DeviceManager& manager, std::string_view usbSerial);

}  // namespace orva
