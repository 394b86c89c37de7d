/*
 * Plays the USB bridge over a bus of simulated meters. A call finds its meter by bus index or
 * handle, lets the added faults settle its outcome, acts on the meter and is then logged. mutex_
 * guards the bus, handles, faults, enumeration gate and time-outs, while logMutex_ guards the log
 * and its counts; the two are never held together. Reads and writes reach the meter after mutex_
 * is released, so a slow transfer does not hold up plugging or other calls. A handle pairs a
 * shared meter with one session and so keeps a pulled-out meter alive until it is closed.
 */
#include "instrument/sim/sim_bridge.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace orva {

// The clock is held by reference and must outlive the bridge.
SimBridge::SimBridge(platform::Clock& clock) : clock_(clock) {}

SimBridge::~SimBridge() { releaseEnumeration(); }

std::shared_ptr<SimMeter> SimBridge::plug(const SimMeterConfig& config) {
  auto meter = std::make_shared<SimMeter>(config, clock_);
  plug(meter);
  return meter;
}

void SimBridge::plug(std::shared_ptr<SimMeter> meter) {
  if (!meter) return;
  std::lock_guard lock(mutex_);
  // A meter already on the bus is left as it is; attaching it again would disturb a running meter
  // and list it twice.
  if (std::find(bus_.begin(), bus_.end(), meter) != bus_.end()) return;
  meter->attach();
  bus_.push_back(std::move(meter));
}

bool SimBridge::unplug(std::string_view usbSerial) {
  std::lock_guard lock(mutex_);
  const auto found =
      std::find_if(bus_.begin(), bus_.end(), [&](const auto& m) { return m->usbSerial() == usbSerial; });
  if (found == bus_.end()) return false;
  unplugLocked(*found);
  return true;
}

// The caller holds mutex_. Handles to the meter stay in the table, and their owners still have to
// close them.
void SimBridge::unplugLocked(const std::shared_ptr<SimMeter>& meter) {
  // The argument may be an element of bus_ itself, as in unplug, and the erase would change what
  // it refers to. The copy also keeps the meter alive for the detach.
  const std::shared_ptr<SimMeter> leaving = meter;
  bus_.erase(std::remove(bus_.begin(), bus_.end(), leaving), bus_.end());
  leaving->detach();
}

// Returns a copy of the list, so the caller can go through it without the lock while meters come
// and go.
std::vector<std::shared_ptr<SimMeter>> SimBridge::meters() const {
  std::lock_guard lock(mutex_);
  return bus_;
}

void SimBridge::coverSensors(bool covered) {
  // Works on a snapshot of the bus: a meter plugged in during the loop keeps its own state.
  for (const std::shared_ptr<SimMeter>& meter : meters())
    meter->withOptics([covered](SimOptics& optics) { optics.setCovered(covered); });
}

void SimBridge::addFault(const SimCallFault& fault) {
  std::lock_guard lock(mutex_);
  // Each fault carries its own counter, so two faults on the same op run through their skips and
  // repeats separately.
  faults_.push_back({fault, SimFaultCounter(fault.skip, fault.times)});
}

void SimBridge::clearFaults() {
  std::lock_guard lock(mutex_);
  faults_.clear();
}

void SimBridge::blockEnumeration() {
  std::lock_guard lock(mutex_);
  enumerationBlocked_ = true;
}

void SimBridge::releaseEnumeration() {
  {
    std::lock_guard lock(mutex_);
    enumerationBlocked_ = false;
  }
  // Notified after the lock is released, so that woken calls do not run straight into a held
  // mutex.
  enumerationGate_.notify_all();
}

// A call that finds the gate open raises and lowers the count under one lock, so it never shows
// here. A caller can watch this number to learn that another thread has reached the gate.
int SimBridge::enumerationWaiters() const {
  std::lock_guard lock(mutex_);
  return enumerationWaiters_;
}

std::vector<SimCall> SimBridge::calls() const {
  std::lock_guard lock(logMutex_);
  return calls_.entries();
}

// The ordinals are not reset, so calls logged after a clear still number on from those before it.
void SimBridge::clearCalls() {
  std::lock_guard lock(logMutex_);
  calls_.clear();
  succeeded_.clear();
}

std::size_t SimBridge::succeededCalls(BridgeOp op) const {
  std::lock_guard lock(logMutex_);
  const auto found = succeeded_.find(op);
  return found == succeeded_.end() ? 0 : found->second;
}

void SimBridge::log(SimCall call) {
  std::lock_guard lock(logMutex_);
  // Numbered under the same lock as the push, so the ordinals in the log rise without a swap
  // between threads.
  call.ordinal = nextOrdinal_++;
  // Counted apart from the bounded log, so the totals stay right after old entries have dropped
  // out.
  if (call.status == kBridgeOk) ++succeeded_[call.op];
  calls_.push(std::move(call));
}

