#pragma once
// What a chart of a given width can show of a long series, kept up to date point by point: for
// each pixel column of the x range the positions of its first, lowest, highest and last point, and
// the nearest point outside each end so the line runs on to the border. A redraw then walks the
// columns instead of the whole series. When the range or the width changes, a series whose x
// never goes back is rebuilt from the points inside the range alone, column by column, each
// column's extremes read from the series' block summaries.
//
// A point whose value is not finite (not measured) is a gap: it takes no part in the extremes, and
// the line does not run across it from the measured point before to the one after.
#include <QPointF>
#include <cstdint>
#include <vector>

#include "logging/trend_blocks.h"

namespace orva {

class TrendColumns {
 public:
  // Starts over for the x range and width, taking in every point so far. A width below 1 counts
  // as 1. `blocks` summarise `points`. `ordered`: the points' x never goes back and is never NaN.
  void Reset(double xFirst, double xLast, int columns, const std::vector<QPointF>& points, const TrendBlocks& blocks,
             bool ordered);
  bool Matches(double xFirst, double xLast, int columns) const;
  // Takes in points[index]; points are added in order of their position in the series.
  void Add(const std::vector<QPointF>& points, std::size_t index);
  // The kept points in series order: per column its first, lowest, highest and last measured, each
  // once, and a point with no value (x and y NaN) where a gap breaks the line.
  void Collect(const std::vector<QPointF>& points, std::vector<QPointF>& out) const;
  // Per column holding measured points, its values: where a line through every point enters
  // (first) and leaves it (last), and the lowest and highest it reaches there; `joined` when the
  // line runs into it from the measured point before (the last column's, or the point left of
  // the range) with no gap between.
  struct Span {
    int column = 0;
    double first = 0;
    double lowest = 0;
    double highest = 0;
    double last = 0;
    bool joined = false;
  };
  void CollectSpans(const std::vector<QPointF>& points, std::vector<Span>& out) const;
  // Whether the line runs on from the last span to the point right of the range.
  bool JoinsAfter(const std::vector<QPointF>& points) const;
  // The nearest point left and right of the range, when there is one.
  const QPointF* Before(const std::vector<QPointF>& points) const;
  const QPointF* After(const std::vector<QPointF>& points) const;
  // How many points lie in the range.
  std::int64_t InRange() const { return inRange_; }

 private:
  // The values travel with the positions, so a redraw never reaches back into the series.
  struct Column {
    std::int32_t first = -1;  // -1: no measured point
    std::int32_t lowest = -1;
    std::int32_t highest = -1;
    std::int32_t last = -1;
    double firstY = 0;
    double lowestY = 0;
    double highestY = 0;
    double lastY = 0;
    bool gapBefore = false;  // a gap before the first measured point, or gaps alone
    bool gapAfter = false;   // a gap after the last measured point
  };

  // The column of an x inside the range.
  int ColumnOf(double x) const;
  // One past the last point from `from` on (at most `end`) that lies in the column of points[from];
  // `guess` is how many points the run likely holds (the last run's count).
  std::size_t RunEnd(const std::vector<QPointF>& points, std::size_t from, std::size_t end, int column,
                     std::size_t guess) const;
  // Column `column` from points[from] to points[to - 1], all of them inside it.
  void Fill(int column, const std::vector<QPointF>& points, const TrendBlocks& blocks, std::size_t from,
            std::size_t to);

  double xFirst_ = 0;
  double xLast_ = 0;
  int count_ = 0;
  double columnsPerX_ = 0;
  std::vector<Column> columns_;
  std::int64_t before_ = -1;  // the last point left of the range
  std::int64_t after_ = -1;   // the first point right of it
  std::int64_t inRange_ = 0;
};

}  // namespace orva
