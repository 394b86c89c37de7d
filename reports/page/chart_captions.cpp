/*
 * Renders a chart into a picture on the page and writes its axis captions and titles as separate
 * page labels around it. The values to caption are chosen first, then used for both the dotted
 * grid lines and the labels, so the two line up. Labels are found by names built from the
 * picture's name, so a chart shown again reuses them and hides any left over.
 */
#include "reports/page/chart_captions.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "data/items/number_format.h"
#include "data/items/shown_value.h"
#include "reports/page/report_page.h"
#include "view/spectrum/spectrum_chart_model.h"
#include "view/spectrum/spectrum_chart_painter.h"

namespace orva {
namespace {

constexpr int kCaptionGap = 5;

// The labelled values moved to whole multiples of their step, so that a scale reads 6,287.5 and
// 6,288 rather than the axis's own minimum and its sums.
std::vector<double> wholeSteps(const std::vector<double>& values, const ChartAxis& axis) {
  // A single value gives no spacing to derive a step from.
  if (values.size() < 2) return values;
  // At least the spacing the axis chose, as 1, 2 or 5 times a power of ten.
  const double least = values[1] - values[0];
  const double power = std::pow(10.0, std::floor(std::log10(least)));
  double step = 10.0 * power;
  // Factors fall, so the last one that still fits is the smallest. A spacing of 30 has power 10:
  // 50 fits, 20 does not, and the step is 50. At 70 none fits and it stays 100. The tolerance lets
  // a 20 that rounding made slightly larger keep step 20.
  for (const double factor : {5.0, 2.0, 1.0})
    if (factor * power >= least * (1.0 - 1e-9)) step = factor * power;
  std::vector<double> whole;
  // An axis from 360 to 780 with step 50 starts at k = 8 and gives 400 to 750. Multiplying k each
  // time avoids the error that repeated addition builds up.
  for (double k = std::ceil(axis.minimum / step - 1e-9); k * step <= axis.maximum + step * 1e-9; k += 1.0)
    whole.push_back(std::fabs(k) < 0.5 ? 0.0 : k * step);
  return whole;
}

}  // namespace

QString GroupedCaption(double value) {
  if (WrittenWithExponent(value)) return QString::fromStdString(ExponentText(value, NumberSeparators{}));
  // Rounded as a double: a float would show its own noise in the fourth decimal.
  QString digits = QString::number(std::fabs(value), 'f', 4);
  while (digits.endsWith(QLatin1Char('0'))) digits.chop(1);
  // The four decimals guarantee a point, which stops the zero-stripping before the whole digits:
  // 1000 passes through "1000." to "1000".
  if (digits.endsWith(QLatin1Char('.'))) digits.chop(1);
  const qsizetype point = digits.contains(QLatin1Char('.')) ? digits.indexOf(QLatin1Char('.')) : digits.size();
  // Works from right to left, so inserted commas do not move the places still to come.
  for (qsizetype at = point - 3; at > 0; at -= 3) digits.insert(at, QLatin1Char(','));
  // The sign was left out until now to keep it out of the grouping; a negative value that rounds
  // to 0 gets none.
  return digits == QStringLiteral("0") || value >= 0.0 ? digits : QLatin1Char('-') + digits;
}

ChartCaptions GroupedCaptions(int fontPixels) {
  ChartCaptions captions;
  captions.fontPixels = fontPixels;
  captions.leftText = GroupedCaption;
  captions.bottomText = GroupedCaption;
  return captions;
}

ChartCaptions SpectrumCaptions(int fontPixels) {
  ChartCaptions captions = GroupedCaptions(fontPixels);
  captions.title = QStringLiteral("mWm-2");
  captions.bottomTitle = QStringLiteral("wavelength(nm)");
  return captions;
}

// Changes the caller's chart: its own labels and axis titles stay switched off afterwards. The
// picture item must already have its final rectangle, because every position is derived from it.
void ShowChart(ReportPage& page, const QString& picture, SpectrumChartModel& chart, const ChartCaptions& captions) {
  ReportItem& target = page.At(picture);
  const QRect place = target.rect;
  chart.left.labels = false;
  chart.bottom.labels = false;
  chart.left.title.clear();
  chart.bottom.title.clear();
  const QRect plot = chart.PlotRect(place.size());
  const QFontMetrics metrics(ReportFont(captions.fontPixels));
  const int height = metrics.height();

  const std::vector<double> leftValues = wholeSteps(AxisLabelValues(chart.left, plot.height(), height + 2), chart.left);
  int widest = 0;
  // The midpoint is measured too, as it can be longer than both ends: 380 and 781 have 580.5
  // between them.
  for (const double value : {chart.bottom.minimum, chart.bottom.maximum, (chart.bottom.minimum + chart.bottom.maximum) / 2})
    widest = std::max(widest, metrics.horizontalAdvance(captions.bottomText(value)));
  const int spacing = widest + 8;
  std::vector<double> bottomValues = AxisLabelValues(chart.bottom, plot.width(), spacing);
  // Removes the caption at the axis's end together with its grid line, but never the only one
  // left.
  if (!captions.lastBottomCaption && bottomValues.size() > 1 &&
      bottomValues.back() >= chart.bottom.maximum - 1e-9)
    bottomValues.pop_back();

  // At least one pixel each way, since a painter cannot draw on an empty image.
  QImage image(place.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The enclosing block ends the painter before the image is handed to the page.
    QPainter painter(&image);
    target.paintedTexts.clear();
    PaintSpectrumChart(painter, chart, image.rect(), &target.paintedTexts);
    // Drawn after the chart, so the grid lies over its lines.
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DotLine));
    for (const double value : leftValues) {
      const int y = SpectrumChartModel::PixelY(chart.left, plot, value);
      painter.drawLine(plot.left(), y, plot.right(), y);
    }
    for (const double value : bottomValues) {
      const int x = SpectrumChartModel::PixelX(chart.bottom, plot, value);
      painter.drawLine(x, plot.top(), x, plot.bottom());
    }
  }
  target.picture = image;

  const QString prefix = QStringLiteral("QRLabel") + picture;
  const QRect onPage = plot.translated(place.topLeft());
  // Without a given width the captions get the room left of the plot: 57 pixels if the plot starts
  // 64 in.
  const int leftWidth = captions.leftCaptionWidth > 0 ? captions.leftCaptionWidth
                                                      : onPage.left() - place.left() - kCaptionGap - 2;
  int k = 0;
  int common = captions.fontPixels;
  for (const double value : leftValues) {
    ReportItem& label = page.ShownLabel(prefix + QStringLiteral("_Y") + QString::number(k++), captions.fontPixels);
    const int y = place.top() + SpectrumChartModel::PixelY(chart.left, plot, value);
    label.rect = QRect(onPage.left() - kCaptionGap - leftWidth, y - height / 2, leftWidth, height);
    label.alignment = Qt::AlignRight | Qt::AlignVCenter;
    label.text = captions.leftText(value);
    // An earlier chart may have pinned this label's minimum to its own common size; it is reset so
    // that the text can be measured afresh.
    label.minimumFontPixels = 0;
    common = std::min(common, LayOutText(label).font.pixelSize());
  }
  // One axis, one type size: the size the widest caption needs.
  for (int i = 0; i < k; ++i) {
    ReportItem& label = page.At(prefix + QStringLiteral("_Y") + QString::number(i));
    label.fontPixels = common;
    // With minimum and size equal, no label can shrink on its own.
    label.minimumFontPixels = common;
  }
  page.HideNumbered(prefix + QStringLiteral("_Y"), k);
  k = 0;
  for (const double value : bottomValues) {
    ReportItem& label = page.ShownLabel(prefix + QStringLiteral("_X") + QString::number(k++), captions.fontPixels);
    const int x = place.left() + SpectrumChartModel::PixelX(chart.bottom, plot, value);
    // Half a line under the plot, clear of the lowest caption beside it.
    label.rect = QRect(x - spacing / 2, onPage.bottom() + 3 + height / 2, spacing, height);
    label.alignment = Qt::AlignHCenter | Qt::AlignTop;
    label.text = captions.bottomText(value);
  }
  page.HideNumbered(prefix + QStringLiteral("_X"), k);

  ReportItem& title = page.ShownLabel(prefix + QStringLiteral("_Title"), captions.fontPixels);
  title.rect = QRect(onPage.left(), place.top() + 1, onPage.width(), height);
  title.alignment = Qt::AlignHCenter | Qt::AlignTop;
  title.text = captions.title;
  ReportItem& bottomTitle = page.ShownLabel(prefix + QStringLiteral("_BottomTitle"), captions.fontPixels);
  // One line below the captions: at a height of 14 they start 10 pixels under the plot and this
  // title 26.
  bottomTitle.rect = QRect(onPage.left(), onPage.bottom() + 3 + height / 2 + height + 2, onPage.width(), height);
  bottomTitle.alignment = Qt::AlignHCenter | Qt::AlignTop;
  bottomTitle.text = captions.bottomTitle;
}

}  // namespace orva
