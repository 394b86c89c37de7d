#pragma once
// Draws a trend chart into a rectangle: axes with their labels and grid, then each active series
// as a line (thinned to what the width can show) with diamond pointers where they stand apart.
#include <QPainter>
#include <QRect>

namespace orva {

class TrendChart;

// The rectangle the values are drawn in, inside rect.
QRect TrendPlotArea(const QRect& rect);
void PaintTrendChart(QPainter& painter, const QRect& rect, const TrendChart& chart);

}  // namespace orva
