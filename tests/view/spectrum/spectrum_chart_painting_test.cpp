#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "data/queues/t_color_qcolor.h"
#include "tests/view/spectrum/spectrum_fixture.h"
#include "view/spectrum/spectrum_chart_painter.h"
#include "view/spectrum/wavelength_color.h"

namespace orva::testing {
namespace {

int channelDistance(const QColor& a, const QColor& b) {
  return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// What 80 % of a colour over the chart's background gives.
QColor overBackground(TColor colour) {
  const QColor top = QColorOf(colour);
  const QColor back = QColorOf(0x3B3B3B);
  const auto mix = [](int a, int b) { return (a * 204 + b * 51) / 255; };
  return {mix(top.red(), back.red()), mix(top.green(), back.green()), mix(top.blue(), back.blue())};
}

// Whether a pixel of the area shows the colour of w or of a neighbouring nanometre: a pixel
// column takes the colour of the point whose segment covers it.
bool areaColourNear(const QColor& pixel, float w) {
  for (const float nm : {w - 1.0f, w, w + 1.0f})
    if (channelDistance(pixel, overBackground(WavelengthToColor(nm))) <= 3) return true;
  return false;
}

class SpectrumChartPaintingTest : public SptmTest {
 protected:
  QImage paint(QRect target = {0, 0, 640, 400}, QSize page = {640, 400}) const {
    QImage image(page, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintSpectrumChart(painter, chart, target);
    return image;
  }
};

TEST_F(SpectrumChartPaintingTest, TheAreaUnderThePeakHasThePeaksColourAndAMarkItsOwn) {
  TSPTankQItem& entry = addEntry();
  sptm.AddRecord(entry);
  sptm.FillArea(entry);
  sptm.SetMark(QStringLiteral("Mark1"), 450, 1.0);
  const QImage image = paint();

  // Samples keep off the dotted grid lines (every 40 nm from 360, every 0.1).
  EXPECT_TRUE(areaColourNear(image.pixelColor(chart.PixelX(550.0) + 1, chart.PixelY(0.45)), 550.0f));
  const int redX = chart.PixelX(635.0) + 1;  // v(635) = 0.15: low, in orange-red
  EXPECT_TRUE(areaColourNear(image.pixelColor(redX, chart.PixelY(0.05)), 635.0f));
  // Above the curve the background shows; the mark line is drawn over the area in its colour.
  EXPECT_EQ(image.pixelColor(redX, chart.PixelY(0.55)), QColorOf(0x3B3B3B));
  EXPECT_EQ(image.pixelColor(chart.PixelX(450.0), chart.PixelY(0.9)), QColorOf(0xFF0000));
  // The series line in the entry's colour at the peak.
  EXPECT_EQ(image.pixelColor(chart.PixelX(550.0), chart.PixelY(1.0)), QColorOf(entry.color));
}

TEST_F(SpectrumChartPaintingTest, PaintsIntoAPartOfAPageAndNothingOutside) {
  TSPTankQItem& entry = addEntry();
  sptm.FillArea(entry);
  const QRect target(100, 50, 640, 400);
  const QImage image = paint(target, {900, 600});
  EXPECT_EQ(image.pixelColor(50, 25), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(target.left() + 2, target.top() + 2), QColorOf(0x3B3B3B));
  const QPoint peak(target.left() + chart.PixelX(550.0) + 1, target.top() + chart.PixelY(0.45));
  EXPECT_TRUE(areaColourNear(image.pixelColor(peak), 550.0f));
}

TEST_F(SpectrumChartPaintingTest, AHiddenSeriesAndAnEmptyAxisDrawNoCurve) {
  TSPTankQItem& entry = addEntry();
  sptm.AddRecord(entry);
  sptm.HideRecord(entry.name);
  sptm.FitScale();  // only a hidden entry: the axis fits its peak
  EXPECT_DOUBLE_EQ(chart.left.maximum, 3.0);
  const QImage hidden = paint();
  for (int y = chart.PlotRect().top(); y < chart.PlotRect().bottom(); ++y)
    ASSERT_NE(hidden.pixelColor(chart.PixelX(550.0), y), QColorOf(entry.color)) << y;

  SpectrumChartModel empty;
  empty.left.maximum = 0.0;
  QImage image(640, 400, QImage::Format_RGB32);
  QPainter painter(&image);
  PaintSpectrumChart(painter, empty, image.rect());  // a 0 .. 0 axis divides nothing by 0
  EXPECT_EQ(AxisLabelValues(empty.left, 300, 10), std::vector<double>{0.0});
}

TEST(AxisLabelValues, StepByTheIncrementAndWidenWhenLabelsWouldCrowd) {
  ChartAxis axis;
  axis.maximum = 21.0;
  axis.increment = 2.1;
  const std::vector<double> values = AxisLabelValues(axis, 400, 12);
  ASSERT_EQ(values.size(), 11u);
  EXPECT_NEAR(values.back(), 21.0, 1e-9);
  EXPECT_LT(AxisLabelValues(axis, 40, 12).size(), 5u);
}

}  // namespace
}  // namespace orva::testing
