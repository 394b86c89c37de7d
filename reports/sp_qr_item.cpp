#include "reports/sp_qr_item.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <functional>

#include "data/items/item_dictionary.h"
#include "data/items/number_format.h"
#include "data/queues/sp_tank_q_item.h"
#include "instrument/text/text_routines.h"
#include "reports/page/entry_page_parts.h"
#include "reports/page/jpeg_encoder.h"
#include "reports/page/page_pdf.h"
#include "reports/page/report_header.h"
#include "reports/page/report_numbers.h"
#include "reports/page/report_pictures.h"
#include "view/spectrum/spectrum_chart_model.h"
#include "view/spectrum/spectrum_chart_painter.h"

namespace orva {
namespace {

constexpr QRect kSpectrumPicture(24, 715, 664, 328);  // within the detail band
constexpr int kPeakLabelSpan = 625;
constexpr double kFirstCaption = 360.0;
constexpr int kBarLeft = 734;
constexpr int kBarTop = 363;
constexpr int kBarStep = 19;
constexpr int kBarHeight = 8;

QString featureName(int row, int column) { return QStringLiteral("QRLabelF%1_%2").arg(row).arg(column); }

constexpr int kFeatureColumns[8] = {39, 185, 305, 448, 578, 734, 842, 934};
constexpr int kFeatureBoxLeft = 36;
constexpr int kFeatureBoxRight = kFeatureBoxLeft + 1004;
// The first column's texts keep clear of the box's frame, as the last column's do.
constexpr int kFeatureInset = 10;
constexpr int kFeatureRows[7] = {1099, 1134, 1169, 1206, 1241, 1276, 1311};

using CellText = std::function<QString(const TSPTankQItem&, const ColourResult&)>;

struct FeatureCell {
  int row;
  int column;
  CellText text;
};

// The R cells: a prefix and the number, or the cell's own not-measured text.
CellText rCell(int n) {
  static const char* const kPrefixes[TspQRItem::kBars] = {
      "R1     : ", "R2     : ", "R3  : ", "R4  : ", "R5  : ",  "R6  : ", "R7  : ", "R8  : ",
      "R9   : ", "R10 : ",     "R11 : ", "R12 : ", "R13 : ", "R14 : ", "R15 : "};
  return [n](const TSPTankQItem&, const ColourResult& r) {
    const float value = r.ri[n - 1];
    if (value == -999.0f) return n == 9 ? QStringLiteral("R9  : N/A") : QStringLiteral("R%1 : N/A").arg(n);
    return QLatin1String(kPrefixes[n - 1]) + Fixed1Text(value);
  };
}

const std::vector<FeatureCell>& featureCells() {
  using E = const TSPTankQItem&;
  using R = const ColourResult&;
  static const std::vector<FeatureCell> cells = {
      {1, 1,
       [](E, R r) {
         return QStringLiteral("CCT      : ") + Fixed0Text(static_cast<float>(r.cct)) + QStringLiteral("K");
       }},
      {1, 2, [](E, R r) { return QStringLiteral("x10      : ") + Fixed4Text(r.yxy10[1]); }},
      {1, 3, [](E, R r) { return QStringLiteral("\u0394 x         : ") + Fixed4Text(r.deltaX); }},
      {1, 4, [](E, R r) { return QStringLiteral("Duv        : ") + Fixed4Text(r.duv); }},
      {1, 5, [](E, R r) { return QStringLiteral("IRR            : ") + BySizeText(r.irradiance); }},
      {1, 6, [](E, R r) { return QStringLiteral("PFD-G : ") + BySizeText(r.pfdG); }},
      {1, 7, rCell(2)},
      {1, 8, rCell(9)},
      {2, 1,
       [](E e, R r) {
         return (e.extendedModel != 0 ? QStringLiteral("Lv        : ") : QStringLiteral("LUX      : ")) +
                BySizeText(r.illuminance);
       }},
      {2, 2, [](E, R r) { return QStringLiteral("y10      : ") + Fixed4Text(r.yxy10[2]); }},
      {2, 3, [](E, R r) { return QStringLiteral("\u0394 y         : ") + Fixed4Text(r.deltaY); }},
      {2, 4, [](E, R r) { return QStringLiteral("S/P         : ") + Fixed2Text(r.spRatio); }},
      {2, 5,
       [](E, R r) {
         return QStringLiteral("Pct Flicker : ") + Fixed2Text(100.0f * r.percentFlicker) +
                QStringLiteral(" %");
       }},
      {2, 6, [](E, R r) { return QStringLiteral("PFD-R : ") + BySizeText(r.pfdR); }},
      {2, 7, rCell(3)},
      {2, 8, rCell(10)},
      {3, 1,
       [](E, R r) {
         const QString time = Fixed0Text(static_cast<float>(r.integrationTime));
         if (time == QStringLiteral("-999")) return QStringLiteral("I-Time  : N/A");
         return QStringLiteral("I-Time  : ") + time + (r.microsecondExposure != 0 ? QStringLiteral("us") : QStringLiteral("ms"));
       }},
      {3, 2, [](E, R r) { return QStringLiteral("u'10     : ") + Fixed4Text(r.yuvPrime10[1]); }},
      {3, 3, [](E, R r) { return QStringLiteral("\u0394 u'        : ") + Fixed4Text(r.deltaUPrime); }},
      {3, 4, [](E, R r) { return QStringLiteral("fc           : ") + BySizeText(r.footCandles); }},
      {3, 5, [](E, R r) { return QStringLiteral("Flicker Idx : ") + Fixed4Text(r.flickerIndex); }},
      {3, 6, [](E, R r) { return QStringLiteral("PFD     : ") + BySizeText(r.pfd); }},
      {3, 7, rCell(4)},
      {3, 8, rCell(11)},
      {4, 1, [](E, R r) { return QStringLiteral("x           : ") + Fixed4Text(r.yxy[1]); }},
      {4, 2, [](E, R r) { return QStringLiteral("v'10     : ") + Fixed4Text(r.yuvPrime10[2]); }},
      {4, 3, [](E, R r) { return QStringLiteral("\u0394 v'        : ") + Fixed4Text(r.deltaVPrime); }},
      {4, 4, [](E, R r) { return QStringLiteral("Rf          : ") + Fixed1Text(r.tm30.rf); }},
      {4, 5, [](E, R r) { return QStringLiteral("PPFD          : ") + BySizeText(r.ppfd); }},
      {4, 6,
       [](E, R r) {
         return QStringLiteral("Purity : ") + Fixed2Text(100.0f * r.purity) + QStringLiteral("%");
       }},
      {4, 7, rCell(5)},
      {4, 8, rCell(12)},
      {5, 1, [](E, R r) { return QStringLiteral("y           : ") + Fixed4Text(r.yxy[2]); }},
      {5, 2, [](E, R r) { return QStringLiteral("X          : ") + Fixed2Text(r.xyz[0]); }},
      {5, 3, [](E, R r) { return QStringLiteral("\u03BBD          : ") + Fixed0Text(r.dominantWavelength); }},
      {5, 4, [](E, R r) { return QStringLiteral("Rg         : ") + Fixed1Text(r.tm30.rg); }},
      {5, 5, [](E, R r) { return QStringLiteral("PFD-UV      : ") + BySizeText(r.pfdUv); }},
      {5, 6, [](E, R r) { return QStringLiteral("CQS    : ") + Fixed1Text(r.cqs); }},
      {5, 7, rCell(6)},
      {5, 8, rCell(13)},
      {6, 1, [](E, R r) { return QStringLiteral("u'          : ") + Fixed4Text(r.yuvPrime[1]); }},
      {6, 2, [](E, R r) { return QStringLiteral("Y          : ") + Fixed2Text(r.xyz[1]); }},
      {6, 3, [](E, R r) { return QStringLiteral("\u03BBP          : ") + Fixed0Text(r.peakWavelength); }},
      {6, 4, [](E, R r) { return QStringLiteral("GAI       : ") + Fixed1Text(r.gai); }},
      {6, 5, [](E, R r) { return QStringLiteral("PFD-FR      : ") + BySizeText(r.pfdFr); }},
      {6, 6, [](E, R r) { return QStringLiteral("CRI    : ") + Fixed1Text(r.ra); }},
      {6, 7, rCell(7)},
      {6, 8, rCell(14)},
      {7, 1, [](E, R r) { return QStringLiteral("v'          : ") + Fixed4Text(r.yuvPrime[2]); }},
      {7, 2, [](E, R r) { return QStringLiteral("Z          : ") + Fixed2Text(r.xyz[2]); }},
      {7, 3, [](E, R r) { return QStringLiteral("\u03BBPV        : ") + BySizeText(r.peakValue); }},
      {7, 4, [](E, R r) { return QStringLiteral("TLCI      : ") + Fixed1Text(r.tlci); }},
      {7, 5, [](E, R r) { return QStringLiteral("PFD-B        : ") + BySizeText(r.pfdB); }},
      {7, 6, rCell(1)},
      {7, 7, rCell(8)},
      {7, 8, rCell(15)},
  };
  return cells;
}

QString basicTitle(const QString& name) {
  static const std::pair<const char*, const char16_t*> kTitles[] = {
      {"deltax", u"\u0394x"},    {"deltay", u"\u0394y"},     {"deltau'", u"\u0394u'"},   {"deltav'", u"\u0394v'"},
      {"LambdaD", u"\u03BBD"},   {"lambdaD", u"\u03BBD"},    {"LambdaP", u"\u03BBP"},    {"lambdaP", u"\u03BBP"},
      {"LambdaPV", u"\u03BBPV"}, {"lambdaPV", u"\u03BBPV"}};
  for (const auto& [key, title] : kTitles)
    if (name == QLatin1String(key)) return QString::fromUtf16(title);
  return name;
}

}  // namespace

TspQRItem::TspQRItem(QWidget* owner, QString programFolder)
    : ReportForm(owner, "spQRItem", "TspQRItem"),
      programFolder_(ProgramFolderOrOwn(std::move(programFolder))),
      page_(QSize(kPageWidth, kPageHeight)),
      chart_(std::make_unique<SpectrumChartModel>()) {
  cie1931_ = ReportPicture(programFolder_, kCie1931Picture, {318, 314});
  cie1976_ = ReportPicture(programFolder_, kCie1976Picture, {318, 314});
  vectorBackground_ = ReportPicture(programFolder_, kTm30Picture, {280, 280});
  buildPage();
  HideBarsR1ToR8();
  HideBarsR9ToR15();
  ResetBarColours();
  // The plot starts where the peak label expects it.
  area_ = SetUpEntrySpectrumChart(*chart_, kSpectrumPicture.size(), kPeakLabelSpan);
}

TspQRItem::~TspQRItem() = default;

void TspQRItem::SetLanguage(const IniFile* languageFile, const QString& code) {
  languageFile_ = languageFile;
  languageCode_ = code;
}

void TspQRItem::addSectionTitle(const char* square, const char* name, int x, int y, const char* title, int width) {
  AddEntrySectionTitle(page_, programFolder_, square, name, x, y, title, width);
}

void TspQRItem::buildPage() {
  page_.AddPicture(QStringLiteral("QRImagef4"), EntryDetail(36, 52, 684, 227),
                   ReportPicture(programFolder_, kInformationBoxPicture, {684, 227}));
  page_.AddPicture(QStringLiteral("QRImagef5"), EntryDetail(733, 52, 283, 227),
                   ReportPicture(programFolder_, kBasicBoxPicture, {283, 227}));
  page_.AddPicture(QStringLiteral("QRImagef6"), EntryDetail(36, 1090, 1004, 248),
                   ReportPicture(programFolder_, kFeatureBoxPicture, {1004, 248}));
  page_.AddPicture(QStringLiteral("QRImagef3"), EntryDetail(705, 358, 323, 305),
                   ReportPicture(programFolder_, kCriPicture, {323, 305}));

  page_.AddLabel(QStringLiteral("QRLTit"), QRect(38, 36, 1049, 54), QStringLiteral("SPECTRUM TEST REPORT"), 32,
                 Qt::AlignCenter);
  page_.AddLabel(QStringLiteral("QRLDate"), QRect(38, 96, 525, 34), QStringLiteral("Date :"), 19,
                 Qt::AlignRight | Qt::AlignTop);
  page_.AddLabel(QStringLiteral("QRLabel25"), QRect(568, 96, 1085 - 568, 34), QString(), 19);

  addSectionTitle("QRImage1", "QRLInf", 66, 15, "Information", 650);
  addSectionTitle("QRImage2", "QRLbic", 776, 15, "BASIC", 260);
  addSectionTitle("QRImage3", "QRLabel6", 66, 308, "CIE1931", 300);
  addSectionTitle("QRImage4", "QRLabel8", 408, 308, "CIE1976", 290);
  addSectionTitle("QRImage5", "QRLabel9", 776, 308, "CRI", 260);
  addSectionTitle("QRImage6", "QRLSp", 66, 685, "Spectrum", 640);
  addSectionTitle("QRImage7", "QRLabel32", 776, 685, "Color Vector Graphic", 260);
  addSectionTitle("QRImage10", "QRLFea", 68, 1053, "Features", 960);

  AddEntryInformation(page_, {QPoint(43, 67), QPoint(416, 67), QPoint(43, 115), QPoint(416, 115), QPoint(43, 155)},
                      kMemoWidth, 36 + 684);

  const int basicRows[5] = {67, 110, 153, 197, 242};
  const char* const basicTitles[5] = {"QRLabel5", "QRLabel12", "QRLabel14", "QRLabel16", "QRLabel19"};
  const char* const basicValues[5] = {"QRLabel11", "QRLabel13", "QRLabel15", "QRLabel17", "QRLabel22"};
  for (int i = 0; i < 5; ++i) {
    page_.AddLabel(QLatin1String(basicTitles[i]), EntryDetail(766, basicRows[i], 875 - 766 - 4, 36), QString(), 23)
        .elide = true;
    page_.AddLabel(QLatin1String(basicValues[i]), EntryDetail(875, basicRows[i], 733 + 283 - 875 - 6, 36), QString(), 23);
  }

  page_.AddPicture(QStringLiteral("QRImagef1"), EntryDetail(25, 345, 318, 314), cie1931_);
  page_.AddPicture(QStringLiteral("QRImagef2"), EntryDetail(371, 345, 318, 314), cie1976_);
  // Axis captions of the two pictures: x = 0 at column 53 of a 640-pixel picture, a tenth every
  // 65.56 (CIE 1931) or 84.29 (CIE 1976) picture pixels.
  struct Axis {
    int left;
    double step;
    int tenths;
  };
  const Axis axes[2] = {{25, 65.5555, 9}, {371, 84.28571, 7}};
  for (int a = 0; a < 2; ++a) {
    const double scale = 318.0 / kChromaticityPictureSide;
    for (int k = 0; k <= axes[a].tenths; ++k) {
      const QString caption = k == 0 ? QStringLiteral("0") : QStringLiteral("0.%1").arg(k);
      const int x = axes[a].left + static_cast<int>((53 + k * axes[a].step) * scale);
      page_.AddLabel(QStringLiteral("QRLabelAx%1X%2").arg(a).arg(k), EntryDetail(x - 10, 660, 20, 12), caption, 10,
                     Qt::AlignCenter);
      const int y = 345 + static_cast<int>((20 + (axes[a].tenths - k) * axes[a].step) * 314.0 / kChromaticityPictureSide);
      page_.AddLabel(QStringLiteral("QRLabelAx%1Y%2").arg(a).arg(k), EntryDetail(axes[a].left - 22, y - 6, 20, 12), caption,
                     10, Qt::AlignRight | Qt::AlignVCenter);
    }
  }

  for (int n = 1; n <= kBars; ++n) {
    const int y = kBarTop + kBarStep * (n - 1);
    page_.AddLabel(QStringLiteral("QRLabelR%1").arg(n), EntryDetail(711, y - 3, 22, 14), QStringLiteral("R%1").arg(n), 11);
    page_.AddBox(CriBarName(n), EntryDetail(kBarLeft, y, 0, kBarHeight), QColor(), QColor());
  }
  for (int k = 0; k <= 5; ++k)
    page_.AddLabel(QStringLiteral("QRLabelCri%1").arg(k),
                   EntryDetail(kBarLeft + k * kEntryPageFullBar / 5 - 12, 648, 24, 12),
                   QString::number(k * 20), 10, Qt::AlignCenter);

  page_.AddPicture(QStringLiteral("QRImagef0"), EntryDetail(kSpectrumPicture.x(), kSpectrumPicture.y(),
                                                      kSpectrumPicture.width(), kSpectrumPicture.height()),
                   QImage());
  page_.AddLabel(QStringLiteral("QRLabel73"), EntryDetail(kSpectrumPicture.x(), kSpectrumPicture.y() - 3), QString(), 13);

  page_.AddPicture(QStringLiteral("QRImageTM30"), EntryDetail(730, 730, 280, 280), vectorBackground_);
  page_.AddLabel(QStringLiteral("QRLabel165"), EntryDetail(760, 1015, 845 - 760 - 4, 18), QStringLiteral("reference :"), 13);
  page_.AddBox(QStringLiteral("Shape_ref"), EntryDetail(845, 1018, 24, 10), QColor(), QColor());
  page_.AddLabel(QStringLiteral("QRLabel166"), EntryDetail(900, 1015, 950 - 900 - 4, 18), QStringLiteral("test :"), 13);
  page_.AddBox(QStringLiteral("Shape_tst"), EntryDetail(950, 1018, 24, 10), QColor(), QColor());

  for (const FeatureCell& cell : featureCells()) {
    const int left = std::max(kFeatureColumns[cell.column - 1], kFeatureBoxLeft + kFeatureInset);
    const int right = cell.column < 8 ? kFeatureColumns[cell.column] - 6 : kFeatureBoxRight - 6;
    page_.AddLabel(featureName(cell.row, cell.column), EntryDetail(left, kFeatureRows[cell.row - 1], right - left, 30),
                   QString(), 15);
  }

  page_.AddPicture(QStringLiteral("QRImage8"), QRect(49, 15, 300, 100), QImage());
  page_.AddPicture(QStringLiteral("QRImage9"), QRect(828, 1468, 250, 76),
                   ReportPicture(programFolder_, kMakerLogoPicture, {250, 76}));
}

bool TspQRItem::Save(const TSPTankQItem& entry, const ReportRowCells& row, const QString& fileName,
                     const std::array<QString, 5>& names, const QString& user, const QString& lightSource, int pdf) {
  FillMemo(EntryMemo(row.memo, entry));
  FillValues(entry, names);

  const ColourResult& result = *entry.result;
  ShowChromaticityCrosses(page_, cie1931_, cie1976_, result);

  ReportItem& logo = page_.At(QStringLiteral("QRImage8"));
  logo.picture = QImage();
  const QString logoPath = QDir(programFolder_).filePath(QStringLiteral("logo.jpg"));
  if (QFile::exists(logoPath)) logo.picture = QImage(logoPath);

  chart_->left.minimum = 0.0;
  chart_->left.maximum = 1.0;
  const WavelengthAxis axis = EntryWavelengthAxis(kFirstCaption, *result.mainSpectrum);
  ClearSpectrumSeries();
  AddEntrySpectrum(*chart_, *area_, entry, axis);
  DrawColourVectorGraphic(entry);
  ShowEntrySpectrum(page_, QStringLiteral("QRImagef0"), *chart_, 9, true);

  ReportItem& peakLabel = page_.At(QStringLiteral("QRLabel73"));
  const float peakValue = WStrToFloat(reinterpret_cast<const char16_t*>(row.lambdaPV.utf16()));
  peakLabel.text = QStringLiteral("Max = ") + BySizeText(peakValue) + QStringLiteral(" (mW/m2)");
  peakLabel.rect = PeakLabelBox(
      peakLabel,
      EntryDetail(kSpectrumPicture.x() + 7 + PeakLabelOffset(row.lambdaP, axis, kPeakLabelSpan), kSpectrumPicture.y() - 3)
          .topLeft(),
      EntryDetail(kSpectrumPicture.x() + 7, kSpectrumPicture.y() - 3, kSpectrumPicture.width() - 7, kSpectrumPicture.height()));

  page_.At(QStringLiteral("QRLabel21")).text = user;
  page_.At(QStringLiteral("QRLabel31")).text = lightSource;

  if (fileName == kNoFileName) return false;
  return writeReport(fileName, pdf);
}

bool TspQRItem::writeReport(const QString& fileName, int pdf) const {
  const QImage page = RenderPage();
  if (pdf == 0) return SaveJpeg(page, fileName, kJpegQuality);
  return WritePagePdf(page, QStringLiteral("tmp.jpg"), fileName, kJpegQuality);
}

void TspQRItem::FillValues(const TSPTankQItem& entry, const std::array<QString, 5>& names) {
  const QString& time = entry.timeText;
  page_.At(QStringLiteral("QRLabel29")).text = entry.model;
  page_.At(QStringLiteral("QRLabel25")).text = EntryDate(time);
  page_.At(QStringLiteral("QRLabel27")).text = EntryTime(time);

  const ColourResult& result = *entry.result;
  for (const FeatureCell& cell : featureCells())
    page_.At(featureName(cell.row, cell.column)).text = cell.text(entry, result);

  ResetBarColours();
  if (result.ri[0] == -999.0f) {
    HideBarsR1ToR8();
    HideBarsR9ToR15();
  } else {
    for (int n = 1; n <= 8; ++n) SetCriBar(page_, n, result.ri[n - 1]);
  }
  if (result.ri[8] == -999.0f) {
    HideBarsR9ToR15();
  } else {
    for (int n = 9; n <= kBars; ++n) SetCriBar(page_, n, result.ri[n - 1]);
  }

  const char* const basicTitles[5] = {"QRLabel5", "QRLabel12", "QRLabel14", "QRLabel16", "QRLabel19"};
  const char* const basicValues[5] = {"QRLabel11", "QRLabel13", "QRLabel15", "QRLabel17", "QRLabel22"};
  for (std::size_t i = 0; i < 5; ++i)
    FillBasicItem(names[i], page_.At(QLatin1String(basicTitles[i])), entry, page_.At(QLatin1String(basicValues[i])));

  translateLabels();
  placeValueLabels();
}

void TspQRItem::FillBasicItem(const QString& name, ReportItem& title, const TSPTankQItem& entry, ReportItem& value) {
  QString shown = QString::fromStdString(ItemValueText(name, &entry, NumberSeparators{}));
  const bool notMeasured = IsNotMeasuredText(shown);
  title.text = basicTitle(name);
  value.text = notMeasured ? QStringLiteral(": N/A") : QStringLiteral(": ") + shown + ItemUnitText(name);
}

void TspQRItem::FillMemo(const QString& text) {
  ReportItem& memo = page_.At(QStringLiteral("QRMemo1"));
  memo.lines = WrapWords(text, memo.font(), kMemoWidth);
}

void TspQRItem::DrawChromaticityMark(QImage& picture, int size, float first, float second, const QColor& colour,
                                     int diagram) {
  DrawChromaticityCross(picture, size, first, second, colour, diagram);
}

void TspQRItem::ClearSpectrumSeries() { area_->Clear(); }

void TspQRItem::AddSpectrumSeries(const TSPTankQItem& entry) {
  AddEntrySpectrum(*chart_, *area_, entry, EntryWavelengthAxis(kFirstCaption, *entry.result->mainSpectrum));
}

void TspQRItem::DrawColourVectorGraphic(const TSPTankQItem& entry) {
  QImage picture = vectorBackground_;
  const int width = picture.width();
  const int height = picture.height();
  QPainter painter(&picture);
  painter.setPen(QPen(QColor(0xA0, 0xA0, 0xA4), 3));
  const int step = width / 6;
  for (int k = 0; k <= 6; ++k) {
    const int at = 1 + k * step;
    if (at <= width) painter.drawLine(at, 0, at, height);
    if (at <= height) painter.drawLine(0, at, width, at);
  }
  const Tm30Block& tm30 = entry.result->tm30;
  const auto pixel = [&](const float (&point)[2]) {
    return QPoint(static_cast<int>(std::fabs((point[0] + 1.5f) / 3.0f) * width),
                  static_cast<int>(std::fabs((point[1] - 1.5f) / 3.0f) * height));
  };
  for (int i = 0; i < kTm30HueBins; ++i) {
    const int j = (i + 1) % kTm30HueBins;
    const QPoint reference = pixel(tm30.binDirection[i]);
    const QPoint test = pixel(tm30.normalisedTestPoint[i]);
    painter.setPen(QPen(Qt::blue, 8));
    painter.drawLine(reference, pixel(tm30.binDirection[j]));
    painter.setPen(QPen(Qt::red, 8));
    painter.drawLine(test, pixel(tm30.normalisedTestPoint[j]));
    painter.setPen(QPen(Qt::black, 5));
    painter.drawLine(reference, test);
    const int dx = test.x() - reference.x();
    const int dy = test.y() - reference.y();
    double angle = 0.0;
    if (dx == 0)
      angle = dy > 0 ? 90.0 : -90.0;
    else
      angle = qRadiansToDegrees(std::atan2(static_cast<double>(dy), static_cast<double>(dx)));
    for (const double side : {40.0, -40.0}) {
      const double a = qDegreesToRadians(angle + 180.0 + side);
      painter.drawLine(QPointF(test), QPointF(test.x() + 20.0 * std::cos(a), test.y() + 20.0 * std::sin(a)));
    }
  }
  painter.end();
  page_.At(QStringLiteral("QRImageTM30")).picture = picture;
}

void TspQRItem::HideBarsR1ToR8() {
  HideCriBars(page_, 1, 8);
  page_.At(QStringLiteral("Shape_ref")).outline = QColor();
  page_.At(QStringLiteral("Shape_tst")).outline = QColor();
}

void TspQRItem::HideBarsR9ToR15() { HideCriBars(page_, 9, kBars); }

void TspQRItem::ResetBarColours() {
  ColourCriBars(page_);
  for (const auto& [name, colour] : {std::pair{"Shape_ref", QColor(Qt::blue)}, std::pair{"Shape_tst", QColor(Qt::red)}}) {
    ReportItem& shape = page_.At(QLatin1String(name));
    shape.fill = colour;
    shape.outline = colour;
  }
}

void TspQRItem::translateLabels() { TranslateEntryLabels(page_, languageFile_, languageCode_); }

void TspQRItem::placeValueLabels() {
  PlaceValuesAfterCaptions(page_, {{"QRLDate", "QRLabel25"},
                                   {"QRLUser", "QRLabel21"},
                                   {"QRLTime", "QRLabel27"},
                                   {"QRLMdl", "QRLabel29"},
                                   {"QRLLit", "QRLabel31"}});
}

}  // namespace orva
