#pragma once
// A bar chart on a report page whose value marks are texts of the page, fitted and told like
// every other text: each mark stands over its bar (under it for a negative value), and when the
// marks are wider than the bars are apart every second one stands a line further out.
#include <QString>

namespace orva {

class ReportPage;
class Tm30Chart;

// Renders the chart without its marks into the picture item at the item's size and shows the
// items' labels as marks named "QRLabelMark" + picture + "_" + the item's index, in a type of
// markPixels. Marks an earlier chart needed and this one does not are hidden.
void ShowBarChart(ReportPage& page, const QString& picture, Tm30Chart& chart, int markPixels);

}  // namespace orva
