#pragma once
// Reading back what a meter measured into a result: its spectrum answer, the values it
// computed itself and its raw counts, each read no further than the result can hold.
#include <cstddef>
#include <cstdint>

#include "instrument/colour/colour_result.h"
#include "instrument/device/device_context.h"

namespace orva {

// The spectrum answer (logical command 1): integration time, peak value and peak wavelength
// after 4 unused bytes, then one value per nanometre divided by the peak value.
inline constexpr std::size_t kSpectrumAnswerHeader = 16;
inline constexpr std::int32_t kSpectrumAnswerLargest = 1024;
// The device-computed values (logical command 2).
inline constexpr std::size_t kComputedValuesSize = 164;

// Reads the spectrum, the computed values when withComputed is set, and the raw counts; when
// all arrived, result is reset and filled from them under the meter's transaction lock (the
// computed quantities stay 0 when they were not read). Any failed read leaves result as it
// was and returns false. The spectrum keeps at most as many points as the meter sent and the
// result holds; its end wavelength is then where the kept points end.
bool DevReadBack(DeviceContext& device, ColourResult& result, bool withComputed);

}  // namespace orva
