#pragma once
// Where the value marks of the trend chart go. Each label sits just above or below its point and
// inside the plot; where points stand closer than a label is wide only every so many get one, and
// where lines run together their labels take turns or stack away from the point, so no two labels
// cover each other and every marked series keeps some.
#include <QFontMetrics>
#include <QPointF>
#include <QRect>
#include <QString>
#include <vector>

namespace orva {

class TrendSeries;

// A point that may carry a label: where it is drawn and the value to write.
struct TrendMarkPoint {
  QPointF pixel;
  double value = 0;
};

// The points of one marked series, left to right.
struct TrendMarkSeries {
  const TrendSeries* series = nullptr;
  std::vector<TrendMarkPoint> points;
};

struct TrendMark {
  const TrendSeries* series = nullptr;
  QRect box;      // the label with its frame
  QPointF point;  // the point it names
  QString text;
};

// The labels, in the order they were placed. `clearance` keeps a label that far from its point
// (the pointer's half-width).
std::vector<TrendMark> PlaceTrendMarks(const std::vector<TrendMarkSeries>& marked, const QRect& area,
                                       const QFontMetrics& metrics, int clearance);

}  // namespace orva
