#include "logging/trend_marks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "data/items/number_format.h"
#include "logging/trend_series.h"

namespace orva {
namespace {

constexpr int kPadding = 2;  // between the text and its frame
constexpr int kGap = 6;      // between two labels of one series along the line
constexpr int kLevels = 4;   // positions on each side of a point, stacked away from it
constexpr int kSpace = 2;    // between any two labels

struct Candidate {
  std::size_t series;
  std::size_t index;
};

// Labels keep a little space between them, so that each frame reads as one.
bool Overlaps(const QRect& box, const std::vector<TrendMark>& placed) {
  const QRect spaced = box.adjusted(-kSpace, -kSpace, kSpace, kSpace);
  return std::any_of(placed.begin(), placed.end(),
                     [&](const TrendMark& m) { return m.box.intersects(spaced); });
}

// The box of a label `level` places away from its point, above (side -1) or below (side 1),
// centred on the point as far as the area lets it.
QRect LabelBox(const QPointF& point, int width, int height, int clearance, int side, int level,
               const QRect& area) {
  const int left = std::clamp(static_cast<int>(std::lround(point.x() - width / 2.0)), area.left(),
                              std::max(area.left(), area.right() - width + 1));
  const int y = static_cast<int>(std::lround(point.y()));
  const int offset = clearance + 2 + level * (height + kSpace + 1);
  const int top = side < 0 ? y - offset - height + 1 : y + offset;
  return {left, top, width, height};
}

}  // namespace

std::vector<TrendMark> PlaceTrendMarks(const std::vector<TrendMarkSeries>& marked, const QRect& area,
                                       const QFontMetrics& metrics, int clearance) {
  std::vector<Candidate> order;
  for (std::size_t s = 0; s < marked.size(); ++s) {
    for (std::size_t i = 0; i < marked[s].points.size(); ++i) order.push_back({s, i});
  }
  // Left to right.
  std::stable_sort(order.begin(), order.end(), [&](const Candidate& a, const Candidate& b) {
    return marked[a.series].points[a.index].pixel.x() < marked[b.series].points[b.index].pixel.x();
  });
  std::vector<std::string> patterns;
  for (const TrendMarkSeries& s : marked) patterns.push_back(s.series->valueFormat.toStdString());

  std::vector<TrendMark> placed;
  std::vector<double> freeFrom(marked.size(), -std::numeric_limits<double>::infinity());
  const int height = metrics.height() + 2 * kPadding;
  const auto place = [&](const Candidate& c) {
    const std::vector<TrendMarkPoint>& points = marked[c.series].points;
    const TrendMarkPoint& p = points[c.index];
    if (p.pixel.x() < freeFrom[c.series]) return;
    const QString text =
        QString::fromStdString(FormatFloatPattern(static_cast<float>(p.value), patterns[c.series], {}));
    const int width = metrics.horizontalAdvance(text) + 2 * kPadding;
    if (width > area.width()) return;
    // Where the series' next point is close, that one may take the label beside the point
    // rather than this one stacking it away from its line.
    const bool nextClose =
        c.index + 1 < points.size() && points[c.index + 1].pixel.x() < p.pixel.x() + width + kGap;
    const int levels = nextClose ? 1 : kLevels;
    std::optional<QRect> box;
    for (int level = 0; level < levels && !box; ++level) {
      for (const int side : {-1, 1}) {
        const QRect candidate = LabelBox(p.pixel, width, height, clearance, side, level, area);
        if (area.contains(candidate) && !Overlaps(candidate, placed)) {
          box = candidate;
          break;
        }
      }
    }
    if (!box) return;
    placed.push_back({marked[c.series].series, *box, p.pixel, text});
    freeFrom[c.series] = p.pixel.x() + width + kGap;
  };
  const auto xOf = [&](const Candidate& c) { return marked[c.series].points[c.index].pixel.x(); };
  for (auto group = order.begin(); group != order.end();) {
    // Points at one x take turns: the series labelled longest ago goes first.
    const auto groupEnd =
        std::find_if(group, order.end(), [&](const Candidate& c) { return xOf(c) != xOf(*group); });
    std::stable_sort(group, groupEnd, [&](const Candidate& a, const Candidate& b) {
      return freeFrom[a.series] < freeFrom[b.series];
    });
    for (; group != groupEnd; ++group) place(*group);
  }
  return placed;
}

}  // namespace orva
