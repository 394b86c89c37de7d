#include "instrument/sim/sim_flicker.h"

#include <algorithm>
#include <cmath>

namespace orva {
namespace {
constexpr double kCountsPerVolt = 65536 / kSimFlickerFullScaleVolts;
constexpr double kLargestCount = 65535;
}  // namespace

std::uint16_t SimFlickerCount(const SimFlickerConfig& config, std::uint32_t channel, double lux,
                              double gaussian) {
  const std::size_t c = std::min<std::size_t>(channel, kSimFlickerChannels - 1);
  const double volts = config.darkVolts[c] + config.gains[c] * lux;
  const double counts = volts * kCountsPerVolt + config.noise * gaussian;
  return static_cast<std::uint16_t>(std::clamp(std::round(counts), 0.0, kLargestCount));
}

}  // namespace orva