// Called without mutex_ held, since the sleep can last as long as the clock asks.
void SimBridge::waitOut(std::uint32_t timeoutMs) {
  std::this_thread::sleep_for(clock_.beginWait(std::chrono::milliseconds(timeoutMs)));
}

// Goes through the faults in the order they were added, and the first one due decides the outcome.
SimBridge::Outcome SimBridge::takeFault(BridgeOp op, const std::string& usbSerial) {
  Outcome outcome = Outcome::Normal;
  for (ActiveFault& active : faults_) {
    const SimCallFault& f = active.fault;
    // A fault without a serial meets any meter. Device count passes an empty serial, so a fault
    // that names a meter does not touch it.
    if (f.op != op || (!f.usbSerial.empty() && f.usbSerial != usbSerial)) continue;
    // hit() stands first so that every matching fault's counter sees the call, even when an
    // earlier fault has already settled the outcome.
    if (!active.counter.hit() || outcome != Outcome::Normal) continue;
    switch (f.kind) {
      case SimCallFaultKind::Fail:
        outcome = Outcome::Fail;
        break;
      case SimCallFaultKind::Short:
        outcome = Outcome::Short;
        break;
      case SimCallFaultKind::Vanish:
        outcome = Outcome::Vanish;
        break;
      case SimCallFaultKind::TimeOut:
        outcome = Outcome::TimeOut;
        break;
    }
  }
  return outcome;
}

int SimBridge::deviceCount(std::uint32_t& count) {
  SimCall call{.op = BridgeOp::DeviceCount};
  {
    std::unique_lock lock(mutex_);
    ++enumerationWaiters_;
    // The wait gives up mutex_, so meters can be plugged in and pulled out meanwhile; the count is
    // taken from the bus as it is after the release.
    enumerationGate_.wait(lock, [this] { return !enumerationBlocked_; });
    --enumerationWaiters_;
    // Any kind of fault reads as no device here, and the caller's count is left unchanged.
    if (takeFault(BridgeOp::DeviceCount, {}) != Outcome::Normal) {
      call.status = kBridgeDeviceNotFound;
    } else {
      count = static_cast<std::uint32_t>(bus_.size());
      call.transferred = count;
    }
  }
  log(call);
  return call.status;
}

int SimBridge::serialText(std::uint32_t index, std::span<char, kBridgeSerialBufferSize> text) {
  SimCall call{.op = BridgeOp::SerialText, .requested = index};
  {
    std::unique_lock lock(mutex_);
    ++enumerationWaiters_;
    enumerationGate_.wait(lock, [this] { return !enumerationBlocked_; });
    --enumerationWaiters_;
    // Checked after the gate, because the bus may have shrunk while the call waited. Indices also
    // move down when an earlier meter leaves.
    if (index >= bus_.size()) {
      call.status = kBridgeDeviceNotFound;
    } else {
      const std::string& serial = bus_[index]->usbSerial();
      call.usbSerial = serial;
      // Even a Vanish only fails this call; the meter stays on the bus.
      if (takeFault(BridgeOp::SerialText, serial) != Outcome::Normal) {
        call.status = kBridgeDeviceNotFound;
      } else {
        // One place is kept for the terminating zero, so a serial that is too long is cut.
        const std::size_t length = std::min(serial.size(), text.size() - 1);
        std::memcpy(text.data(), serial.data(), length);
        text[length] = '\0';
      }
    }
  }
  log(call);
  return call.status;
}

int SimBridge::open(std::uint32_t index, UsbHandle& handle) {
  SimCall call{.op = BridgeOp::Open, .requested = index};
  {
    std::lock_guard lock(mutex_);
    if (index >= bus_.size()) {
      call.status = kBridgeDeviceNotFound;
    } else {
      // A copy rather than a reference, because a Vanish erases this bus entry while the meter is
      // still in use.
      const std::shared_ptr<SimMeter> meter = bus_[index];
      call.usbSerial = meter->usbSerial();
      const Outcome outcome = takeFault(BridgeOp::Open, call.usbSerial);
      if (outcome == Outcome::Vanish) unplugLocked(meter);
      // A session is opened only when no fault applies, so a failed open leaves none behind. A
      // session of 0 means the meter gave none and is reported as busy.
      const std::uint64_t session = outcome == Outcome::Normal ? meter->openSession() : 0;
      if (outcome != Outcome::Normal) {
        call.status = kBridgeDeviceNotFound;
      } else if (session == 0) {
        call.status = kBridgeDeviceBusy;
      } else {
        // Numbers count up from 1 instead of being reused at once, so a closed handle does not
        // come to mean a newer one.
        handle = nextHandle_++;
        handles_[handle] = OpenHandle{meter, session};
      }
    }
  }
  log(call);
  return call.status;
}

