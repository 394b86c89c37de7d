/*
 * Produces a report page with a spectrum, two chromaticity diagrams, a zoomed window beside each
 * diagram and a table of features. The constructor builds the layout once, and MakeReport then
 * refills it for an entry and saves it as a PDF. The features list drives both the layout and the
 * fill of the table, so its order decides where a value is printed. The locus curves must be built
 * before the diagrams are drawn, and the sheet, chart and series are reused, so old texts and
 * pictures have to be replaced on each run.
 */
#include "reports/spectrum_test/tqra2_view.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>

#include "data/queues/sp_tank_q_item.h"
#include "reports/page/chart_captions.h"
#include "reports/page/report_numbers.h"
#include "reports/page/report_pictures.h"
#include "reports/page/spectrum_picture.h"
#include "reports/report_info.h"
#include "view/spectrum/spectrum_chart_model.h"

namespace orva {
namespace {

using Sheet = SpectrumTestSheet;

using E = const TSPTankQItem&;
using R = const ColourResult&;

// One row of the feature table: its fixed caption, the function that makes its text and the names
// of its items.
struct Feature {
  const char* caption;
  // Item name of the value label. captionName and the unit label's name are derived from it, so it
  // must be unique in the list.
  const char* value;
  std::function<QString(E, R)> text;
  // Set for rows that get a separate unit label, which makes their value label narrower.
  bool photonFlux = false;
};

QString two(const QString& v) { return QStringLiteral(":  ") + v; }

// Used for both the LUX and MEL rows, so the two change their unit together.
QString illuminanceUnit(E e) {
  return e.extendedModel != 0 ? QStringLiteral(" nits") : QStringLiteral(" lx");
}

// The feature box, column by column, ten rows each.
const std::vector<Feature>& features() {
  // Built on the first call and then shared. It holds 40 fixed rows, then R1 to R15, then the
  // flicker row: 56 in all, or five full columns and six rows of a sixth. A row inserted in the
  // middle shifts all later ones.
  static const std::vector<Feature> list = [] {
    std::vector<Feature> l = {
        {"CCT", "vcct",
         [](E e, R) { return QStringLiteral(": ") + ShownItemText(e, "CCT", " K"); }},
        {"LUX", "vlux",
         [](E e, R) { return QStringLiteral(": ") + WithUnit(ShownItemText(e, "LUX"), illuminanceUnit(e)); }},
        {"MEL", "veml",
         [](E e, R r) { return QStringLiteral(": ") + WithUnit(BySizeText(r.melanopic), illuminanceUnit(e)); }},
        {"S/P", "vsp", [](E e, R) { return QStringLiteral(": ") + ShownItemText(e, "S/P"); }},
        {"I-Time", "vtime",
         [](E, R r) {
           // The unit is chosen only after the not-applicable test, so "N/A" is printed without
           // one.
           const QString time = Fixed0Text(static_cast<float>(r.integrationTime));
           if (time == QLatin1String(kNotApplicableText)) return QStringLiteral(": N/A");
           return QStringLiteral(": ") + time +
                  (r.microsecondExposure != 0 ? QStringLiteral(" us") : QStringLiteral(" ms"));
         }},
        {"Purity", "vpty", [](E e, R) { return two(ShownItemText(e, "Purity", "%")); }},
        {"IRR", "virr", [](E e, R) { return two(ShownItemText(e, "IRR", " W/m^2")); }},
        {"fc", "vfc", [](E e, R) { return two(ShownItemText(e, "fc")); }},
        {"LambdaD", "vld",
         [](E e, R) { return two(ShownItemText(e, "LambdaD", " nm")); }},
        {"LambdaP", "vlp", [](E e, R) { return two(ShownItemText(e, "LambdaP", " nm")); }},
        {"LambdaPV", "vlpv", [](E e, R) { return two(ShownItemText(e, "LambdaPV", " mW/m^2")); }},
        {"x", "vx", [](E e, R) { return two(ShownItemText(e, "x")); }},
        {"y", "vy", [](E e, R) { return two(ShownItemText(e, "y")); }},
        {"u'", "vu", [](E e, R) { return two(ShownItemText(e, "u'")); }},
        {"v'", "vv", [](E e, R) { return two(ShownItemText(e, "v'")); }},
        {"x10", "vx10", [](E e, R) { return two(ShownItemText(e, "x10")); }},
        {"y10", "vy10", [](E e, R) { return two(ShownItemText(e, "y10")); }},
        {"u'10", "vu10", [](E e, R) { return two(ShownItemText(e, "u'10")); }},
        {"v'10", "vv10", [](E e, R) { return two(ShownItemText(e, "v'10")); }},
        {"X", "vxx", [](E e, R) { return two(ShownItemText(e, "X")); }},
        {"Y", "vyy", [](E e, R) { return two(ShownItemText(e, "Y")); }},
        {"Z", "vzz", [](E e, R) { return two(ShownItemText(e, "Z")); }},
        {"Duv", "vduv", [](E e, R) { return two(ShownItemText(e, "Duv")); }},
        {"delta-x", "vdx", [](E e, R) { return two(ShownItemText(e, "deltax")); }},
        {"delta-y", "vdy", [](E e, R) { return two(ShownItemText(e, "deltay")); }},
        {"delta-u'", "vdu", [](E e, R) { return two(ShownItemText(e, "deltau'")); }},
        {"delta-v'", "vdv", [](E e, R) { return two(ShownItemText(e, "deltav'")); }},
        {"CQS", "vcqs", [](E e, R) { return two(ShownItemText(e, "CQS")); }},
        {"CRI", "vcri", [](E e, R) { return two(ShownItemText(e, "CRI")); }},
        {"GAI", "vgai", [](E e, R) { return two(ShownItemText(e, "GAI")); }},
        {"TLCI", "vtlci", [](E e, R) { return two(ShownItemText(e, "TLCI")); }},
        {"Rf", "vrf", [](E e, R) { return two(ShownItemText(e, "Rf")); }},
        {"Rg", "vrg", [](E e, R) { return two(ShownItemText(e, "Rg")); }},
        {"PPFD", "vppfd", [](E e, R) { return two(ShownItemText(e, "PPFD")); }, true},
        {"PFD-R", "vpfdr", [](E e, R) { return two(ShownItemText(e, "PFD-R")); }, true},
        {"PFD-G", "vpfdg", [](E e, R) { return two(ShownItemText(e, "PFD-G")); }, true},
        {"PFD-B", "vpfdb", [](E e, R) { return two(ShownItemText(e, "PFD-B")); }, true},
        {"PFD-UV", "vpfduv", [](E e, R) { return two(ShownItemText(e, "PFD-UV")); }, true},
        {"PFD-FR", "vpfdfr", [](E e, R) { return two(ShownItemText(e, "PFD-FR")); }, true},
        {"PFD", "vpfd", [](E e, R) { return two(ShownItemText(e, "PFD")); }, true},
    };
    // Both arrays are static, so the row functions, which capture only n, can still read the
    // captions after this builder has returned.
    static const char* const kR[15] = {"vr1", "vr2",  "vr3",  "vr4",  "vr5",  "vr6",  "vr7", "vr8",
                                       "vr9", "vr10", "vr11", "vr12", "vr13", "vr14", "vr15"};
    static const char* const kRCaptions[15] = {"R1", "R2",  "R3",  "R4",  "R5",  "R6",  "R7", "R8",
                                               "R9", "R10", "R11", "R12", "R13", "R14", "R15"};
    for (int n = 0; n < 15; ++n)
      l.push_back({kRCaptions[n], kR[n], [n](E e, R) { return two(ShownItemText(e, kRCaptions[n])); }});
    l.push_back({"Pct Flicker", "vflk",
                 [](E e, R) { return two(ShownItemText(e, "Pct Flicker", " %")); }});
    return l;
  }();
  return list;
}

constexpr int kFeatureRowsPerColumn = 10;
constexpr int kFeatureColumnWidth = 244;
constexpr int kTestFeatureBoxRight = 40 + 1465;

// "vcct" gives "QRLabel_vcct"; the flicker row alone has a name outside this pattern. build and
// FillFeatures both go through here, which keeps creation and lookup in step.
QString captionName(const Feature& f) {
  return QLatin1String(f.value) == QLatin1String("vflk")
             ? QStringLiteral("QRLabel44")
             : QStringLiteral("QRLabel_") + QLatin1String(f.value);
}

// Needs an exact, case-sensitive match of the model name; for other models FillFeatures blanks the
// flicker row.
bool showsFlicker(const QString& model) {
  return model == QStringLiteral("TZ840C") || model == QStringLiteral("QEX470");
}

// One isotemperature line: its centre and slope in CIE 1960 (u, v), the same in CIE 1931 (x, y),
// and the temperature of its label. The drawing multiplies v by 1.5 to get the v' of the CIE 1976
// diagram.
struct IsoLine {
  double u, v, slopeUv, x, y, slopeXy;
  int kelvin;
};

// Runs from the hottest to the coolest line, and labels are drawn in that order. The x, y slope
// turns from negative to positive between 6667 K and 5000 K, where the line passes the vertical;
// the u, v slopes are all negative.
constexpr IsoLine kIsoLines[12] = {
    {0.18388, 0.27709, -0.32675, 0.25645, 0.25763, -1.01403, 20000},
    {0.19032, 0.29326, -0.47888, 0.28063, 0.28828, -1.93507, 10000},
    {0.19962, 0.30921, -0.70471, 0.31101, 0.32116, -6.18336, 6667},
    {0.21142, 0.32312, -1.0182, 0.3451, 0.35162, 11.17883, 5000},
    {0.22511, 0.33439, -1.4512, 0.38045, 0.37676, 3.6873, 4000},
    {0.2401, 0.34308, -2.0637, 0.41502, 0.39535, 2.44455, 3333},
    {0.25591, 0.34951, -2.9641, 0.44746, 0.40742, 1.92863, 2857},
    {0.27218, 0.35407, -4.3633, 0.47701, 0.41368, 1.64291, 2500},
    {0.28863, 0.35714, -6.7262, 0.50338, 0.41525, 1.45962, 2222},
    {0.30505, 0.35907, -11.324, 0.52669, 0.41331, 1.33101, 2000},
    {0.32129, 0.36011, -23.325, 0.54712, 0.40882, 1.23522, 1818},
    {0.33724, 0.36051, -116.45, 0.56508, 0.40271, 1.16074, 1667},
};

constexpr double kPi = 3.1415926;

// Converting a double outside int's range is undefined, so the value is limited to a million
// either way first, and NaN or infinity becomes 0. The fraction is cut towards zero: 12.9 gives 12
// and -12.9 gives -12.
int truncatedToPixel(double value) {
  return static_cast<int>(std::clamp(std::isfinite(value) ? value : 0.0, -1e6, 1e6));
}

}  // namespace

// The sheet is made as page 1. It takes over the folder argument, so the body asks the sheet for
// the folder.
TfmTQRA2View::TfmTQRA2View(QWidget* owner, QString programFolder)
    : ReportForm(owner, "fmTQRA2View", "TfmTQRA2View"),
      sheet_(1, ProgramFolderOrOwn(std::move(programFolder))),
      chart_(std::make_unique<SpectrumChartModel>()) {
  cie1931_ = ReportPicture(sheet_.programFolder(), kUnitCie1931Picture,
                           {kUnitDiagramPictureSide, kUnitDiagramPictureSide});
  cie1976_ = ReportPicture(sheet_.programFolder(), kUnitCie1976Picture,
                           {kUnitDiagramPictureSide, kUnitDiagramPictureSide});
  // KeepCaptions follows build because the labels must be on the page first. The area series is
  // created once here and refilled for every report.
  build();
  sheet_.KeepCaptions();
  UseReportChartLook(*chart_);
  series_ = chart_->CreateSeries(ChartSeries::Kind::Area);
}

TfmTQRA2View::~TfmTQRA2View() = default;

void TfmTQRA2View::build() {
  ReportPage& page = sheet_.page();
  sheet_.AddSectionTitle("QRImage6", "QRLSp", 95, 385, "Spectrum");
  page.AddPicture(QStringLiteral("imgSpectrum"), Sheet::Detail(38, 450, 1468, 368), QImage());

  page.AddPicture(QStringLiteral("QRImage7"), Sheet::Detail(40, 861, 30, 30),
                  ReportPicture(sheet_.programFolder(), kSquarePicture, {30, 30}));
  page.AddLabel(QStringLiteral("lab1931"), Sheet::Detail(80, 855, 680, 46), QStringLiteral("CIE1931"), 37);
  page.AddPicture(QStringLiteral("QRImage8"), Sheet::Detail(782, 861, 30, 30),
                  ReportPicture(sheet_.programFolder(), kSquarePicture, {30, 30}));
  page.AddLabel(QStringLiteral("lab1976"), Sheet::Detail(822, 855, 680, 46), QStringLiteral("CIE1976"), 37);
  // These four pictures stay empty until DrawDiagram. The zoom items' rectangles also set how
  // large a window is cut out, so resizing one changes what it shows.
  page.AddPicture(QStringLiteral("img1931"), Sheet::Detail(40, 913, 360, 360), QImage());
  page.AddPicture(QStringLiteral("img1931Z"), Sheet::Detail(406, 913, 360, 360), QImage());
  page.AddPicture(QStringLiteral("img1976"), Sheet::Detail(782, 913, 360, 360), QImage());
  page.AddPicture(QStringLiteral("img1976Z"), Sheet::Detail(1148, 913, 354, 360), QImage());

  sheet_.AddSectionTitle("QRImage9", "QRLFea", 95, 1305, "Feature");
  page.AddPicture(QStringLiteral("imgFeature"), Sheet::Detail(40, 1368, 1465, 330),
                  ReportPicture(sheet_.programFolder(), kFeatureBoxPicture, {1465, 330}));
  const std::vector<Feature>& list = features();
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Index 40, the R1 row, gives column 4 and row 0, so x = 52 + 4 * 244 = 1028 and y = 1378. The
    // flicker row at index 55 lands in column 5, row 5, at x = 1272 and y = 1533.
    const int column = static_cast<int>(i) / kFeatureRowsPerColumn;
    const int row = static_cast<int>(i) % kFeatureRowsPerColumn;
    const int x = 52 + column * kFeatureColumnWidth;
    const int y = 1378 + row * 31;
    page.AddLabel(captionName(list[i]), Sheet::Detail(x, y, 100, 26), QLatin1String(list[i].caption), 15)
        .bold = true;
    // A value ends a blank's width before its unit label, or at its column's or the box's end.
    const int end = list[i].photonFlux ? x + 172 - 4 : std::min(x + kFeatureColumnWidth, kTestFeatureBoxRight) - 4;
    // An ordinary value gets 244 - 4 - 100 = 140 pixels. In the sixth column the box's edge at
    // 1505 cuts this to 129. A photon flux value gets 68, and its unit label starts 4 pixels after
    // it.
    page.AddLabel(QLatin1String(list[i].value), Sheet::Detail(x + 100, y, end - x - 100, 26), QString(), 15);
    if (list[i].photonFlux)
      page.AddLabel(QStringLiteral("QRLabel_u") + QLatin1String(list[i].value),
                    Sheet::Detail(x + 172, y + 3, std::min(x + kFeatureColumnWidth, kTestFeatureBoxRight) - 4 - x - 172, 20),
                    QStringLiteral("umolm-2s-1"), 11);
  }
}

