#pragma once

namespace orva {

// The instrument library's device manager as the main window drives it: started with hot-plug
// polling when the window is made, stopped at close after the periodic engines and before the
// last bin set is saved.
class DeviceManagerControl {
 public:
  virtual ~DeviceManagerControl() = default;
  virtual void Start() = 0;
  virtual void Stop() = 0;
};

}  // namespace orva