int SimBridge::close(UsbHandle handle) {
  SimCall call{.op = BridgeOp::Close, .requested = handle};
  OpenHandle closing;
  {
    std::lock_guard lock(mutex_);
    const auto found = handles_.find(handle);
    if (found == handles_.end()) {
      call.status = kBridgeInvalidHandle;
    } else {
      call.usbSerial = found->second.meter->usbSerial();
      // A fault leaves the handle in the table with its session open, so a later close can still
      // succeed.
      if (takeFault(BridgeOp::Close, call.usbSerial) != Outcome::Normal) {
        call.status = kBridgeInvalidHandle;
      } else {
        closing = found->second;
        handles_.erase(found);
      }
    }
  }
  // Done outside mutex_; the copied entry keeps the meter alive although its handle is already
  // erased.
  if (closing.meter) closing.meter->closeSession(closing.session);
  log(call);
  return call.status;
}

// Asks the meter about this handle's own session. The query is neither logged nor open to faults.
bool SimBridge::handleOpen(UsbHandle handle) {
  OpenHandle open;
  {
    std::lock_guard lock(mutex_);
    const auto found = handles_.find(handle);
    if (found == handles_.end()) return false;
    open = found->second;
  }
  return open.meter->sessionOpen(open.session);
}

// Returns a copy of the entry, so the meter outlives a close or unplug on another thread during
// the transfer.
SimBridge::OpenHandle SimBridge::beginTransfer(UsbHandle handle, SimCall& call, Outcome& outcome) {
  std::lock_guard lock(mutex_);
  const auto found = handles_.find(handle);
  if (found == handles_.end()) {
    call.status = kBridgeInvalidHandle;
    return {};
  }
  call.usbSerial = found->second.meter->usbSerial();
  outcome = takeFault(call.op, call.usbSerial);
  OpenHandle target = found->second;
  // The target is still returned, so the transfer goes on to the detached meter and takes its
  // status from there.
  if (outcome == Outcome::Vanish) unplugLocked(target.meter);
  return target;
}

int SimBridge::read(UsbHandle handle, std::span<std::uint8_t> buffer, std::uint32_t& bytesRead,
                    std::uint32_t timeoutMs) {
  // Cleared first, so that an unknown handle or a fault reports 0 bytes.
  bytesRead = 0;
  SimCall call{
      .op = BridgeOp::Read, .requested = static_cast<std::uint32_t>(buffer.size()), .timeoutMs = timeoutMs};
  Outcome outcome = Outcome::Normal;
  const OpenHandle target = beginTransfer(handle, call, outcome);
  // Without a meter the status was already set in beginTransfer, and the call is still logged
  // below.
  if (target.meter) {
    if (outcome == Outcome::Fail) {
      call.status = kBridgeReadError;
    } else if (outcome == Outcome::TimeOut) {
      waitOut(timeoutMs);
      call.status = kBridgeTimedOut;
    } else {
      // A Short fault is passed on for the meter to carry out; Normal and Vanish take this path as
      // well.
      call.status =
          target.meter->hostRead(target.session, buffer, timeoutMs, outcome == Outcome::Short, bytesRead);
    }
  }
  call.transferred = bytesRead;
  log(call);
  return call.status;
}

// Follows the same path as read, but the meter's write takes no time-out: the value serves only
// the log and a TimeOut fault.
int SimBridge::write(UsbHandle handle, std::span<const std::uint8_t> buffer, std::uint32_t& bytesWritten,
                     std::uint32_t timeoutMs) {
  bytesWritten = 0;
  SimCall call{
      .op = BridgeOp::Write, .requested = static_cast<std::uint32_t>(buffer.size()), .timeoutMs = timeoutMs};
  Outcome outcome = Outcome::Normal;
  const OpenHandle target = beginTransfer(handle, call, outcome);
  if (target.meter) {
    if (outcome == Outcome::Fail) {
      call.status = kBridgeWriteError;
    } else if (outcome == Outcome::TimeOut) {
      waitOut(timeoutMs);
      call.status = kBridgeTimedOut;
    } else {
      call.status = target.meter->hostWrite(target.session, buffer, outcome == Outcome::Short, bytesWritten);
    }
  }
  call.transferred = bytesWritten;
  log(call);
  return call.status;
}

// The values are only kept for getTimeouts, since each read and write brings its own time-out.
// Faults are not consulted in either call.
int SimBridge::setTimeouts(std::uint32_t readMs, std::uint32_t writeMs) {
  {
    std::lock_guard lock(mutex_);
    readTimeoutMs_ = readMs;
    writeTimeoutMs_ = writeMs;
  }
  log(SimCall{.op = BridgeOp::SetTimeouts});
  return kBridgeOk;
}

// Gives 0 for both until setTimeouts has been called.
int SimBridge::getTimeouts(std::uint32_t& readMs, std::uint32_t& writeMs) {
  {
    std::lock_guard lock(mutex_);
    readMs = readTimeoutMs_;
    writeMs = writeTimeoutMs_;
  }
  log(SimCall{.op = BridgeOp::GetTimeouts});
  return kBridgeOk;
}

}  // namespace orva
