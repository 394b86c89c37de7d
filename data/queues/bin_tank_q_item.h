#pragma once
// One result of the binning page's queue.
#include <cstdint>

#include "data/queues/queue_entry.h"
#include "data/queues/t_color.h"

namespace orva {

struct TBinTankQItem : QueueEntry<24> {
  std::uint8_t shown = 0;
  std::uint8_t extendedModel = 0;
  TColor color = 0;
  std::int32_t measured = 0;  // 1 for a live result, 0 for one loaded from a file
};

}  // namespace orva
