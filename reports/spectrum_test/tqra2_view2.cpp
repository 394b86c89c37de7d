/*
 * Lays out and fills one report page: a polar plot of the colour rendering indices, four bar
 * charts and three rows of sample values. The constructor adds the page items once, under fixed
 * names; the filling methods later look them up by name and replace their picture or text, so an
 * item's name has to agree in both places. MakeReport runs these methods, fills the sheet's
 * captions and boxes and saves last. The bare wheel is drawn once and kept, and DrawCriPolar works
 * on a scaled copy of it.
 */
#include "reports/spectrum_test/tqra2_view2.h"

#include <QPainter>
#include <QTransform>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "data/queues/sp_tank_q_item.h"
#include "data/queues/t_color_qcolor.h"
#include "reports/page/bar_marks.h"
#include "reports/page/report_numbers.h"
#include "reports/page/report_pictures.h"
#include "reports/report_info.h"
#include "view/tm30/tm30_chart.h"

namespace orva {
namespace {

using Sheet = SpectrumTestSheet;

// Entry 0 belongs to sample 1. DrawBars colours the CRI bars from this table and CriWheel its
// first 15 sectors, so a change here shows in both.
constexpr std::array<TColor, 15> kCriColours = {0xA1BFF8, 0x6EBECF, 0x54B985, 0xA6B20C, 0xDEAF3B,
                                                0xDAA54A, 0xC79AA3, 0xBCA9E2, 0x2800DC, 0x00F5F9,
                                                0x669A00, 0xA65920, 0xE3F0FE, 0x589001, 0xB9DCFD};
constexpr std::array<TColor, 15> kCqsColours = {0x3124B5, 0x3A69DE, 0x208ADD, 0x28A8D5, 0x39B4AF,
                                                0x459F72, 0x548B00, 0x788700, 0x908613, 0x8D6B00,
                                                0x815400, 0x7F4C46, 0x855A94, 0x8362CC, 0x5D45C1};
constexpr std::array<TColor, 24> kTlciColours = {
    0x45516A, 0x8795BB, 0x8F7664, 0x416255, 0xA28187, 0xA5AC79, 0x4B7DBA, 0x925D52,
    0x6767AE, 0x604559, 0x55A995, 0x529AC5, 0x82453C, 0x4D824F, 0x464EA0, 0x57B8D0,
    0x8B6BAB, 0x9A7D4A, 0xE9EAEB, 0xC1C2C2, 0x99999A, 0x737374, 0x4F4F4F, 0x2F2F2F};
// Already QRgb, so DrawBars passes these straight to QColor, while the TColor tables go through
// QColorOf.
constexpr std::array<QRgb, 16> kTm30Colours = {
    qRgb(155, 82, 92),   qRgb(174, 103, 87), qRgb(195, 131, 79),  qRgb(209, 172, 102),
    qRgb(171, 158, 94),  qRgb(136, 154, 94), qRgb(97, 141, 98),   qRgb(86, 186, 158),
    qRgb(110, 169, 161), qRgb(52, 128, 135), qRgb(68, 121, 151),  qRgb(150, 164, 200),
    qRgb(131, 129, 157), qRgb(121, 93, 138), qRgb(156, 126, 148), qRgb(196, 128, 155)};

// The wheel is drawn at this side and stretched to its item's size in DrawCriPolar.
constexpr int kPolarSide = 400;
// Share of half the side that the disc's radius takes: 0.84745765 * 400 / 2 is cut to 169, which
// leaves 31 pixels around the disc for the captions. CriWheel and CriPolarPoint must use the same
// share, or the points would no longer fit the rings.
constexpr double kPolarRadiusShare = 0.84745765;

}  // namespace

TfmTQRA2View2::TfmTQRA2View2(QWidget* owner, QString programFolder)
    : ReportForm(owner, "fmTQRA2View2", "TfmTQRA2View2"),
      sheet_(2, ProgramFolderOrOwn(std::move(programFolder))),
      chart_(std::make_unique<Tm30Chart>(Tm30Chart::Style::Bars, Tm30Chart::Labels::Marks)),
      wheel_(CriWheel({kPolarSide, kPolarSide}, &wheelTexts_)) {
  build();
  // Comes after build, when the page has its labels.
  sheet_.KeepCaptions();
}

TfmTQRA2View2::~TfmTQRA2View2() = default;

// Positions are in the coordinates that Sheet::Detail takes. The title and image names are the
// ones DrawBars looks up, and QRImage8 is the one DrawCriPolar looks up.
void TfmTQRA2View2::build() {
  ReportPage& page = sheet_.page();
  const struct {
    const char* title;
    const char* caption;
    const char* image;
    QRect titleAt;
    QRect imageAt;
  } charts[] = {{"QRlbCRI", "CRI: ", "imgCRI", {92, 382, 586 - 92 - 8, 46}, {52, 450, 520, 400}},
                {"QRlbCQS", "CQS: ", "imgCQS", {642, 382, 1128 - 642 - 8, 46}, {586, 450, 520, 400}},
                {"QRLabel10", "CRI-2", "QRImage8", {1172, 382, 1511 - 1172, 46}, {1128, 450, 400, 400}},
                {"QRlbTM30", "TM30: ", "imgTM30", {92, 877, 754 - 92 - 8, 46}, {52, 945, 696, 400}},
                {"QRlbTLCI", "TLCI: ", "imgTLCI", {799, 877, 1511 - 799, 46}, {754, 945, 743, 400}}};
  for (const auto& c : charts) {
    page.AddLabel(QLatin1String(c.title), Sheet::Detail(c.titleAt), QLatin1String(c.caption), 37);
    page.AddPicture(QLatin1String(c.image),
                    Sheet::Detail(c.imageAt.x(), c.imageAt.y(), c.imageAt.width(), c.imageAt.height()),
                    QImage());
  }
  // Gives the page a bare wheel with its captions before any entry is drawn.
  page.At(QStringLiteral("QRImage8")).picture = wheel_;
  page.At(QStringLiteral("QRImage8")).paintedTexts = wheelTexts_;

  // The value prefixes and counts of these three rows (15, 16, 15) must match the loops in
  // FillSampleRows, which finds the cells by name.
  addSampleRow("CRI values, only R1-R8 are used to calculate final CRI value", "QRLabel20", "R", "QRlbr", 15,
               {52, 1416, 1200, 64});
  addSampleRow("TM30 C values, 16 binned values out of total of 99 C values", "QRLabel21", "C", "QRlbc", 16,
               {52, 1525, 1276, 64});
  addSampleRow("CQS Q values", "QRLabel22", "Q", "QRlbq", 15, {52, 1635, 1200, 64});
}

// Makes a table of two rows and count columns: names such as R1 above, empty value cells such as
// QRlbr1 below. The caption stands 28 units above the grid.
void TfmTQRA2View2::addSampleRow(const char* caption, const char* name, const char* prefix,
                                 const char* valuePrefix, int count, QRect grid) {
  ReportPage& page = sheet_.page();
  page.AddLabel(QLatin1String(name), Sheet::Detail(grid.x(), grid.y() - 28, grid.width(), 26), QLatin1String(caption),
                20);
  ReportItem lines;
  lines.kind = ReportItem::Kind::Lines;
  lines.name = QStringLiteral("QRPGrid_") + QLatin1String(valuePrefix);
  lines.rect = Sheet::Detail(grid.x(), grid.y(), grid.width(), grid.height());
  lines.outline = Qt::black;
  // A copy, because lines is moved into the page before the labels are placed.
  const QRect at = lines.rect;
  for (int row = 0; row <= 2; ++row) {
    const int y = at.top() + row * at.height() / 2;
    lines.segments.emplace_back(at.left(), y, at.left() + at.width(), y);
  }
  for (int column = 0; column <= count; ++column) {
    // Multiplying before dividing spreads the remainder over the columns: 1276 over 16 puts the
    // lines at 0, 79, 159, 239, 319 and the last exactly at 1276. The labels below start at the
    // same positions.
    const int x = at.left() + column * at.width() / count;
    lines.segments.emplace_back(x, at.top(), x, at.top() + at.height());
  }
  page.Add(std::move(lines));
  for (int i = 1; i <= count; ++i) {
    const int left = at.left() + (i - 1) * at.width() / count;
    const int width = at.width() / count;
    page.AddLabel(QStringLiteral("QRLabel_%1%2").arg(QLatin1String(prefix)).arg(i),
                  QRect(left, at.top(), width, 32), QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i),
                  18, Qt::AlignCenter);
    page.AddLabel(QStringLiteral("%1%2").arg(QLatin1String(valuePrefix)).arg(i),
                  QRect(left, at.top() + 32, width, 32), QString(), 18, Qt::AlignCenter);
  }
}

