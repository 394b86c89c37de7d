#pragma once
// Draws a trend chart into a rectangle: axes with their labels and grid, then each active series
// as a line (thinned to what the width can show) with diamond pointers where they stand apart,
// then the value marks of the series that show them.
#include <QPainter>
#include <QRect>
#include <vector>

#include "logging/trend_marks.h"

namespace orva {

class TrendChart;

// The rectangle the values are drawn in, inside rect.
QRect TrendPlotArea(const QRect& rect);
// The value marks drawn.
std::vector<TrendMark> PaintTrendChart(QPainter& painter, const QRect& rect, const TrendChart& chart);

}  // namespace orva
