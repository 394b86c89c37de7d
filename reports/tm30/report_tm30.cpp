/*
 * Fills a one-page TM-30 report with a spectrum, a plot of Rg against Rf, a colour vector graphic
 * and a colour distortion graphic. The constructor places empty pictures under fixed names and
 * sets up the spectrum chart; Print then has each drawing method put its picture into the item of
 * that name, fills the header and indices, and saves. The vector and distortion graphics share one
 * background and one mapping from chromatic coordinates to pixels, Tm30PicturePoint, so their
 * shapes can be compared directly.
 */
#include "reports/tm30/report_tm30.h"

#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "data/bins/bin_geometry.h"
#include "data/items/number_format.h"
#include "data/items/shown_value.h"
#include "data/queues/sp_tank_q_item.h"
#include "reports/page/chart_captions.h"
#include "reports/page/report_pictures.h"
#include "reports/page/spectrum_picture.h"
#include "reports/report_info.h"
#include "view/spectrum/spectrum_chart_model.h"
#include "view/tm30/tm30_chart.h"

namespace orva {
namespace {

const QColor kGrey(0xA0, 0xA0, 0xA4);
// These rectangles place the items and their sizes also set the sizes at which the charts and
// backgrounds are made. Both colour graphics take the background at kVector's size, so kDistortion
// should keep the same size.
constexpr QRect kTm30Spectrum(50, 450, 1400, 600);
constexpr QRect kVector(50, 1140, 460, 460);
constexpr QRect kDistortion(535, 1140, 460, 460);
constexpr QRect kPlot(1001, 1140, 500, 460);

// Cuts towards zero, so 383.3 becomes 383. The clamp comes first because casting a double outside
// the range of int is undefined.
QPoint truncated(QPointF p) {
  const auto cut = [](double v) { return static_cast<int>(std::clamp(v, -1e6, 1e6)); };
  return {cut(p.x()), cut(p.y())};
}

// The background of both graphics at its own size, drawn when the program has no picture.
QImage tm30VectorBackground(const QString& programFolder) {
  // The 32-bit format is required: DrawDistortionGraphic writes QRgb values straight into the scan
  // lines.
  return ReportPicture(programFolder, kTm30Picture, kVector.size()).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// Maps -1.5 ... 1.5 on both axes to the picture, with y turned so that larger values are higher.
// On 460 by 460 the origin gives (230, 230), (1, 0) gives about (383.3, 230) and (0, 1) about
// (230, 76.7).
QPointF Tm30PicturePoint(float x, float y, int w, int h) {
  return {w * std::fabs((x + 1.5) / 3.0), h * std::fabs((y - 1.5) / 3.0)};
}

TfmReportTM30::TfmReportTM30(QWidget* owner, QString programFolder)
    : ReportForm(owner, "fmReportTM30", "TfmReportTM30"),
      sheet_(1, ProgramFolderOrOwn(std::move(programFolder))),
      chart_(std::make_unique<SpectrumChartModel>()) {
  build();
  sheet_.KeepCaptions();
  chart_->size = kTm30Spectrum.size();
  chart_->background = 0xFFFFFF;
  chart_->axisColour = 0x000000;
  chart_->margins = QMargins(70, 26, 20, 48);
  // One series is made here and refilled by DrawSpectrum for each entry.
  spectrum_ = chart_->CreateSeries(ChartSeries::Kind::Area);
  spectrum_->penVisible = false;
  spectrum_->transparency = 20;
  chart_->Attach(spectrum_);
}

TfmReportTM30::~TfmReportTM30() = default;

// The picture names are those the drawing methods look up. The legend and the distortion title lie
// within their pictures' areas and are added after them.
void TfmReportTM30::build() {
  ReportPage& page = sheet_.page();
  sheet_.AddSectionTitle("QRImage6", "QRLSp", 95, 390, "Spectrum");
  page.AddPicture(QStringLiteral("imgSpectrum"), Tm30ReportSheet::Detail(kTm30Spectrum), QImage());
  sheet_.AddSectionTitle("QRImage7", "QRLabel4", 95, 1072, "General Color Rendition");
  page.AddPicture(QStringLiteral("QRImage_vector"), Tm30ReportSheet::Detail(kVector), QImage());
  page.AddLabel(QStringLiteral("QRlbref"), Tm30ReportSheet::Detail(56, 1574, 142 - 56 - 4, 22), QStringLiteral("reference :"),
                16);
  // Blue for the reference and red for the test must match the pens in DrawVectorGraphic.
  page.AddBox(QStringLiteral("QRLabel2"), Tm30ReportSheet::Detail(142, 1578, 101, 18), Qt::blue, QColor());
  page.AddLabel(QStringLiteral("QRlbtest"), Tm30ReportSheet::Detail(257, 1574, 301 - 257 - 4, 22), QStringLiteral("test :"),
                16);
  page.AddBox(QStringLiteral("QRLabel3"), Tm30ReportSheet::Detail(301, 1578, 101, 18), Qt::red, QColor());
  page.AddPicture(QStringLiteral("QRImage_graphics"), Tm30ReportSheet::Detail(kDistortion), QImage());
  page.AddLabel(QStringLiteral("QRLabel6"), Tm30ReportSheet::Detail(743, 1171, 995 - 743 - 4, 22),
                QStringLiteral("Color distortion graphics"), 16);
  page.AddPicture(QStringLiteral("QRImage_Plot"), Tm30ReportSheet::Detail(kPlot), QImage());
}

// The entry needs a result with a main spectrum, as both are dereferenced unchecked. The pictures,
// header and indices must be in the page before SavePdf.
bool TfmReportTM30::Print(const TSPTankQItem& entry, const TQRItemInfo& info) {
  const QString path = Tm30ReportSheet::PagePath(info.FileName, 1);
  sheet_.ApplyCaptions(info.CaptionFile, info.LangCode);
  DrawRfRgPlot(entry);
  DrawVectorGraphic(entry);
  DrawDistortionGraphic(entry);
  DrawSpectrum(entry);
  sheet_.FillHeader(entry, info);
  sheet_.ShowIndices(entry);
  return sheet_.SavePdf(path);
}

void TfmReportTM30::DrawRfRgPlot(const TSPTankQItem& entry) {
  const Tm30Block& tm30 = entry.result->tm30;
  Tm30Chart chart(Tm30Chart::Style::Diamonds, Tm30Chart::Labels::Marks);
  chart.bottomAxis = {QStringLiteral("Fidelity Index, Rf"), false, 50.0, 100.0};
  chart.leftAxis = {QStringLiteral("Gamut Index, Rg"), false, 60.0, 140.0};
  // A horizontal line at Rg = 100 across the whole Rf range.
  chart.SetGuide({QPointF(50, 100), QPointF(100, 100)});
  const auto whole = [](float v) { return QString::fromStdString(FormatFloatPattern(v, "0", NumberSeparators{})); };
  // The point needs both indices; if either is not shown, the plot keeps only its axes and guide.
  // The label holds whole numbers, as in (85, 103).
  if (IsItemShown(u"Rf", *entry.result) && IsItemShown(u"Rg", *entry.result))
    chart.Add({tm30.rf, tm30.rg, QColor(Qt::red), QStringLiteral("(%1, %2)").arg(whole(tm30.rf), whole(tm30.rg))});
  // The chart is in no window or layout, so it gets its size here. The picture is filled first
  // because a new QImage has undefined contents.
  chart.resize(kPlot.size());
  QImage picture(kPlot.size(), QImage::Format_RGB32);
  picture.fill(Qt::white);
  chart.render(&picture);
  ReportItem& plot = sheet_.page().At(QStringLiteral("QRImage_Plot"));
  plot.picture = picture;
  // The chart is local, so its captions are taken over before it goes.
  plot.paintedTexts = chart.paintedTexts();
}

void TfmReportTM30::DrawVectorGraphic(const TSPTankQItem& entry) {
  QImage picture = tm30VectorBackground(sheet_.programFolder());
  const int w = picture.width();
  const int h = picture.height();
  QPainter painter(&picture);
  painter.setPen(QPen(kGrey, 3));
  // Six steps over a range of 3.0 give a grid line every 0.5. For a width of 460 the step is 76
  // and the lines stand at 1, 77, 153 and so on to 457. The lines' lengths assume a square
  // picture.
  const int step = w / 6;
  for (int k = 0; k <= 6; ++k) {
    const int at = 1 + k * step;
    if (at <= w) painter.drawLine(at, 0, at, w);
    if (at <= h) painter.drawLine(0, at, h, at);
  }
  const Tm30Block& tm30 = entry.result->tm30;
  const auto reference = [&](int i) {
    return truncated(Tm30PicturePoint(tm30.binDirection[i][0], tm30.binDirection[i][1], w, h));
  };
  const auto test = [&](int i) {
    return truncated(Tm30PicturePoint(tm30.normalisedTestPoint[i][0], tm30.normalisedTestPoint[i][1], w, h));
  };
  // A light without rendering figures has no vectors: only the grid.
  const int bins = HasVectorGraphic(*entry.result) ? kTm30HueBins : 0;
  for (int i = 0; i < bins; ++i) {
    // Wraps from the last bin to the first, which closes both polygons.
    const int n = (i + 1) % kTm30HueBins;
    painter.setPen(QPen(Qt::blue, 8));
    painter.drawLine(reference(i), reference(n));
    painter.setPen(QPen(Qt::red, 8));
    painter.drawLine(test(i), test(n));
    const QPoint p = reference(i);
    const QPoint q = test(i);
    painter.setPen(QPen(Qt::black, 4));
    painter.drawLine(p, q);
    // The arrow's direction in pixel coordinates, from reference to test. If both points fall on
    // the same pixel the result is -90 and the head points up.
    const double theta = q.x() == p.x() ? (q.y() > p.y() ? 90.0 : -90.0)
                                        : qRadiansToDegrees(std::atan2(q.y() - p.y(), q.x() - p.x()));
    // Two strokes of 20 pixels, turned 40 degrees to either side of the way back. For an arrow
    // pointing right and ending at (300, 200) they end at (284, 187) and (284, 212).
    for (const double side : {40.0, -40.0}) {
      const double a = qDegreesToRadians(theta + 180.0 + side);
      painter.drawLine(q, QPoint(static_cast<int>(q.x() + 20.0 * std::cos(a)), static_cast<int>(q.y() + 20.0 * std::sin(a))));
    }
  }
  painter.end();
  sheet_.page().At(QStringLiteral("QRImage_vector")).picture = picture;
}

void TfmReportTM30::DrawDistortionGraphic(const TSPTankQItem& entry) {
  QImage picture = tm30VectorBackground(sheet_.programFolder());
  // The bare background still goes into the item, so that the graphic of an earlier entry is
  // replaced.
  if (!HasVectorGraphic(*entry.result)) {
    sheet_.page().At(QStringLiteral("QRImage_graphics")).picture = picture;
    return;
  }
  const int w = picture.width();
  const int h = picture.height();
  const QPointF centre(w / 2, h / 2);
  const Tm30Block& tm30 = entry.result->tm30;
  const auto reference = [&](int i) { return Tm30PicturePoint(tm30.binDirection[i][0], tm30.binDirection[i][1], w, h); };
  const auto test = [&](int i) {
    return Tm30PicturePoint(tm30.normalisedTestPoint[i][0], tm30.normalisedTestPoint[i][1], w, h);
  };
  const auto distance = [&](QPointF p) { return std::hypot(p.x() - centre.x(), p.y() - centre.y()); };

  // One more than the bins, as the first corner is repeated at the end to close the polygon.
  std::array<BinPoint, kTm30HueBins + 1> corners{};
  QPainter painter(&picture);
  painter.setPen(QPen(kGrey, 8));
  for (int i = 0; i < kTm30HueBins; ++i) {
    const int n = (i + 1) % kTm30HueBins;
    const QPointF ai = reference(i), an = reference(n), bi = test(i), bn = test(n);
    // At both ends of a side the point nearer the centre is wanted. The reference circle has a
    // radius of about 153 on a picture 460 wide: with test points at 160 for bin i and 140 for bin
    // n, the side runs from the reference point ai to the test point bn. When neither end lies
    // outside, both test points are kept.
    const bool outI = distance(bi) > distance(ai);
    const bool outN = distance(bn) > distance(an);
    const bool inN = distance(bn) < distance(an);
    const bool inI = distance(bi) < distance(ai);
    QPointF from = bi, to = bn;
    if (outI && outN) {
      from = ai;
      to = an;
    } else if (outI && inN) {
      from = ai;
      to = bn;
    } else if (inI && outN) {
      from = bi;
      to = an;
    }
    painter.drawLine(from, to);
    corners[static_cast<std::size_t>(i)] = {static_cast<float>(from.x()), static_cast<float>(from.y())};
  }
  corners[kTm30HueBins] = corners[0];
  // The painter must be finished before the pixels are written directly.
  painter.end();

  // Only the background inside the inner polygon stays.
  const QRgb grey = kGrey.rgb();
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
    // The grey lines straddle the polygon's edge, so about half their width remains inside as a
    // rim and the rest merges with the grey filling.
    for (int x = 0; x < w; ++x)
      if (!PointInConvexPolygon({static_cast<float>(x), static_cast<float>(y)}, corners)) row[x] = grey;
  }

  // The reference polygon is drawn after the filling, which would otherwise paint over its parts
  // outside the inner polygon.
  painter.begin(&picture);
  painter.setPen(QPen(Qt::black, 8));
  for (int i = 0; i < kTm30HueBins; ++i)
    painter.drawLine(truncated(reference(i)), truncated(reference((i + 1) % kTm30HueBins)));
  painter.end();
  sheet_.page().At(QStringLiteral("QRImage_graphics")).picture = picture;
}

void TfmReportTM30::DrawSpectrum(const TSPTankQItem& entry) {
  const SpectrumRecord& spectrum = *entry.result->mainSpectrum;
  FillSpectrumArea(*spectrum_, spectrum, entry.result->peakValue);
  spectrum_->active = true;
  // The axes are fitted once the series holds the new data and is active, and before the chart is
  // drawn into the page.
  FitChartAxes(*chart_);
  ShowChart(sheet_.page(), QStringLiteral("imgSpectrum"), *chart_, SpectrumCaptions(12));
}

const ChartSeries& TfmReportTM30::spectrumSeries() const { return *spectrum_; }

}  // namespace orva
