#include "logging/trend_blocks.h"

#include <cmath>

namespace orva {

[[gnu::always_inline]] inline void TrendBlocks::Merge(Extremes& into, const Extremes& part) {
  // Strictly beyond: of equal values the first stays, and an empty part (infinite limits) never
  // wins. Selections rather than branches: the values come in no order a guess could follow.
  const bool lower = part.lowestY < into.lowestY;
  into.lowest = lower ? part.lowest : into.lowest;
  into.lowestY = lower ? part.lowestY : into.lowestY;
  const bool higher = part.highestY > into.highestY;
  into.highest = higher ? part.highest : into.highest;
  into.highestY = higher ? part.highestY : into.highestY;
}

void TrendBlocks::Add(const std::vector<QPointF>& points, std::size_t index) {
  const double y = points[index].y();
  const bool measured = std::isfinite(y);
  const auto at = static_cast<std::int32_t>(index);
  const Extremes point{at, at, y, y};
  std::size_t size = kFanOut;
  for (std::vector<Extremes>& level : levels_) {
    const std::size_t block = index / size;
    if (block >= level.size()) level.resize(block + 1);
    if (measured) Merge(level[block], point);
    size *= kFanOut;
  }
}

TrendBlocks::Extremes TrendBlocks::Find(const std::vector<QPointF>& points, std::size_t from, std::size_t to) const {
  Extremes found;
  // Level -1 is the points themselves; level L holds blocks of kFanOut^(L + 1) points.
  const auto take = [&](int level, std::size_t at, std::size_t unit) {
    if (level >= 0) {
      Merge(found, levels_[static_cast<std::size_t>(level)][at / unit]);
      return;
    }
    const double y = points[at].y();
    const auto index = static_cast<std::int32_t>(at);
    if (std::isfinite(y)) Merge(found, {index, index, y, y});
  };
  std::size_t at = from;
  int level = -1;
  std::size_t unit = 1;
  // Up: units of a level until the position starts a unit of the next, while one of those fits.
  while (level + 1 < kLevels) {
    const std::size_t next = unit * kFanOut;
    for (; at % next != 0 && at + unit <= to; at += unit) take(level, at, unit);
    if (at % next != 0 || at + next > to) break;
    ++level;
    unit = next;
  }
  // Down: whole units of each level while they fit.
  for (; level >= -1; --level, unit /= kFanOut)
    for (; at + unit <= to; at += unit) take(level, at, unit);
  return found;
}

}  // namespace orva
