#pragma once
// One result of the logging page's queue.
#include <cstdint>

#include "data/queues/queue_entry.h"
#include "data/queues/t_color.h"

namespace orva {

struct TLogTankQItem : QueueEntry<20> {
  std::uint8_t shown = 0;
  std::uint8_t extendedModel = 0;
  TColor color = 0;           // from the logging palette
  std::int32_t measured = 0;  // 1 for a live result
};

}  // namespace orva