// Returns a reference to the stored curve, which is empty until BuildLocus has run.
const std::vector<LocusPoint>& TfmTQRA2View::locus(CieMode mode) const {
  return mode == CieMode::Cie1931 ? locus1931_ : locus1976_;
}

// ApplyCaptions comes before FillFeatures, which then writes the table's own fixed captions over
// whatever the caption file set for them. BuildLocus has to precede both diagrams. The result is
// that of saving the PDF.
bool TfmTQRA2View::MakeReport(const TSPTankQItem& entry, const TQRItemInfo& info) {
  const QString path = Sheet::PagePath(info.FileName, 1);
  sheet_.ApplyCaptions(info.CaptionFile, info.LangCode);
  BuildLocus();
  sheet_.FillBasic(entry, info);
  FillFeatures(entry);
  DrawSpectrum(entry);
  sheet_.FillHeader(entry, info);
  DrawDiagram(entry, CieMode::Cie1931);
  DrawDiagram(entry, CieMode::Cie1976);
  return sheet_.SavePdf(path);
}

void TfmTQRA2View::FillFeatures(const TSPTankQItem& entry) {
  ReportPage& page = sheet_.page();
  const bool flicker = showsFlicker(entry.model);
  for (const Feature& f : features()) {
    ReportItem& caption = page.At(captionName(f));
    ReportItem& value = page.At(QLatin1String(f.value));
    value.text = f.text(entry, *entry.result);
    // Written on every run, because an earlier entry may have blanked the flicker caption and this
    // one may need it back.
    caption.text = QLatin1String(f.caption);
    if (QLatin1String(f.value) == QLatin1String("vflk") && !flicker) {
      caption.text.clear();
      value.text.clear();
    }
  }
}

