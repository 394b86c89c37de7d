/*
 * Thins a point list sorted by x in one forward pass: two binary searches cut out the visible
 * range, then each run of points sharing a pixel column shrinks to at most four of them.
 */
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
  // With 100 columns, up to 400 points pass through unthinned; the first two tests also keep the
  // column width below positive.
  if (columns < 1 || xLast <= xFirst || count <= 4 * static_cast<long>(columns)) {
    kept.assign(begin, end);
    return kept;
  }
  const double columnWidth = (xLast - xFirst) / columns;
  kept.reserve(static_cast<std::size_t>(columns) * 4 + 2);
  auto run = begin;
  while (run != end) {
    // The column of run ends at the first point at or past its right border.
    const double column = std::floor((run->x() - xFirst) / columnWidth);
    // From 0 to 100 over 50 columns, x = 5 falls in column 2, whose right border is 6.
    const double border = xFirst + (column + 1) * columnWidth;
    const auto next = std::partition_point(run, end, [border](const QPointF& p) { return p.x() < border; });
    // Rounding can put the border at or before the run's own x, which leaves the run empty; taking
    // one point anyway keeps the loop moving.
    const auto stop = next == run ? run + 1 : next;
    const auto [lowest, highest] =
        std::minmax_element(run, stop, [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    // The four in their own order, each once.
    std::vector<decltype(run)> ordered{run, lowest, highest, stop - 1};
    std::sort(ordered.begin(), ordered.end());
    ordered.erase(std::unique(ordered.begin(), ordered.end()), ordered.end());
    for (const auto& p : ordered) kept.push_back(*p);
    run = stop;
  }
  return kept;
}

}  // namespace orva
