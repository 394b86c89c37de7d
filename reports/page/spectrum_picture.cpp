/*
 * Turns a spectrum into a chart picture for a report: FillSpectrumArea makes the points,
 * FitChartAxes sets the axes from the active series, and ChartPicture paints the model. The axes
 * must be fitted after the points are filled, as they are not updated by themselves.
 */
#include "reports/page/spectrum_picture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "data/items/shown_value.h"
#include "instrument/colour/spectrum_record.h"
#include "view/spectrum/spectrum_chart_model.h"
#include "view/spectrum/spectrum_chart_painter.h"
#include "view/spectrum/wavelength_color.h"

namespace orva {

void FillSpectrumArea(ChartSeries& series, const SpectrumRecord& spectrum, float peakValue) {
  series.Clear();
  // Without a measured peak the spectrum has no scale to draw on.
  if (!IsMeasuredValue(peakValue)) return;
  const float span = spectrum.end - spectrum.start;
  // Written this way round, the test also turns away a span that is not a number.
  if (!(span >= 0.0f)) return;
  // The span is capped before the cast, since converting a float too large for int is undefined. A
  // range of 380 to 780 gives a count of 400, if the capacity allows, and so 401 points.
  const int count = std::min(kSpectrumCapacity - 1, static_cast<int>(std::min(span, 1e6f)));
  for (int i = 0; i <= count; ++i) {
    const float w = spectrum.start + static_cast<float>(i);
    series.points.emplace_back(w, spectrum.values[i] * peakValue);
    series.pointColours.push_back(WavelengthToColor(w));
  }
}

void UseReportChartLook(SpectrumChartModel& chart) {
  chart.background = 0xFFFFFF;
  chart.axisColour = 0x000000;
  chart.margins = QMargins(80, 26, 24, 48);
}

void FitChartAxes(SpectrumChartModel& chart) {
  double xMin = 0.0, xMax = 0.0, yMin = 0.0, yMax = 0.0;
  bool any = false;
  for (const ChartSeries* series : chart.onChart()) {
    if (!series->active) continue;
    for (const QPointF& p : series->points) {
      if (!std::isfinite(p.x()) || !std::isfinite(p.y())) continue;
      if (!any) {
        xMin = xMax = p.x();
        // Zero stays on the vertical axis even when all values are positive.
        yMin = std::min(0.0, p.y());
        yMax = p.y();
        any = true;
      }
      xMin = std::min(xMin, p.x());
      xMax = std::max(xMax, p.x());
      yMin = std::min(yMin, p.y());
      yMax = std::max(yMax, p.y());
    }
  }
  // Equal limits are opened to a width of 1, so a chart without usable points runs from 0 to 1
  // across and 0 to 1.05 up.
  if (xMax <= xMin) xMax = xMin + 1.0;
  if (yMax <= yMin) yMax = yMin + 1.0;
  chart.bottom.minimum = xMin;
  chart.bottom.maximum = xMax;
  chart.left.minimum = yMin;
  chart.left.maximum = yMax + (yMax - yMin) * 0.05;
}

QImage ChartPicture(const SpectrumChartModel& chart, QSize size) {
  QImage picture(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  PaintSpectrumChart(painter, chart, picture.rect());
  return picture;
}

}  // namespace orva
