#pragma once
#include <cstdint>
#include <memory>
#include <utility>

namespace orva {

struct DeviceContext;

// The meter the main window hands a page, with the flags that come with it.
struct HandedMeter {
  std::shared_ptr<DeviceContext> device;  // none while no meter is connected
  std::uint8_t illuminance = 1;           // 1: the meter reports illuminance, 0: luminance
  std::int32_t specialModel = 0;

  void set(std::shared_ptr<DeviceContext> meter, std::uint8_t illuminanceFlag, std::int32_t special) {
    device = std::move(meter);
    illuminance = illuminanceFlag;
    specialModel = special;
  }
  // No meter; the illuminance flag stays as it is and the special-model flag goes to 0.
  void clear() { set(nullptr, illuminance, 0); }
};

}  // namespace orva