// The entry must have a result, since the methods called here dereference it unchecked. SavePdf
// has to stay last, as it writes what the page holds by then.
bool TfmTQRA2View2::MakeReport(const TSPTankQItem& entry, const TQRItemInfo& info) {
  DrawCriPolar(&entry);
  for (const Bars kind : {Bars::Cri, Bars::Tm30, Bars::Cqs, Bars::Tlci}) DrawBars(entry, kind);
  sheet_.ApplyCaptions(info.CaptionFile, info.LangCode);
  sheet_.FillBasic(entry, info);
  sheet_.FillHeader(entry, info);
  FillSampleRows(entry);
  return sheet_.SavePdf(Sheet::PagePath(info.FileName, 2));
}

// The angle grows by 22.5 degrees per point, clockwise because y points down, and i = 3 lies at
// three o'clock. With w = 400 the radius is 169, so index 100 at i = 3 gives (369, 200) and index
// 50 gives (284, 200). A negative index goes to the opposite side of the centre.
QPoint TfmTQRA2View2::CriPolarPoint(int i, float value, int w) {
  const int r = static_cast<int>(kPolarRadiusShare * w / 2.0);
  const double angle = qDegreesToRadians(22.5 * (i - 3));
  // A value that is not finite lands on the centre, and the clamp keeps the casts to int within
  // range.
  const double scaled = std::isfinite(value) ? std::clamp(static_cast<double>(value), -1e4, 1e4) : 0.0;
  return {static_cast<int>(std::fabs(w / 2.0 + std::cos(angle) * r * scaled / 100.0)),
          static_cast<int>(std::fabs(w / 2.0 + std::sin(angle) * r * scaled / 100.0))};
}

