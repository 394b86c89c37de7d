#pragma once
// The simulated meter's four flicker channels: photodiodes of different gain behind one
// converter of 16 bits over 5 V, each with its own dark level and a little noise.
#include <array>
#include <cstdint>

namespace orva {

inline constexpr int kSimFlickerChannels = 4;
inline constexpr double kSimFlickerFullScaleVolts = 5.0;

struct SimFlickerConfig {
  // Volts per lux; channel 0 is the most sensitive.
  std::array<double, kSimFlickerChannels> gains{0.02, 0.005, 0.00125, 0.0003125};
  // Volts without light.
  std::array<double, kSimFlickerChannels> darkVolts{0.06, 0.05, 0.04, 0.03};
  // Standard deviation of the noise, counts.
  double noise = 3;
};

// The count of a channel seeing lux lux, with a standard normal draw for its noise.
std::uint16_t SimFlickerCount(const SimFlickerConfig& config, std::uint32_t channel, double lux,
                              double gaussian);

}  // namespace orva
