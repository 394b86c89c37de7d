#pragma once
// A chart on a report page whose axis captions and titles are texts of the page, fitted and
// placed like every other text and told by it: the chart is painted into a picture item with no
// text of its own, a dotted grid standing at each caption's value.
#include <QString>
#include <functional>

namespace orva {

class ReportPage;
class SpectrumChartModel;

struct ChartCaptions {
  int fontPixels = 12;
  std::function<QString(double)> leftText;    // the caption of a value on the left axis
  std::function<QString(double)> bottomText;  // and on the bottom axis
  QString title;                              // above the plot, centred
  QString bottomTitle;                        // under the bottom captions, centred
  // How wide the left captions are, right-aligned 5 pixels left of the plot; 0: the whole margin.
  int leftCaptionWidth = 0;
  bool lastBottomCaption = true;  // false: the bottom axis's last value goes without a caption
};

// Paints the chart into the picture item at the item's size, after switching off the chart's own
// axis labels and titles, and shows the captions as labels named "QRLabel" + picture + "_Y" or
// "_X" + their index, "_Title" and "_BottomTitle". Labels that an earlier chart needed and this
// one does not are hidden.
void ShowChart(ReportPage& page, const QString& picture, SpectrumChartModel& chart, const ChartCaptions& captions);

// The caption of a value in the number pattern "#,##0.####".
QString GroupedCaption(double value);
// Both axes in that pattern; for a spectrum in mW/m2 per nm, titled "mWm-2" and "wavelength(nm)".
ChartCaptions GroupedCaptions(int fontPixels);
ChartCaptions SpectrumCaptions(int fontPixels);

}  // namespace orva
