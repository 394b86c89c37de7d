#include "logging/trend_decimation.h"

#include <algorithm>
#include <cmath>

namespace orva {

std::vector<QPointF> DecimateForWidth(const std::vector<QPointF>& points, double xFirst, double xLast, int columns) {
  const auto byX = [](const QPointF& p, double x) { return p.x() < x; };
  auto begin = std::lower_bound(points.begin(), points.end(), xFirst, byX);
  auto end = std::upper_bound(points.begin(), points.end(), xLast, [](double x, const QPointF& p) { return x < p.x(); });
  if (begin != points.begin()) --begin;
  if (end != points.end()) ++end;

  std::vector<QPointF> kept;
  const auto count = end - begin;
  if (columns < 1 || xLast <= xFirst || count <= 4 * static_cast<long>(columns)) {
    kept.assign(begin, end);
    return kept;
  }
  const double perColumn = columns / (xLast - xFirst);
  kept.reserve(static_cast<std::size_t>(columns) * 4 + 2);
  auto run = begin;
  while (run != end) {
    const double column = std::floor((run->x() - xFirst) * perColumn);
    auto next = run;
    auto lowest = run;
    auto highest = run;
    while (next != end && std::floor((next->x() - xFirst) * perColumn) == column) {
      if (next->y() < lowest->y()) lowest = next;
      if (next->y() > highest->y()) highest = next;
      ++next;
    }
    const auto last = next - 1;
    // The four in their own order, each once.
    std::vector<decltype(run)> ordered{run, lowest, highest, last};
    std::sort(ordered.begin(), ordered.end());
    ordered.erase(std::unique(ordered.begin(), ordered.end()), ordered.end());
    for (const auto& p : ordered) kept.push_back(*p);
    run = next;
  }
  return kept;
}

}  // namespace orva
