#include "shell/instrument_device_manager.h"

#include "instrument/device/device_manager.h"

namespace orva {

InstrumentDeviceManager::InstrumentDeviceManager(std::shared_ptr<UsbBridge> bridge, platform::Clock& clock,
                                                 Polling polling)
    : bridge_(std::move(bridge)), clock_(clock), polling_(polling) {}

InstrumentDeviceManager::~InstrumentDeviceManager() { Stop(); }

void InstrumentDeviceManager::Start() {
  DevMgrStart(bridge_, polling_ == Polling::Thread ? 1 : 0, kHotPlugPeriodMs, clock_);
  started_ = true;
}

void InstrumentDeviceManager::Stop() {
  if (!started_) return;
  started_ = false;
  DevMgrStop();
}

}  // namespace orva