// The chart takes its size from the page item before it is rendered. The series is filled and
// attached before FitChartAxes, so that the axes are fitted to this entry's data.
void TfmTQRA2View::DrawSpectrum(const TSPTankQItem& entry) {
  ReportItem& picture = sheet_.page().At(QStringLiteral("imgSpectrum"));
  chart_->size = picture.rect.size();
  series_->penVisible = false;
  series_->transparency = 20;
  FillSpectrumArea(*series_, *entry.result->mainSpectrum, entry.result->peakValue);
  series_->active = true;
  chart_->Attach(series_);
  FitChartAxes(*chart_);
  ShowChart(sheet_.page(), QStringLiteral("imgSpectrum"), *chart_, SpectrumCaptions(15));
}

void TfmTQRA2View::BuildLocus() {
  // The namespace must be spelled out: inside the class the plain name finds this method and hides
  // the free function.
  locus1931_ = orva::BuildLocus(CieMode::Cie1931);
  locus1976_ = orva::BuildLocus(CieMode::Cie1976);
}

// Turns a coordinate from 0 to 1 into a pixel, leaving a left margin of 1/16 of the width and a
// bottom margin of 20/512 of the height. On 512 by 512 pixels the margins are 32 and 20, so (0.5,
// 0.5) lands at x = 32 + 240 = 272 and y = 512 - (20 + 246) = 246.
QPoint TfmTQRA2View::DiagramPixel(double a, double b, int w, int h) {
  const int ml = static_cast<int>(w * 0.0625);
  const int mb = static_cast<int>(h * 0.0390625);
  return {truncatedToPixel(ml + a * (w - ml)), truncatedToPixel(h - (mb + b * (h - mb)))};
}