QImage TfmTQRA2View2::CriWheel(QSize size, PaintedTexts* texts) {
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(Qt::white);
  const int w = size.width();
  // Cut to a whole number as in CriPolarPoint, so that index 100 falls on the rim. It comes from
  // the width alone, so the wheel is meant to be square.
  const double r = static_cast<int>(kPolarRadiusShare * w / 2.0);
  const QPointF centre(w / 2.0, size.height() / 2.0);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF disc(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
  for (int i = 0; i < 16; ++i) {
    // Sector i is centred on its axis, drawn clockwise from three o'clock.
    const double axis = 22.5 * (i - 3);
    // Sector 15 has no sample colour and is grey; it carries the Ra value.
    QColor colour = i < 15 ? QColorOf(kCriColours[static_cast<std::size_t>(i)]) : QColor(0xD8, 0xD8, 0xD8);
    // One part colour to two parts white: a channel of 0 becomes 170, and 255 stays 255.
    colour =
        QColor((colour.red() + 255 * 2) / 3, (colour.green() + 255 * 2) / 3, (colour.blue() + 255 * 2) / 3);
    painter.setPen(QPen(Qt::white, 1));
    painter.setBrush(colour);
    // Qt counts in sixteenths of a degree, counterclockwise, hence the minus sign and the start at
    // the sector's clockwise end. For axis 0 it starts at -180 and spans 360, that is from -11.25
    // to 11.25 degrees.
    painter.drawPie(disc, static_cast<int>(-(axis + 11.25) * 16), static_cast<int>(22.5 * 16));
    const double a = qDegreesToRadians(axis);
    const QPointF labelAt(centre.x() + std::cos(a) * (r + 14), centre.y() + std::sin(a) * (r + 14));
    painter.setPen(Qt::black);
    painter.setFont(ReportFont(12, i == 15));
    DrawTextTold(painter, QRectF(labelAt.x() - 20, labelAt.y() - 8, 40, 16).toRect(), Qt::AlignCenter,
                 i < 15 ? QStringLiteral("R%1").arg(i + 1) : QStringLiteral("CRI"), texts);
  }
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DashLine));
  // The rings stand for the index values 25, 50, 75 and 100.
  for (int ring = 1; ring <= 4; ++ring) painter.drawEllipse(centre, r * ring / 4.0, r * ring / 4.0);
  return picture;
}

// Starts from the untouched wheel, so a polygon from an earlier entry does not remain.
void TfmTQRA2View2::DrawCriPolar(const TSPTankQItem* entry) {
  ReportItem& image = sheet_.page().At(QStringLiteral("QRImage8"));
  const QSize size = image.rect.size();
  QImage picture = wheel_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // Only indices a person can read are plotted.
  QPolygon points;
  if (entry != nullptr && HasRenderingFigures(*entry->result)) {
    const ColourResult& r = *entry->result;
    for (int i = 0; i < 16; ++i) {
      const float index = i < 15 ? r.ri[i] : r.ra;
      // A skipped index leaves no gap: the polygon joins its neighbours directly.
      if (IsMeasuredValue(index)) points << CriPolarPoint(i, index, size.width());
    }
  }
  if (!points.isEmpty()) {
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(0x3B, 0x3B, 0x3B), 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(points);
    painter.setPen(QPen(Qt::blue, 4));
    for (const QPoint& p : points)
      painter.drawRect(QRect(QPoint(p.x() - 1, p.y() - 1), QPoint(p.x() + 1, p.y() + 1)));
  }
  image.picture = picture;
  // Without clearing, the captions would pile up with repeated calls. Their extents are then
  // stretched by the same factors as the picture, so that they stay over the drawn text.
  image.paintedTexts.clear();
  const QTransform stretch = QTransform::fromScale(double(size.width()) / wheel_.width(),
                                                   double(size.height()) / wheel_.height());
  for (const PaintedText& text : wheelTexts_) image.paintedTexts.push_back({text.text, stretch.mapRect(text.extent)});
}

