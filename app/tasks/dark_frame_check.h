#pragma once
// Whether a dark frame was taken in the dark. A covered sensor reads its dark offset, a little
// dark current and noise: a small part of the counter's range at every integration time. Light
// grows with the integration time and fills the range at the longer times.
#include <cstdint>
#include <span>

#include "instrument/engine/dark_table.h"

namespace orva {

// More than one pixel in a hundred of the frame, and at least two, read above half of the
// 16-bit counter's range, which no covered sensor does; a hot pixel or two is not enough.
bool FrameSawLight(std::span<const std::uint16_t> counts);

// Some entry's frame saw light; only the first `pixels` pixels of each frame count.
bool DarkTableSawLight(const DarkTable& table, int pixels);

}  // namespace orva
