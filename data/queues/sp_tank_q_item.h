#pragma once
// One result of a spectrum queue (measurement view, checker, transmittance and TM-30 pages).
#include <cstdint>

#include "data/queues/queue_entry.h"
#include "data/queues/t_color.h"

namespace orva {

struct TSPTankQItem : QueueEntry<20> {
  std::int32_t flags = 0;  // bit 0: the entry's series is shown
  std::uint8_t extendedModel = 0;
  TColor color = 0;
  std::int32_t measured = 0;  // 1 for a live result, 0 for one loaded from a file
};

}  // namespace orva
