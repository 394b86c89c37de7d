#include "reports/page/chart_captions.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "data/items/number_format.h"
#include "reports/page/report_page.h"
#include "view/spectrum/spectrum_chart_model.h"
#include "view/spectrum/spectrum_chart_painter.h"

namespace orva {
namespace {

constexpr int kCaptionGap = 5;

}  // namespace

QString GroupedCaption(double value) {
  if (std::fabs(value) < 1e-9) value = 0.0;
  return QString::fromStdString(FormatFloatPattern(static_cast<float>(value), "#,##0.####", NumberSeparators{}));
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

  const std::vector<double> leftValues = AxisLabelValues(chart.left, plot.height(), height + 2);
  int widest = 0;
  for (const double value : {chart.bottom.minimum, chart.bottom.maximum, (chart.bottom.minimum + chart.bottom.maximum) / 2})
    widest = std::max(widest, metrics.horizontalAdvance(captions.bottomText(value)));
  const int spacing = widest + 8;
  std::vector<double> bottomValues = AxisLabelValues(chart.bottom, plot.width(), spacing);
  if (!captions.lastBottomCaption && bottomValues.size() > 1 &&
      bottomValues.back() >= chart.bottom.maximum - 1e-9)
    bottomValues.pop_back();

  QImage image(place.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    target.paintedTexts.clear();
    PaintSpectrumChart(painter, chart, image.rect(), &target.paintedTexts);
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
  const int leftWidth = captions.leftCaptionWidth > 0 ? captions.leftCaptionWidth
                                                      : onPage.left() - place.left() - kCaptionGap - 2;
  int k = 0;
  for (const double value : leftValues) {
    ReportItem& label = page.ShownLabel(prefix + QStringLiteral("_Y") + QString::number(k++), captions.fontPixels);
    // The lowest caption keeps above the bottom axis's captions.
    const int y = place.top() + SpectrumChartModel::PixelY(chart.left, plot, value);
    label.rect = QRect(onPage.left() - kCaptionGap - leftWidth, std::min(y - height / 2, onPage.bottom() + 1 - height),
                       leftWidth, height);
    label.alignment = Qt::AlignRight | Qt::AlignVCenter;
    label.text = captions.leftText(value);
  }
  page.HideNumbered(prefix + QStringLiteral("_Y"), k);
  k = 0;
  for (const double value : bottomValues) {
    ReportItem& label = page.ShownLabel(prefix + QStringLiteral("_X") + QString::number(k++), captions.fontPixels);
    const int x = place.left() + SpectrumChartModel::PixelX(chart.bottom, plot, value);
    label.rect = QRect(x - spacing / 2, onPage.bottom() + 3, spacing, height);
    label.alignment = Qt::AlignHCenter | Qt::AlignTop;
    label.text = captions.bottomText(value);
  }
  page.HideNumbered(prefix + QStringLiteral("_X"), k);

  ReportItem& title = page.ShownLabel(prefix + QStringLiteral("_Title"), captions.fontPixels);
  title.rect = QRect(onPage.left(), place.top() + 1, onPage.width(), height);
  title.alignment = Qt::AlignHCenter | Qt::AlignTop;
  title.text = captions.title;
  ReportItem& bottomTitle = page.ShownLabel(prefix + QStringLiteral("_BottomTitle"), captions.fontPixels);
  bottomTitle.rect = QRect(onPage.left(), onPage.bottom() + 3 + height + 2, onPage.width(), height);
  bottomTitle.alignment = Qt::AlignHCenter | Qt::AlignTop;
  bottomTitle.text = captions.bottomTitle;
}

}  // namespace orva