void TfmTQRA2View2::DrawBars(const TSPTankQItem& entry, Bars kind) {
  const ColourResult& r = *entry.result;
  struct Kind {
    const char* image;
    const char* title;
    const char* prefix;
    // One more than the number of bars: they stand at 1, 2 and so on, so 15 bars on an axis from 0
    // to 16 keep one unit free at both ends.
    double axisMaximum;
    float summary;
  };
  const Kind k = kind == Bars::Cri    ? Kind{"imgCRI", "QRlbCRI", "CRI: ", 16, r.ra}
                 : kind == Bars::Tm30 ? Kind{"imgTM30", "QRlbTM30", "TM30: ", 17, r.tm30.rf}
                 : kind == Bars::Cqs  ? Kind{"imgCQS", "QRlbCQS", "CQS: ", 16, r.cqs}
                                      : Kind{"imgTLCI", "QRlbTLCI", "TLCI: ", 25, r.tlci};
  // A new chart drops the bars of the previous kind. It also ends the life of the one chart()
  // returned before, so that reference must not be kept across calls.
  chart_ = std::make_unique<Tm30Chart>(Tm30Chart::Style::Bars, Tm30Chart::Labels::Marks);
  chart_->bottomAxis = {QString(), false, 0.0, k.axisMaximum};
  chart_->leftAxis = {QString(), true, 0.0, 100.0};
  const bool defined = HasRenderingFigures(r);
  // Bar i takes value and colour i - 1. Without rendering figures no bar is added and only the
  // empty axes are drawn.
  const auto bars = [&](const float* values, int count, const auto& colour) {
    for (int i = 1; i <= (defined ? count : 0); ++i)
      chart_->Add({static_cast<double>(i), values[i - 1], colour(static_cast<std::size_t>(i - 1)),
                   Fixed1Text(values[i - 1])});
  };
  const auto colourOf = [](const auto& table) {
    // Holds the table by reference, which works because the tables have static lifetime. The bar
    // count must not exceed the table's size.
    return [&table](std::size_t i) { return QColorOf(table[i]); };
  };
  switch (kind) {
    case Bars::Cri:
      bars(r.ri, kRenderingSamples, colourOf(kCriColours));
      break;
    case Bars::Tm30:
      bars(r.tm30.localFidelity, kTm30HueBins, [](std::size_t i) { return QColor(kTm30Colours[i]); });
      break;
    case Bars::Cqs:
      bars(r.cqsSamples, kRenderingSamples, colourOf(kCqsColours));
      break;
    case Bars::Tlci:
      bars(r.tlciSamples, kConsistencySamples, colourOf(kTlciColours));
      break;
  }
  ShowBarChart(sheet_.page(), QLatin1String(k.image), *chart_, 12);
  // The text is rebuilt from the prefix, so a second call replaces the old figure instead of
  // appending to it.
  sheet_.page().At(QLatin1String(k.title)).text =
      QLatin1String(k.prefix) + (defined ? Fixed2Text(k.summary) : QStringLiteral("N/A"));
}

// Writes every cell, with N/A when the result has no rendering figures, so no number from an
// earlier entry is left standing.
void TfmTQRA2View2::FillSampleRows(const TSPTankQItem& entry) {
  const ColourResult& r = *entry.result;
  ReportPage& page = sheet_.page();
  const bool defined = HasRenderingFigures(r);
  const auto index = [defined](float value) { return defined ? Fixed1Text(value) : QStringLiteral("N/A"); };
  for (int i = 1; i <= 15; ++i) page.At(QStringLiteral("QRlbr%1").arg(i)).text = index(r.ri[i - 1]);
  for (int i = 1; i <= 16; ++i) page.At(QStringLiteral("QRlbc%1").arg(i)).text = index(r.tm30.localFidelity[i - 1]);
  for (int i = 1; i <= 15; ++i) page.At(QStringLiteral("QRlbq%1").arg(i)).text = index(r.cqsSamples[i - 1]);
}

}  // namespace orva