TfmTQRA2View::IsoLabel TfmTQRA2View::IsoTemperatureLabel(int line, CieMode mode, int w, int h) {
  const IsoLine& iso = kIsoLines[line];
  const bool cie1931 = mode == CieMode::Cie1931;
  const QPoint centre = cie1931 ? DiagramPixel(iso.x, iso.y, w, h) : DiagramPixel(iso.u, iso.v * 1.5, w, h);
  const double theta = std::atan(cie1931 ? iso.slopeXy : iso.slopeUv);
  const bool positive = (cie1931 ? iso.slopeXy : iso.slopeUv) > 0.0;
  const double k = positive ? -1.0 : 1.0;
  const double turn = positive ? kPi : 0.0;
  const double phi = theta - turn / 18.0;
  // y counts upwards in the drawing's terms: rows go the other way.
  const QPointF at(centre.x() - 70.0 * k * std::cos(phi), centre.y() + 70.0 * k * std::sin(phi));
  return {at, static_cast<int>((std::trunc(turn) + theta) * 1800.0 / kPi)};
}

// Works in two stages on one full-size copy. The locus and the point's cross go on first, and the
// scaled overview is taken from that. The isotemperature lines are added afterwards, so they
// appear in the zoom only.
void TfmTQRA2View::DrawDiagram(const TSPTankQItem& entry, CieMode mode) {
  const bool cie1931 = mode == CieMode::Cie1931;
  // RGB32 is a format QPainter can draw on, which is not true of indexed images. The stored base
  // picture is left unmarked.
  QImage diagram = (cie1931 ? cie1931_ : cie1976_).convertToFormat(QImage::Format_RGB32);
  const int w = diagram.width();
  const int h = diagram.height();
  const ColourResult& r = *entry.result;
  const QPoint point =
      cie1931 ? DiagramPixel(r.yxy[1], r.yxy[2], w, h) : DiagramPixel(r.yuvPrime[1], r.yuvPrime[2], w, h);
  {
    QPainter painter(&diagram);
    painter.setPen(QPen(Qt::red, 5));
    QPolygon curve;
    for (const LocusPoint& p : locus(mode)) curve << DiagramPixel(p.first, p.second, w, h);
    painter.drawPolyline(curve);
    painter.setPen(QPen(Qt::blue, 5));
    // Arms of 40 pixels at full size: they keep that length in the zoom and change with the
    // scaling in the overview.
    painter.drawLine(point.x() + 40, point.y(), point.x() - 40, point.y());
    painter.drawLine(point.x(), point.y() + 40, point.x(), point.y() - 40);
  }

  ReportPage& page = sheet_.page();
  ReportItem& main = page.At(cie1931 ? QStringLiteral("img1931") : QStringLiteral("img1976"));
  ReportItem& zoom = page.At(cie1931 ? QStringLiteral("img1931Z") : QStringLiteral("img1976Z"));
  // The zoom's width is also used for both sides of the overview, so that is 360 pixels for CIE
  // 1931 and 354 for CIE 1976.
  const int side = zoom.rect.width();
  QImage whole = diagram.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // Drops the texts recorded for the previous entry; the grid records its own captions again.
  main.paintedTexts.clear();
  DrawDiagramGrid(whole, &main.paintedTexts);
  main.picture = whole;

  PaintedTexts isoTexts;
  {
    QPainter painter(&diagram);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(Qt::NoBrush);
    painter.setFont(ReportFont(13));
    for (int line = 0; line < 12; ++line) {
      const IsoLine& iso = kIsoLines[line];
      const QPoint centre =
          cie1931 ? DiagramPixel(iso.x, iso.y, w, h) : DiagramPixel(iso.u, iso.v * 1.5, w, h);
      const double theta = std::atan(cie1931 ? iso.slopeXy : iso.slopeUv);
      // Half of the line's 60-pixel length. The vertical part is negated because pixel rows grow
      // downwards.
      const QPointF d(30.0 * std::cos(theta), -30.0 * std::sin(theta));
      painter.drawLine(QPointF(centre) - d, QPointF(centre) + d);
      const IsoLabel label = IsoTemperatureLabel(line, mode, w, h);
      painter.save();
      painter.translate(label.at);
      // QPainter turns clockwise for positive degrees, so the sign is reversed and the tenths are
      // divided out. Translating first makes the label turn about its own start.
      painter.rotate(-label.tenths / 10.0);
      // Where the lines crowd, a label that would run into one already drawn is left out.
      const QString text = QString::number(iso.kelvin) + QLatin1Char('K');
      // The text's box is put through the current shift and rotation, which gives its upright
      // bounding box in diagram pixels, the same terms as the labels already recorded.
      const QRect extent = painter.transform().mapRect(
          QRect(0, -painter.fontMetrics().ascent(), painter.fontMetrics().horizontalAdvance(text),
                painter.fontMetrics().height()));
      // Labels keep at least a 3-pixel margin from each other. Since the hottest lines come first,
      // a cooler line's label is the one that gives way.
      const bool clear = std::none_of(isoTexts.begin(), isoTexts.end(), [&](const PaintedText& drawn) {
        return drawn.extent.adjusted(-3, -3, 3, 3).intersects(extent);
      });
      if (clear) DrawTextTold(painter, QPointF(0, 0), text, &isoTexts);
      painter.restore();
    }
  }
  // The window around the point, pixel for pixel; white where it reaches past the diagram.
  const int zh = zoom.rect.height();
  QImage detail(side, zh, QImage::Format_RGB32);
  detail.fill(Qt::white);
  {
    QPainter painter(&detail);
    // Shifts the diagram so that the measured point falls in the middle of the window. For a point
    // at (500, 400) and a 360 by 360 window the offset is (-320, -220), which puts the point at
    // (180, 180).
    painter.drawImage(QPoint(-(point.x() - side / 2), -(point.y() - zh / 2)), diagram);
  }
  zoom.picture = detail;
  // The zoom cuts the labels at its edges as it cuts the lines.
  const QPoint offset(-(point.x() - side / 2), -(point.y() - zh / 2));
  zoom.paintedTexts.clear();
  for (const PaintedText& text : isoTexts) {
    // Moves each recorded label by the same offset as the picture and cuts it to the window;
    // labels wholly outside are dropped.
    const QRect shown = text.extent.translated(offset) & detail.rect();
    if (!shown.isEmpty()) zoom.paintedTexts.push_back({text.text, shown});
  }
}

