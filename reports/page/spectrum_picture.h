#pragma once
// The spectrum as the report pages draw it: an area in the colour of each wavelength, in
// mW/m2 per nm, on a white chart.
#include <QImage>
#include <QSize>

namespace orva {

struct ChartSeries;
struct SpectrumRecord;
class SpectrumChartModel;

// The points a spectrum gives, one per nanometre from its start to trunc(end - start) further
// (never past the record's capacity): value times peakValue, coloured for its wavelength; none
// for a peak value not measured or not a number.
void FillSpectrumArea(ChartSeries& series, const SpectrumRecord& spectrum, float peakValue);

// A white chart with black axis labels, as the report pages show their charts.
void UseReportChartLook(SpectrumChartModel& chart);

// Axes that hold every point of the chart's active series: the bottom over their x range, the
// left from 0 (or below, for negative values) to a little above the largest value.
void FitChartAxes(SpectrumChartModel& chart);

// The chart painted on a white picture of that size.
QImage ChartPicture(const SpectrumChartModel& chart, QSize size);

}  // namespace orva
