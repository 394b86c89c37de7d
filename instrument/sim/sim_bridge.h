#pragma once
// The simulated USB bridge: a bus of simulated meters that tests and the program plug in and
// pull out at any time, faults on any bridge call, and a log of the calls.
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "instrument/sim/sim_bounded_log.h"
#include "instrument/sim/sim_call_log.h"
#include "instrument/sim/sim_faults.h"
#include "instrument/sim/sim_meter.h"
#include "instrument/usb/usb_bridge.h"
#include "platform/clock.h"

namespace orva {

// The bridge keeps the latest calls made to it, no more.
inline constexpr std::size_t kSimBridgeCallLog = 16384;

class SimBridge final : public UsbBridge {
 public:
  // The clock times the meters' busy periods and the reads that wait for an answer.
  explicit SimBridge(platform::Clock& clock = platform::systemClock());
  ~SimBridge() override;

  // Plugs a meter in at the end of the bus.
  std::shared_ptr<SimMeter> plug(const SimMeterConfig& config);
  // Plugs in again a meter that was pulled out; it powers up afresh but keeps its faults.
  void plug(std::shared_ptr<SimMeter> meter);
  // Pulls the meter out; false when no attached meter has that USB serial.
  bool unplug(std::string_view usbSerial);
  std::vector<std::shared_ptr<SimMeter>> meters() const;
  // Every meter's sensor covered, as the user covers the sensors before a dark calibration, or
  // uncovered again.
  void coverSensors(bool covered);

  void addFault(const SimCallFault& fault);
  void clearFaults();
  // While blocked, device count and serial text calls wait until released.
  void blockEnumeration();
  void releaseEnumeration();
  // Calls waiting at the blocked enumeration.
  int enumerationWaiters() const;

  // The calls made, in the order they finished: the latest kSimBridgeCallLog of them.
  std::vector<SimCall> calls() const;
  // How many calls of the op succeeded, all counted.
  std::size_t succeededCalls(BridgeOp op) const;
  void clearCalls();

  int deviceCount(std::uint32_t& count) override;
  int serialText(std::uint32_t index, std::span<char, kBridgeSerialBufferSize> text) override;
  int open(std::uint32_t index, UsbHandle& handle) override;
  int close(UsbHandle handle) override;
  // False once the meter was pulled out, even when it was plugged in again since.
  bool handleOpen(UsbHandle handle) override;
  int read(UsbHandle handle, std::span<std::uint8_t> buffer, std::uint32_t& bytesRead,
           std::uint32_t timeoutMs) override;
  int write(UsbHandle handle, std::span<const std::uint8_t> buffer, std::uint32_t& bytesWritten,
            std::uint32_t timeoutMs) override;
  int setTimeouts(std::uint32_t readMs, std::uint32_t writeMs) override;
  int getTimeouts(std::uint32_t& readMs, std::uint32_t& writeMs) override;

 private:
  struct OpenHandle {
    std::shared_ptr<SimMeter> meter;
    std::uint64_t session = 0;
  };
  struct ActiveFault {
    SimCallFault fault;
    SimFaultCounter counter;
  };
  enum class Outcome { Normal, Fail, Short, Vanish, TimeOut };

  // Under mutex_: what the faults make of this call.
  Outcome takeFault(BridgeOp op, const std::string& usbSerial);
  // The open handle of a read or write with the fault it meets; no meter for an unknown handle,
  // whose status is then set on the call.
  OpenHandle beginTransfer(UsbHandle handle, SimCall& call, Outcome& outcome);
  void waitWhileEnumerationBlocked();
  // A transfer that times out: the clock's whole time-out, as long in real time as the clock
  // blocks for a wait.
  void waitOut(std::uint32_t timeoutMs);
  void unplugLocked(const std::shared_ptr<SimMeter>& meter);
  void log(SimCall call);

  platform::Clock& clock_;
  mutable std::mutex mutex_;
  std::condition_variable enumerationGate_;
  bool enumerationBlocked_ = false;
  int enumerationWaiters_ = 0;
  std::vector<std::shared_ptr<SimMeter>> bus_;
  std::map<UsbHandle, OpenHandle> handles_;
  UsbHandle nextHandle_ = 1;
  std::vector<ActiveFault> faults_;
  std::uint32_t readTimeoutMs_ = 0;
  std::uint32_t writeTimeoutMs_ = 0;

  mutable std::mutex logMutex_;
  SimBoundedLog<SimCall> calls_{kSimBridgeCallLog};
  std::map<BridgeOp, std::size_t> succeeded_;
  std::uint64_t nextOrdinal_ = 1;
};

}  // namespace orva