// Draws dotted lines for 0 to 0.9 on both axes straight onto the given picture and records the
// captions in texts.
void TfmTQRA2View::DrawDiagramGrid(QImage& picture, PaintedTexts* texts) {
  const int w = picture.width();
  const int h = picture.height();
  QPainter painter(&picture);
  painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DotLine));
  painter.setBrush(Qt::NoBrush);
  painter.setFont(ReportFont(16));
  // The captions under the lines keep their whole height on the picture.
  const int bottomCaption = std::min(h - 15, h - QFontMetrics(painter.font()).height());
  // The same margins as in DiagramPixel, 32/512 on the left and 20/512 at the bottom, so the grid
  // matches the plotted points. If one changes, the other must too.
  const double m = w * 32.0 / 512.0;
  const double c = h - h * 20.0 / 512.0;
  for (int i = 0; i <= 9; ++i) {
    const QString label = i == 0 ? QStringLiteral("0") : QStringLiteral("0.%1").arg(i);
    const double x = m + i * (w - m) * 0.1;
    painter.drawLine(truncatedToPixel(x), 0, truncatedToPixel(x), h);
    DrawTextTold(painter, QRect(truncatedToPixel(x + 5), bottomCaption, 40, h - bottomCaption), Qt::AlignLeft | Qt::AlignTop,
                 label, texts);
    const double y = c - i * c * 0.1;
    painter.drawLine(0, truncatedToPixel(y), w, truncatedToPixel(y));
    // The 18-pixel caption box ends on its line, so the number stands just above it.
    DrawTextTold(painter, QRect(5, truncatedToPixel(y - 18), 40, 18), Qt::AlignLeft | Qt::AlignTop, label, texts);
  }
}

}  // namespace orva
