#pragma once
// One line of the trend chart: its points in the order they were added, how it is drawn, and
// what a chart of a given width shows of it (kept as points arrive). A point whose value is not
// finite (a quantity not measured) is a gap in the line and counts for no limit.
#include <QColor>
#include <QPointF>
#include <QString>
#include <limits>
#include <vector>

#include "logging/trend_blocks.h"
#include "logging/trend_columns.h"

namespace orva {

class TrendSeries {
 public:
  QString title;
  QString key;  // where the values come from (see trend_keys.h)
  QColor color;
  bool active = true;
  int lineWidth = 1;
  int pointerSize = 3;  // diamonds of this half-width at every point
  bool pointerVisible = true;
  bool marksVisible = false;  // each point's value written beside it
  QString valueFormat = QStringLiteral("#,##0.###");

  void AddXY(double x, double y);
  const std::vector<QPointF>& Points() const { return points_; }
  bool Empty() const { return points_.empty(); }
  // Whether any point has a value; the lowest and highest value (infinite when none has).
  bool HasValues() const { return minY_ <= maxY_; }
  double MinY() const { return minY_; }
  double MaxY() const { return maxY_; }
  // The points a chart with this x range and width draws, a point with no value (NaN) where the
  // line breaks; the columns are rebuilt only when the range or width changed.
  void Visible(double xFirst, double xLast, int columns, std::vector<QPointF>& out) const;
  // The same as column spans, for a series with more points than columns.
  const TrendColumns& Columns(double xFirst, double xLast, int columns) const;
  // How many points lie in the x range of the last Visible.
  std::int64_t VisibleCount() const { return columns_.InRange(); }

 private:
  std::vector<QPointF> points_;
  bool ordered_ = true;  // x has never gone back and never been NaN
  double minY_ = std::numeric_limits<double>::infinity();
  double maxY_ = -std::numeric_limits<double>::infinity();
  TrendBlocks blocks_;
  mutable TrendColumns columns_;
};

}  // namespace orva
