#pragma once
// The meter's two identity answers: the 80-byte descriptor and the 44-byte information block.
#include <cstdint>
#include <vector>

#include "instrument/sim/sim_meter_config.h"

namespace orva {

inline constexpr std::size_t kSimDescriptorBytes = 80;
inline constexpr std::size_t kSimInformationBytes = 44;

std::vector<std::uint8_t> SimDescriptor(const SimMeterConfig& config);
std::vector<std::uint8_t> SimInformationBlock(const SimMeterConfig& config);

}  // namespace orva
