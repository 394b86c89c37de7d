/*
 * Keeps the process's one manager behind a guard mutex and its open meters behind a list lock.
 * Entry points copy the manager's shared pointer through DevMgrCurrent, so the manager outlives a
 * call that overlaps DevMgrStop. A slot maps to a USB serial text and that text to a record in the
 * list, so a slot never points at a record directly. Slot calls take a DeviceHold under the list
 * lock, and DevMgrClose removes a meter only when DevTryClose succeeds under that same lock.
 * Stopping unpublishes the manager, joins the hot-plug thread, closes the meters and detaches the
 * transport, in that order.
 */
#include "instrument/device/device_manager.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "instrument/colour/reference_tables.h"
#include "instrument/device/device_busy.h"
#include "instrument/device/hot_plug.h"
#include "instrument/usb/usb_transport.h"

namespace orva {
namespace {

// Pause between two looks at a held meter in DevMgrClose.
constexpr auto kBusyLook = std::chrono::milliseconds(10);

// A function-local static is built on first use, under the language's own locking, so the guard
// works however early the first call comes.
std::mutex& managerGuard() {
  static std::mutex guard;
  return guard;
}

// The one manager of the process, between DevMgrStart and DevMgrStop.
std::shared_ptr<DeviceManager>& currentManager() {
  static std::shared_ptr<DeviceManager> manager;
  return manager;
}

// Under the list lock.
DeviceList::iterator findByUsbSerial(DeviceManager& manager, std::string_view usbSerial) {
  return std::find_if(manager.list.begin(), manager.list.end(),
                      [&](const auto& d) { return DeviceTextView(d->usbSerial) == usbSerial; });
}

// Under the list lock: the open meter that slot names.
std::shared_ptr<DeviceContext> atSlot(DeviceManager& manager, int slot) {
  // The range is checked before the array is indexed, so any slot number from the application may
  // be passed: -1 and 16 both give null.
  if (slot < 0 || slot >= kDeviceSlots) return nullptr;
  const std::string_view text = DeviceTextView(manager.serialSlots[slot]);
  // An empty slot stops here, so that its empty text is never compared with the meters' serial
  // texts.
  if (text.empty()) return nullptr;
  const auto found = findByUsbSerial(manager, text);
  return found != manager.list.end() ? *found : nullptr;
}

// Under the list lock: the slot that holds usbSerial, given the first empty one when none
// does; -1 when every slot is taken.
int slotOfUsbSerial(DeviceManager& manager, std::string_view usbSerial) {
  auto& slots = manager.serialSlots;
  // The held slot is sought before an empty one, so a meter keeps its number. With slots 0 and 1
  // taken, a new meter gets 2, and asking again finds 2 even if slot 0 has been emptied since.
  const auto held = std::find_if(slots.begin(), slots.end(),
                                 [&](const DeviceText& s) { return DeviceTextView(s) == usbSerial; });
  if (held != slots.end()) return static_cast<int>(held - slots.begin());
  const auto empty =
      std::find_if(slots.begin(), slots.end(), [](const DeviceText& s) { return s[0] == '\0'; });
  if (empty == slots.end()) return -1;
  SetDeviceText(*empty, usbSerial);
  return static_cast<int>(empty - slots.begin());
}

}  // namespace

// Destroying a std::thread that is still joinable ends the process, hence the join. After
// DevMgrStop the thread is already joined and this does nothing more.
DeviceManager::~DeviceManager() {
  stop = true;
  wake.set();
  if (hotPlug.joinable()) hotPlug.join();
}

// The meter held so far is released first; moving the pointer alone would drop it without
// DevRelease and leave its busy word counting a hold that has ended.
DeviceHold& DeviceHold::operator=(DeviceHold&& other) noexcept {
  if (this != &other) {
    release();
    device_ = std::move(other.device_);
  }
  return *this;
}

DeviceHold::~DeviceHold() { release(); }

// DevRelease runs while the pointer still keeps the record alive. The reset makes a second release
// do nothing, and a moved-from hold has nothing to release.
void DeviceHold::release() {
  if (device_) DevRelease(*device_);
  device_.reset();
}

std::uint32_t DevMgrClampPeriod(std::uint32_t periodMs) {
  return std::clamp(periodMs, kHotPlugShortestPeriodMs, kHotPlugLongestPeriodMs);
}

std::shared_ptr<DeviceManager> DevMgrCurrent() {
  std::lock_guard lock(managerGuard());
  return currentManager();
}

bool DevMgrStart(std::shared_ptr<UsbBridge> bridge, int startThread, std::uint32_t periodMs,
                 platform::Clock& clock) {
  // Held through the whole set-up, so DevMgrCurrent on another thread waits and cannot return a
  // manager whose transport or colour tables are not ready.
  std::lock_guard lock(managerGuard());
  std::shared_ptr<DeviceManager>& manager = currentManager();
  // With a manager already present, the bridge and clock passed in are not used; only the thread
  // part below can still take effect.
  if (!manager) {
    manager = std::make_shared<DeviceManager>(clock);
    UsbInit(std::move(bridge), clock);
    ColourTablesInit();
  }
  if (startThread != 0 && !manager->hotPlug.joinable()) {
    // The period and the running flag are set before the thread is created, so the thread sees
    // both from its first instruction.
    manager->periodMs = DevMgrClampPeriod(periodMs);
    manager->running = true;
    manager->hotPlug = std::thread(HotPlugRun, std::ref(*manager));
  }
  return true;
}

bool DevMgrStop() {
  // The stop waits for every hold to end: one of the caller's own would never end.
  if (DevHoldsOnThisThread() > 0) return false;
  // Taking the pointer out under the guard makes DevMgrCurrent return null from here on, so no new
  // slot call finds a meter. Calls already under way keep their own pointer. A second stop finds
  // nothing and returns true at once, even while the first is still waiting.
  std::shared_ptr<DeviceManager> manager;
  {
    std::lock_guard lock(managerGuard());
    manager = std::move(currentManager());
    currentManager().reset();
  }
  if (!manager) return true;
  // Set before the wake, so the woken thread finds the stop already requested. DevMgrAppend tests
  // it under the list lock: an open that finishes late is either refused or already in the list
  // for the loop below.
  manager->stop = true;
  manager->wake.set();
  // No meter is closed while the thread may still be using one.
  if (manager->hotPlug.joinable()) manager->hotPlug.join();
  // The first meter is looked up afresh on every turn, since the list shrinks with each close. The
  // local pointer keeps the record alive, and with it the serial text that DevMgrClose is given as
  // a view.
  while (true) {
    std::shared_ptr<DeviceContext> head = [&] {
      std::lock_guard lock(manager->listLock);
      return manager->list.empty() ? nullptr : manager->list.front();
    }();
    if (!head) break;
    DevMgrClose(*manager, DeviceTextView(head->usbSerial));
  }
  // The transport is detached last, because each close above still goes through UsbClose.
  UsbInit(nullptr);
  return true;
}

bool DevMgrTakeChangedFlag() {
  const auto manager = DevMgrCurrent();
  // Reading and clearing are one atomic exchange, so a change flagged in between is not lost.
  return manager && manager->changed.exchange(false);
}

DeviceList DevMgrSnapshot() {
  const auto manager = DevMgrCurrent();
  return manager ? DevMgrSnapshot(*manager) : DeviceList{};
}

DeviceList DevMgrSnapshot(DeviceManager& manager) {
  std::lock_guard lock(manager.listLock);
  return manager.list;
}

std::shared_ptr<DeviceContext> DevMgrFirstDevice() {
  const auto manager = DevMgrCurrent();
  if (!manager) return nullptr;
  std::lock_guard lock(manager->listLock);
  return manager->list.empty() ? nullptr : manager->list.front();
}

int DevMgrClearMarks() {
  // Works on a snapshot, whose shared pointers keep each record alive even if its meter is closed
  // during the loop.
  for (const auto& device : DevMgrSnapshot()) device->connectedMark = 0;
  return 1;
}

int DevMgrSlotOfSerial(std::string_view serialNumber) {
  const auto manager = DevMgrCurrent();
  if (!manager) return -1;
  std::lock_guard lock(manager->listLock);
  const auto found = std::find_if(manager->list.begin(), manager->list.end(), [&](const auto& d) {
    return DeviceTextView(d->serialNumber) == serialNumber;
  });
  if (found == manager->list.end()) return -1;
  return slotOfUsbSerial(*manager, DeviceTextView((*found)->usbSerial));
}

int DevMgrSlotOfDevice(const DeviceContext& device) {
  const auto manager = DevMgrCurrent();
  if (!manager) return -1;
  std::lock_guard lock(manager->listLock);
  // Compares addresses and not serial texts, so a closed record does not pass for a newly opened
  // one of the same meter.
  const auto found = std::find_if(manager->list.begin(), manager->list.end(),
                                  [&](const auto& d) { return d.get() == &device; });
  if (found == manager->list.end()) return -1;
  return slotOfUsbSerial(*manager, DeviceTextView(device.usbSerial));
}

std::vector<std::string> DevMgrTakeSharedUsbSerials() {
  const auto manager = DevMgrCurrent();
  if (!manager) return {};
  std::lock_guard lock(manager->noticeLock);
  // The exchange empties the list under the notice lock, so each text is handed to one caller
  // only.
  return std::exchange(manager->untoldSharedUsbSerials, {});
}

std::shared_ptr<DeviceContext> DevMgrDeviceAtSlot(int slot) {
  const auto manager = DevMgrCurrent();
  if (!manager) return nullptr;
  std::lock_guard lock(manager->listLock);
  return atSlot(*manager, slot);
}

std::shared_ptr<DeviceContext> DevMgrFind(std::string_view usbSerial) {
  const auto manager = DevMgrCurrent();
  if (!manager) return nullptr;
  std::lock_guard lock(manager->listLock);
  const auto found = findByUsbSerial(*manager, usbSerial);
  return found != manager->list.end() ? *found : nullptr;
}

DeviceHold DevMgrHoldSlot(int slot) {
  const auto manager = DevMgrCurrent();
  if (!manager) return {};
  std::lock_guard lock(manager->listLock);
  std::shared_ptr<DeviceContext> device = atSlot(*manager, slot);
  // The lookup and the hold share one lock, so DevMgrClose cannot take the meter off the list
  // between them. A refused hold clears the pointer, so that a DeviceHold is built, and later
  // released, only for a hold that was really taken.
  if (device && !DevTryHold(*device)) device.reset();
  return DeviceHold(std::move(device));
}

void DevMgrPoll() {
  if (const auto manager = DevMgrCurrent()) HotPlugPass(*manager);
}

void DevClose(std::string_view usbSerial) {
  if (const auto manager = DevMgrCurrent()) DevMgrClose(*manager, usbSerial);
}

// Also refuses a record whose USB serial text is already listed, since lookups by that text would
// find only the first. After false the caller still has an open USB handle to close, as DevOpen
// does.
bool DevMgrAppend(DeviceManager& manager, std::shared_ptr<DeviceContext> device) {
  std::lock_guard lock(manager.listLock);
  if (manager.stop || findByUsbSerial(manager, DeviceTextView(device->usbSerial)) != manager.list.end())
    return false;
  manager.list.push_back(std::move(device));
  return true;
}

void DevMgrClose(DeviceManager& manager, std::string_view usbSerial) {
  std::shared_ptr<DeviceContext> device;
  // Each turn tries to close under the list lock and sleeps outside it, so other calls can use the
  // list while a long measurement holds this meter. The search is repeated after each sleep,
  // because another thread may have closed the meter meanwhile.
  while (!device) {
    {
      std::lock_guard lock(manager.listLock);
      const auto found = findByUsbSerial(manager, usbSerial);
      if (found == manager.list.end()) return;
      // Taken off the list only while no call holds it: no call can hold it after.
      if (DevTryClose(**found)) {
        // The record is kept before the erase, since usbSerial may be a view into its own text and
        // is still compared with the slots below.
        device = *found;
        manager.list.erase(found);
        for (DeviceText& slot : manager.serialSlots)
          if (DeviceTextView(slot) == usbSerial) slot.fill('\0');
      }
    }
    if (device) break;
    // While the stop waits for the hot-plug thread, that thread leaves a held meter to the
    // stop, which waits for it after the join.
    if (manager.stop && manager.running) return;
    manager.clock.sleepFor(kBusyLook);
  }
  // Runs without the list lock: the record is off the list and its busy word closed, so no new
  // hold can reach it and lookups need not wait for the engine or the bus.
  if (device->measureEngine && device->measureEngine->loaded) MeasureEngineRelease(*device->measureEngine);
  UsbClose(device->usbHandle);
  // The record itself, with its latest result, goes when the last snapshot of it is let go.
}

}  // namespace orva
