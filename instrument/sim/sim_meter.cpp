#include "instrument/sim/sim_meter.h"

#include <algorithm>

#include "instrument/usb/usb_bridge.h"

namespace orva {

SimMeter::SimMeter(SimMeterConfig config, platform::Clock& clock)
    : config_(std::move(config)), clock_(clock), firmware_(config_, clock) {}

void SimMeter::setBusyPolls(std::uint32_t polls) {
  std::lock_guard lock(mutex_);
  firmware_.setBusyPolls(polls);
}

void SimMeter::setBusyTime(platform::Duration time) {
  std::lock_guard lock(mutex_);
  firmware_.setBusyTime(time);
}

void SimMeter::setBusyForever(bool busy) {
  std::lock_guard lock(mutex_);
  firmware_.setBusyForever(busy);
}

void SimMeter::setSignal(std::shared_ptr<const SimSignal> signal) {
  std::lock_guard lock(mutex_);
  firmware_.setSignal(std::move(signal));
}

void SimMeter::withOptics(const std::function<void(SimOptics&)>& use) {
  std::lock_guard lock(mutex_);
  use(firmware_.optics());
}

std::optional<SimFileBytes> SimMeter::storedFile(std::uint16_t storage, std::string_view name) const {
  std::lock_guard lock(mutex_);
  return firmware_.files().stored(storage, name);
}

void SimMeter::addStatusFault(const SimStatusFault& fault) {
  std::lock_guard lock(mutex_);
  statusFaults_.add(fault);
}

void SimMeter::clearStatusFaults() {
  std::lock_guard lock(mutex_);
  statusFaults_.clear();
}

std::vector<SimCommandRecord> SimMeter::commands() const {
  std::lock_guard lock(mutex_);
  return commands_.latest();
}

std::size_t SimMeter::commandCount(std::uint16_t opcode) const {
  std::lock_guard lock(mutex_);
  return commands_.count(opcode);
}

void SimMeter::clearCommands() {
  std::lock_guard lock(mutex_);
  commands_.clear();
}

bool SimMeter::attached() const {
  std::lock_guard lock(mutex_);
  return attached_;
}

void SimMeter::attach() {
  std::lock_guard lock(mutex_);
  attached_ = true;
  firmware_.powerUp();
}

void SimMeter::detach() {
  {
    std::lock_guard lock(mutex_);
    attached_ = false;
    peer_.reset();
  }
  changed_.notify_all();
}

std::uint64_t SimMeter::openSession() {
  std::lock_guard lock(mutex_);
  if (!attached_ || peer_) return 0;
  peer_ = std::make_unique<SimProtocolPeer>(firmware_, statusFaults_, commands_);
  return ++session_;
}

void SimMeter::closeSession(std::uint64_t session) {
  {
    std::lock_guard lock(mutex_);
    if (session == session_) peer_.reset();
  }
  changed_.notify_all();
}

bool SimMeter::sessionOpen(std::uint64_t session) const {
  std::lock_guard lock(mutex_);
  return usable(session);
}

int SimMeter::hostWrite(std::uint64_t session, std::span<const std::uint8_t> data, bool shortTransfer,
                        std::uint32_t& written) {
  written = 0;
  std::lock_guard lock(mutex_);
  if (!usable(session)) return attached_ ? kBridgeInvalidHandle : kBridgeDeviceNotFound;
  const auto delivered = shortTransfer ? data.first(data.size() / 2) : data;
  peer_->receive(delivered);
  written = static_cast<std::uint32_t>(delivered.size());
  return kBridgeOk;
}

int SimMeter::hostRead(std::uint64_t session, std::span<std::uint8_t> buffer, std::uint32_t timeoutMs,
                       bool shortTransfer, std::uint32_t& read) {
  read = 0;
  std::unique_lock lock(mutex_);
  if (!usable(session)) return attached_ ? kBridgeInvalidHandle : kBridgeDeviceNotFound;
  if (buffer.empty()) return kBridgeOk;
  if (peer_->available(buffer.size()) == 0) {
    // Nothing to send yet: the host waits out its time-out, or until the meter goes away.
    const auto real = clock_.beginWait(std::chrono::milliseconds(timeoutMs));
    changed_.wait_for(lock, real, [&] { return !usable(session) || peer_->available(1) > 0; });
    if (!usable(session)) return attached_ ? kBridgeInvalidHandle : kBridgeDeviceNotFound;
    if (peer_->available(1) == 0) return kBridgeTimedOut;
  }
  std::size_t count = peer_->available(buffer.size());
  if (shortTransfer) count /= 2;
  read = static_cast<std::uint32_t>(peer_->send(buffer.first(count)));
  return kBridgeOk;
}

}  // namespace orva
