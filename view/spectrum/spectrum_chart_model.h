#pragma once
// The spectrum chart without a widget: its two axes, the series it owns and the order in which
// those on it are drawn, and where values fall on a target of the chart's pixel size. The same
// model is painted on screen and into report pages; a hit test and the value under the cursor
// answer from the same geometry the painter draws with.
#include <QPoint>
#include <QMargins>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "data/queues/t_color.h"

namespace orva {

struct ChartAxis {
  double minimum = 0.0;
  double maximum = 1.0;
  double increment = 0.0;  // the desired label step; 0 lets the chart choose
  bool labels = true;
  QString title;
};

struct ChartSeries {
  enum class Kind { Line, Area };

  Kind kind = Kind::Line;
  QString title;
  TColor colour = 0;
  int penWidth = 1;
  bool penVisible = true;
  bool active = true;
  int transparency = 0;  // percent
  std::vector<QPointF> points;
  // Area series: the colour of each point, drawn from it to the next point; empty: the series
  // colour throughout.
  std::vector<TColor> pointColours;

  void Clear() {
    points.clear();
    pointColours.clear();
  }
};

class SpectrumChartModel {
 public:
  SpectrumChartModel() = default;
  SpectrumChartModel(const SpectrumChartModel&) = delete;
  SpectrumChartModel& operator=(const SpectrumChartModel&) = delete;

  // A new series owned by the chart for the chart's whole life; not on the chart yet.
  ChartSeries* CreateSeries(ChartSeries::Kind kind = ChartSeries::Kind::Line);
  // Puts a series on the chart, drawn after those already on it; nothing when it is on it.
  void Attach(ChartSeries* series);
  void Detach(ChartSeries* series);
  bool IsOnChart(const ChartSeries* series) const;
  // The series on the chart in drawing order.
  const std::vector<ChartSeries*>& onChart() const { return onChart_; }

  ChartAxis left;
  ChartAxis bottom;
  TColor background = 0x3B3B3B;
  TColor axisColour = 0xFFFFFF;
  // Space around the plot for the axis labels and titles.
  QMargins margins{64, 12, 16, 44};

  // The pixel size of whatever shows the chart; hit tests and the cursor's value use it.
  QSize size{640, 400};
  QRect PlotRect() const { return PlotRect(size); }
  QRect PlotRect(QSize target) const;
  // Pixel positions on a target of the given size, truncated toward zero. An axis whose
  // maximum is not above its minimum puts every value at its low end.
  static int PixelX(const ChartAxis& axis, QRect plot, double value);
  static int PixelY(const ChartAxis& axis, QRect plot, double value);
  int PixelX(double value) const { return PixelX(bottom, PlotRect(), value); }
  int PixelY(double value) const { return PixelY(left, PlotRect(), value); }
  // The bottom axis value at a pixel column.
  double ValueX(int pixel) const;
  // Whether a line series on the chart passes within a few pixels of the point.
  bool HitTest(const ChartSeries& series, QPoint at) const;

  // Asked for after every change the chart should show; the widget repaints.
  std::function<void()> changed;
  void NotifyChanged() const {
    if (changed) changed();
  }

 private:
  std::vector<std::unique_ptr<ChartSeries>> owned_;
  std::vector<ChartSeries*> onChart_;
};

}  // namespace orva
