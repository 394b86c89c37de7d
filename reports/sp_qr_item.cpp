/*
 * Lays out, fills and writes a one-page picture report of a single measurement. The constructor
 * loads the base pictures and places the items on the page under fixed names; later steps find
 * them by those names, so both ends must agree. Save fills the memo, values and bars first, then
 * the crosses, logo, spectrum, vector graphic and peak label, and last renders the page to a JPEG
 * or PDF. The page, the chart and its one area series live as long as the form, so a fill step has
 * to overwrite or clear what the previous report left. An entry must carry a result with a main
 * spectrum, as both are dereferenced directly.
 */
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
#include "data/items/shown_value.h"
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
// Used both to set up the chart and to compute the peak label's offset. The two uses must share
// one value, or the label would drift away from the plot it belongs to.
constexpr int kPeakLabelSpan = 625;
constexpr double kFirstCaption = 360.0;
// CRI bar n has its top at 363 + 19 * (n - 1), so bar 15 starts at 629 and ends at 637, just above
// the scale captions at 648.
constexpr int kBarLeft = 734;
constexpr int kBarTop = 363;
constexpr int kBarStep = 19;
constexpr int kBarHeight = 8;

// Gives the one spelling of a table cell's item name, such as "QRLabelF3_5" for row 3, column 5.
// buildPage creates the labels with it and FillValues finds them with it.
QString featureName(int row, int column) { return QStringLiteral("QRLabelF%1_%2").arg(row).arg(column); }

// Left edges of the eight columns. A column's width follows from the next entry, so moving one
// edge also resizes the column before it.
constexpr int kFeatureColumns[8] = {39, 185, 305, 448, 578, 734, 842, 934};
constexpr int kFeatureBoxLeft = 36;
constexpr int kFeatureBoxRight = kFeatureBoxLeft + 1004;
// The first column's texts keep clear of the box's frame, as the last column's do.
constexpr int kFeatureInset = 10;
constexpr int kFeatureRows[7] = {1099, 1134, 1169, 1206, 1241, 1276, 1311};

using CellText = std::function<QString(const TSPTankQItem&)>;

// One cell of the feature table. Row and column count from 1, so they are reduced by one before
// they index kFeatureRows and kFeatureColumns.
struct FeatureCell {
  int row;
  int column;
  CellText text;
};

// The R cells: a prefix and the number, or the cell's own not-measured text.
CellText rCell(int n) {
  // The blanks are padding that belongs to the printed text. The array is sized by kBars and read
  // at n - 1, so n must lie between 1 and kBars.
  static const char* const kPrefixes[TspQRItem::kBars] = {
      "R1     : ", "R2     : ", "R3  : ", "R4  : ", "R5  : ",  "R6  : ", "R7  : ", "R8  : ",
      "R9   : ", "R10 : ",     "R11 : ", "R12 : ", "R13 : ", "R14 : ", "R15 : "};
  // The number is captured by value because the returned function is stored in the table and runs
  // long after this call has ended.
  return [n](const TSPTankQItem& entry) {
    // Builds the item key, "R9" for n = 9. The temporary byte array behind constData() lives until
    // the end of the full statement, so the pointer stays valid during the call.
    const QString value = ShownItemText(entry, QStringLiteral("R%1").arg(n).toLatin1().constData());
    // The not-measured text uses its own spacing instead of the padded prefix: "R9  : N/A" with
    // two blanks for R9, but "R10 : N/A" or "R1 : N/A" with one for the others.
    if (value == QLatin1String("N/A")) return n == 9 ? QStringLiteral("R9  : N/A") : QStringLiteral("R%1 : N/A").arg(n);
    return QLatin1String(kPrefixes[n - 1]) + value;
  };
}

// The table is built on the first call and then shared. buildPage takes the cells' positions from
// it and FillValues their texts, so a cell added here gets both its label and its value. The 56
// entries fill 7 rows of 8 columns, one entry per position.
const std::vector<FeatureCell>& featureCells() {
  using E = const TSPTankQItem&;
  static const std::vector<FeatureCell> cells = {
      {1, 1,
       [](E e) {
         return QStringLiteral("CCT      : ") + ShownItemText(e, "CCT", "K");
       }},
      {1, 2, [](E e) { return QStringLiteral("x10      : ") + ShownItemText(e, "x10"); }},
      {1, 3, [](E e) { return QStringLiteral("\u0394 x         : ") + ShownItemText(e, "deltax"); }},
      {1, 4, [](E e) { return QStringLiteral("Duv        : ") + ShownItemText(e, "Duv"); }},
      {1, 5, [](E e) { return QStringLiteral("IRR            : ") + ShownItemText(e, "IRR"); }},
      {1, 6, [](E e) { return QStringLiteral("PFD-G : ") + ShownItemText(e, "PFD-G"); }},
      {1, 7, rCell(2)},
      {1, 8, rCell(9)},
      {2, 1,
       [](E e) {
         // Only the caption depends on the model flag; the number comes from the "LUX" item in
         // both cases.
         return (e.extendedModel != 0 ? QStringLiteral("Lv        : ") : QStringLiteral("LUX      : ")) +
                ShownItemText(e, "LUX");
       }},
      {2, 2, [](E e) { return QStringLiteral("y10      : ") + ShownItemText(e, "y10"); }},
      {2, 3, [](E e) { return QStringLiteral("\u0394 y         : ") + ShownItemText(e, "deltay"); }},
      {2, 4, [](E e) { return QStringLiteral("S/P         : ") + ShownItemText(e, "S/P"); }},
      {2, 5,
       [](E e) {
         return QStringLiteral("Pct Flicker : ") + ShownItemText(e, "Pct Flicker", " %");
       }},
      {2, 6, [](E e) { return QStringLiteral("PFD-R : ") + ShownItemText(e, "PFD-R"); }},
      {2, 7, rCell(3)},
      {2, 8, rCell(10)},
      {3, 1,
       [](E e) {
         const ColourResult& r = *e.result;
         // The time is turned into text before the unit is chosen, so that a not-applicable time
         // ends as "N/A" without a unit. A text of "120" with microsecondExposure 0 gives "I-Time
         // : 120ms".
         const QString time = Fixed0Text(static_cast<float>(r.integrationTime));
         if (time == QLatin1String(kNotApplicableText)) return QStringLiteral("I-Time  : N/A");
         return QStringLiteral("I-Time  : ") + time + (r.microsecondExposure != 0 ? QStringLiteral("us") : QStringLiteral("ms"));
       }},
      {3, 2, [](E e) { return QStringLiteral("u'10     : ") + ShownItemText(e, "u'10"); }},
      {3, 3, [](E e) { return QStringLiteral("\u0394 u'        : ") + ShownItemText(e, "deltau'"); }},
      {3, 4, [](E e) { return QStringLiteral("fc           : ") + ShownItemText(e, "fc"); }},
      {3, 5, [](E e) { return QStringLiteral("Flicker Idx : ") + ShownItemText(e, "Flicker Idx"); }},
      {3, 6, [](E e) { return QStringLiteral("PFD     : ") + ShownItemText(e, "PFD"); }},
      {3, 7, rCell(4)},
      {3, 8, rCell(11)},
      {4, 1, [](E e) { return QStringLiteral("x           : ") + ShownItemText(e, "x"); }},
      {4, 2, [](E e) { return QStringLiteral("v'10     : ") + ShownItemText(e, "v'10"); }},
      {4, 3, [](E e) { return QStringLiteral("\u0394 v'        : ") + ShownItemText(e, "deltav'"); }},
      {4, 4, [](E e) { return QStringLiteral("Rf          : ") + ShownItemText(e, "Rf"); }},
      {4, 5, [](E e) { return QStringLiteral("PPFD          : ") + ShownItemText(e, "PPFD"); }},
      {4, 6,
       [](E e) {
         return QStringLiteral("Purity : ") + ShownItemText(e, "Purity", "%");
       }},
      {4, 7, rCell(5)},
      {4, 8, rCell(12)},
      {5, 1, [](E e) { return QStringLiteral("y           : ") + ShownItemText(e, "y"); }},
      {5, 2, [](E e) { return QStringLiteral("X          : ") + ShownItemText(e, "X"); }},
      {5, 3, [](E e) { return QStringLiteral("\u03BBD          : ") + ShownItemText(e, "LambdaD"); }},
      {5, 4, [](E e) { return QStringLiteral("Rg         : ") + ShownItemText(e, "Rg"); }},
      {5, 5, [](E e) { return QStringLiteral("PFD-UV      : ") + ShownItemText(e, "PFD-UV"); }},
      {5, 6, [](E e) { return QStringLiteral("CQS    : ") + ShownItemText(e, "CQS"); }},
      {5, 7, rCell(6)},
      {5, 8, rCell(13)},
      {6, 1, [](E e) { return QStringLiteral("u'          : ") + ShownItemText(e, "u'"); }},
      {6, 2, [](E e) { return QStringLiteral("Y          : ") + ShownItemText(e, "Y"); }},
      {6, 3, [](E e) { return QStringLiteral("\u03BBP          : ") + ShownItemText(e, "LambdaP"); }},
      {6, 4, [](E e) { return QStringLiteral("GAI       : ") + ShownItemText(e, "GAI"); }},
      {6, 5, [](E e) { return QStringLiteral("PFD-FR      : ") + ShownItemText(e, "PFD-FR"); }},
      {6, 6, [](E e) { return QStringLiteral("CRI    : ") + ShownItemText(e, "CRI"); }},
      {6, 7, rCell(7)},
      {6, 8, rCell(14)},
      {7, 1, [](E e) { return QStringLiteral("v'          : ") + ShownItemText(e, "v'"); }},
      {7, 2, [](E e) { return QStringLiteral("Z          : ") + ShownItemText(e, "Z"); }},
      {7, 3, [](E e) { return QStringLiteral("\u03BBPV        : ") + ShownItemText(e, "LambdaPV"); }},
      {7, 4, [](E e) { return QStringLiteral("TLCI      : ") + ShownItemText(e, "TLCI"); }},
      {7, 5, [](E e) { return QStringLiteral("PFD-B        : ") + ShownItemText(e, "PFD-B"); }},
      {7, 6, rCell(1)},
      {7, 7, rCell(8)},
      {7, 8, rCell(15)},
  };
  return cells;
}

// Swaps the plain key of a delta or lambda quantity for a title with the Greek letter: "deltau'"
// becomes "Δu'". A name not in the table, such as "CCT" or an empty one, comes back unchanged.
QString basicTitle(const QString& name) {
  // The comparison is case-sensitive, which is why the lambda keys stand here with both a capital
  // and a small first letter.
  static const std::pair<const char*, const char16_t*> kTitles[] = {
      {"deltax", u"\u0394x"},    {"deltay", u"\u0394y"},     {"deltau'", u"\u0394u'"},   {"deltav'", u"\u0394v'"},
      {"LambdaD", u"\u03BBD"},   {"lambdaD", u"\u03BBD"},    {"LambdaP", u"\u03BBP"},    {"lambdaP", u"\u03BBP"},
      {"LambdaPV", u"\u03BBPV"}, {"lambdaPV", u"\u03BBPV"}};
  for (const auto& [key, title] : kTitles)
    if (name == QLatin1String(key)) return QString::fromUtf16(title);
  return name;
}

}  // namespace

// The folder argument is moved into programFolder_, so the body must read the member and not the
// emptied argument.
TspQRItem::TspQRItem(QWidget* owner, QString programFolder)
    : ReportForm(owner, "spQRItem", "TspQRItem"),
      programFolder_(ProgramFolderOrOwn(std::move(programFolder))),
      page_(QSize(kPageWidth, kPageHeight)),
      chart_(std::make_unique<SpectrumChartModel>()) {
  // These pictures have to be loaded before buildPage, which puts them on the page; in the other
  // order it would place empty images.
  cie1931_ = ReportPicture(programFolder_, kCie1931Picture, {318, 314});
  cie1976_ = ReportPicture(programFolder_, kCie1976Picture, {318, 314});
  vectorBackground_ = ReportPicture(programFolder_, kTm30Picture, {280, 280});
  buildPage();
  // The bars can be hidden only after buildPage has created them. ResetBarColours comes last
  // because HideBarsR1ToR8 also removes the outlines of the two legend swatches, and this restores
  // them.
  HideBarsR1ToR8();
  HideBarsR9ToR15();
  ResetBarColours();
  // The plot starts where the peak label expects it.
  area_ = SetUpEntrySpectrumChart(*chart_, kSpectrumPicture.size(), kPeakLabelSpan);
}

// Defined here, where SpectrumChartModel is a complete type. The header only forward-declares it,
// and unique_ptr needs the full type to delete the model.
TspQRItem::~TspQRItem() = default;

// Only the pointer is kept, so the language file must outlive the reports made with it. The page
// does not change here; the new captions appear at the next FillValues.
void TspQRItem::SetLanguage(const IniFile* languageFile, const QString& code) {
  languageFile_ = languageFile;
  languageCode_ = code;
}

void TspQRItem::addSectionTitle(const char* square, const char* name, int x, int y, const char* title, int width) {
  AddEntrySectionTitle(page_, programFolder_, square, name, x, y, title, width);
}

// Creates the page's fixed layout once; the fills later change only texts, pictures, colours and
// some rectangles. Positions passed through EntryDetail are in the coordinates of the detail band,
// while the title, date and logo rectangles are given directly.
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
  // The caption is right-aligned and ends at 38 + 525 = 563, five pixels before its value at 568.
  // placeValueLabels sets the pair again on every fill.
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

  // The last argument, 36 + 684 = 720, is the right edge of the information box QRImagef4 and must
  // follow it if the box moves.
  AddEntryInformation(page_, {QPoint(43, 67), QPoint(416, 67), QPoint(43, 115), QPoint(416, 115), QPoint(43, 155)},
                      kMemoWidth, 36 + 684);

  const int basicRows[5] = {67, 110, 153, 197, 242};
  // FillValues repeats these two name lists in the same order; a change here must be made there as
  // well.
  const char* const basicTitles[5] = {"QRLabel5", "QRLabel12", "QRLabel14", "QRLabel16", "QRLabel19"};
  const char* const basicValues[5] = {"QRLabel11", "QRLabel13", "QRLabel15", "QRLabel17", "QRLabel22"};
  for (int i = 0; i < 5; ++i) {
    // Titles get 875 - 766 - 4 = 105 pixels, which leaves a gap of 4 before the value column. They
    // set elide because the quantity is chosen by the caller and its title can be wider than that.
    page_.AddLabel(QLatin1String(basicTitles[i]), EntryDetail(766, basicRows[i], 875 - 766 - 4, 36), QString(), 23)
        .elide = true;
    // The value's width is 733 + 283 - 875 - 6 = 135, so it stops 6 pixels inside the right edge
    // of the BASIC box.
    page_.AddLabel(QLatin1String(basicValues[i]), EntryDetail(875, basicRows[i], 733 + 283 - 875 - 6, 36), QString(), 23);
  }

  page_.AddPicture(QStringLiteral("QRImagef1"), EntryDetail(25, 345, 318, 314), cie1931_);
  page_.AddPicture(QStringLiteral("QRImagef2"), EntryDetail(371, 345, 318, 314), cie1976_);
  // Axis captions of the two pictures: x = 0 at column 53 of a 640-pixel picture, a tenth every
  // 65.56 (CIE 1931) or 84.29 (CIE 1976) picture pixels.
  struct Axis {
    int left;
    // Distance between two tenths in pixels of the unscaled picture; it is scaled to the printed
    // size only when a caption is placed.
    double step;
    int tenths;
  };
  // The left values repeat the x positions of QRImagef1 and QRImagef2. Both axes span about 590
  // picture pixels: 9 steps of 65.5555 or 7 of 84.28571.
  const Axis axes[2] = {{25, 65.5555, 9}, {371, 84.28571, 7}};
  for (int a = 0; a < 2; ++a) {
    const double scale = 318.0 / kChromaticityPictureSide;
    for (int k = 0; k <= axes[a].tenths; ++k) {
      const QString caption = k == 0 ? QStringLiteral("0") : QStringLiteral("0.%1").arg(k);
      // For the 640-pixel picture the scale is 318 / 640. The CIE 1931 caption 0.1 then lies at 25
      // + int(118.5555 * 0.496875) = 25 + 58 = 83, and its 20-pixel box is centred there.
      const int x = axes[a].left + static_cast<int>((53 + k * axes[a].step) * scale);
      page_.AddLabel(QStringLiteral("QRLabelAx%1X%2").arg(a).arg(k), EntryDetail(x - 10, 660, 20, 12), caption, 10,
                     Qt::AlignCenter);
      // Rows count downwards while the axis counts upwards, hence tenths - k. On the CIE 1931
      // picture 0 falls at row 345 + 299 = 644 and 0.9 at 345 + 9 = 354.
      const int y = 345 + static_cast<int>((20 + (axes[a].tenths - k) * axes[a].step) * 314.0 / kChromaticityPictureSide);
      page_.AddLabel(QStringLiteral("QRLabelAx%1Y%2").arg(a).arg(k), EntryDetail(axes[a].left - 22, y - 6, 20, 12), caption,
                     10, Qt::AlignRight | Qt::AlignVCenter);
    }
  }

  for (int n = 1; n <= kBars; ++n) {
    const int y = kBarTop + kBarStep * (n - 1);
    page_.AddLabel(QStringLiteral("QRLabelR%1").arg(n), EntryDetail(711, y - 3, 22, 14), QStringLiteral("R%1").arg(n), 11);
    // A bar starts with no width and no colours. The constructor colours it afterwards, and
    // FillValues shows or hides it for each entry.
    page_.AddBox(CriBarName(n), EntryDetail(kBarLeft, y, 0, kBarHeight), QColor(), QColor());
  }
  // Captions 0 to 100 in steps of 20 stand under the bars, each centred on its point by the -12 of
  // its 24-pixel box. Multiplying before dividing keeps the integer rounding below one pixel.
  for (int k = 0; k <= 5; ++k)
    page_.AddLabel(QStringLiteral("QRLabelCri%1").arg(k),
                   EntryDetail(kBarLeft + k * kEntryPageFullBar / 5 - 12, 648, 24, 12),
                   QString::number(k * 20), 10, Qt::AlignCenter);

  // Left empty here; Save puts the rendered chart in. The picture's size must stay that of
  // kSpectrumPicture, which is also the size the chart is set up with.
  page_.AddPicture(QStringLiteral("QRImagef0"), EntryDetail(kSpectrumPicture.x(), kSpectrumPicture.y(),
                                                      kSpectrumPicture.width(), kSpectrumPicture.height()),
                   QImage());
  page_.AddLabel(QStringLiteral("QRLabel73"), EntryDetail(kSpectrumPicture.x(), kSpectrumPicture.y() - 3), QString(), 13);

  page_.AddPicture(QStringLiteral("QRImageTM30"), EntryDetail(730, 730, 280, 280), vectorBackground_);
  page_.AddLabel(QStringLiteral("QRLabel165"), EntryDetail(760, 1015, 845 - 760 - 4, 18), QStringLiteral("reference :"), 13);
  page_.AddBox(QStringLiteral("Shape_ref"), EntryDetail(845, 1018, 24, 10), QColor(), QColor());
  page_.AddLabel(QStringLiteral("QRLabel166"), EntryDetail(900, 1015, 950 - 900 - 4, 18), QStringLiteral("test :"), 13);
  page_.AddBox(QStringLiteral("Shape_tst"), EntryDetail(950, 1018, 24, 10), QColor(), QColor());

  // Column 1 starts at max(39, 46) = 46 and ends at 185 - 6 = 179, which makes it 133 wide. Column
  // 8 has no neighbour and ends at the box's edge, 1040 - 6 = 1034, so it is 100 wide.
  for (const FeatureCell& cell : featureCells()) {
    const int left = std::max(kFeatureColumns[cell.column - 1], kFeatureBoxLeft + kFeatureInset);
    // As columns count from 1, index cell.column is already the next column's left edge.
    const int right = cell.column < 8 ? kFeatureColumns[cell.column] - 6 : kFeatureBoxRight - 6;
    page_.AddLabel(featureName(cell.row, cell.column), EntryDetail(left, kFeatureRows[cell.row - 1], right - left, 30),
                   QString(), 15);
  }

  // Holds the customer's logo, which Save looks up anew for every report.
  page_.AddPicture(QStringLiteral("QRImage8"), QRect(49, 15, 300, 100), QImage());
  page_.AddPicture(QStringLiteral("QRImage9"), QRect(828, 1468, 250, 76),
                   ReportPicture(programFolder_, kMakerLogoPicture, {250, 76}));
}

// The fill comes before the file name is looked at, so even a call with kNoFileName leaves a
// complete page behind for RenderPage and page().
bool TspQRItem::Save(const TSPTankQItem& entry, const ReportRowCells& row, const QString& fileName,
                     const std::array<QString, 5>& names, const QString& user, const QString& lightSource, int pdf) {
  FillMemo(EntryMemo(row.memo, entry));
  FillValues(entry, names);

  const ColourResult& result = *entry.result;
  ShowChromaticityCrosses(page_, cie1931_, cie1976_, result);

  // The picture is emptied first, so that a logo removed since the last report does not stay on
  // the page. A file that exists but cannot be decoded also leaves an empty image.
  ReportItem& logo = page_.At(QStringLiteral("QRImage8"));
  logo.picture = QImage();
  const QString logoPath = QDir(programFolder_).filePath(QStringLiteral("logo.jpg"));
  if (QFile::exists(logoPath)) logo.picture = QImage(logoPath);

  chart_->left.minimum = 0.0;
  chart_->left.maximum = 1.0;
  // The same axis serves the spectrum and, further down, the peak label's offset, which keeps the
  // label on the wavelength scale of the drawn curve.
  const WavelengthAxis axis = EntryWavelengthAxis(kFirstCaption, *result.mainSpectrum);
  // The area series is shared by all reports, so it is emptied before this entry's spectrum goes
  // in. The chart can be rendered to the page only after that.
  ClearSpectrumSeries();
  AddEntrySpectrum(*chart_, *area_, entry, axis);
  DrawColourVectorGraphic(entry);
  ShowEntrySpectrum(page_, QStringLiteral("QRImagef0"), *chart_, 9, true);

  ReportItem& peakLabel = page_.At(QStringLiteral("QRLabel73"));
  // The peak comes from the table row's text and not from the entry's result, so the report is
  // tied to the figures in the row passed in.
  const float peakValue = CellNumber(row.lambdaPV);
  peakLabel.text = QStringLiteral("Max = ") + BySizeText(peakValue) + QStringLiteral(" (mW/m2)");
  // The text is set before this call because the label itself is handed over to be placed. The
  // limiting rectangle starts 7 pixels into the picture, at 31, and with width 664 - 7 = 657 still
  // ends at the picture's right edge, 688.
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

// Renders the page as it stands, so every fill must be done by now. Any non-zero pdf, even a
// negative one, takes the PDF path, which works through an intermediate JPEG called "tmp.jpg".
bool TspQRItem::writeReport(const QString& fileName, int pdf) const {
  const QImage page = RenderPage();
  if (pdf == 0) return SaveJpeg(page, fileName, kJpegQuality);
  return WritePagePdf(page, QStringLiteral("tmp.jpg"), fileName, kJpegQuality);
}

// Fills the texts and the CRI bars but draws neither diagrams nor spectrum. It can be repeated for
// another entry, since it assigns each text afresh and restores the bar colours first.
void TspQRItem::FillValues(const TSPTankQItem& entry, const std::array<QString, 5>& names) {
  const QString& time = entry.timeText;
  page_.At(QStringLiteral("QRLabel29")).text = entry.model;
  page_.At(QStringLiteral("QRLabel25")).text = EntryDate(time);
  page_.At(QStringLiteral("QRLabel27")).text = EntryTime(time);

  const ColourResult& result = *entry.result;
  for (const FeatureCell& cell : featureCells())
    page_.At(featureName(cell.row, cell.column)).text = cell.text(entry);

  // Restores the swatch outlines that an earlier entry without R1 may have removed. It must come
  // before the tests below, which can take them away again.
  ResetBarColours();
  // Without R1 both groups of bars and the swatch outlines go.
  if (IsItemShown(u"R1", result)) {
    ShowCriBars(page_, result, 1, 8);
  } else {
    HideBarsR1ToR8();
    HideBarsR9ToR15();
  }
  // R9 is tested on its own and has the last word on bars 9 to 15. An entry with R1 but without R9
  // therefore keeps bars 1 to 8 only.
  if (IsItemShown(u"R9", result))
    ShowCriBars(page_, result, 9, kBars);
  else
    HideBarsR9ToR15();

  const char* const basicTitles[5] = {"QRLabel5", "QRLabel12", "QRLabel14", "QRLabel16", "QRLabel19"};
  const char* const basicValues[5] = {"QRLabel11", "QRLabel13", "QRLabel15", "QRLabel17", "QRLabel22"};
  // The index ties a chosen name to its row: names[0] goes to QRLabel5 and QRLabel11, names[4] to
  // QRLabel19 and QRLabel22.
  for (std::size_t i = 0; i < 5; ++i)
    FillBasicItem(names[i], page_.At(QLatin1String(basicTitles[i])), entry, page_.At(QLatin1String(basicValues[i])));

  // Translation can change the captions' lengths, so the values are placed after them only once
  // the new texts are in.
  translateLabels();
  placeValueLabels();
}

// Writes one row of the BASIC box. For the name "LambdaD" and a number text of "550" the title
// reads "λD" and the value ": 550" followed by the item's unit; a not-applicable value gets no
// unit.
void TspQRItem::FillBasicItem(const QString& name, ReportItem& title, const TSPTankQItem& entry, ReportItem& value) {
  const std::string text = ItemShownText(name, &entry, NumberSeparators{});
  title.text = basicTitle(name);
  value.text = text == kNotApplicableText ? QStringLiteral(": N/A")
                                          : QStringLiteral(": ") + QString::fromStdString(text) + ItemUnitText(name);
}

// Wraps with the memo item's own font, so the font must be final before this runs. The new lines
// replace the old ones.
void TspQRItem::FillMemo(const QString& text) {
  ReportItem& memo = page_.At(QStringLiteral("QRMemo1"));
  memo.lines = WrapWords(text, memo.font(), kMemoWidth);
}

void TspQRItem::DrawChromaticityMark(QImage& picture, int size, float first, float second, const QColor& colour,
                                     int diagram) {
  DrawChromaticityCross(picture, size, first, second, colour, diagram);
}

void TspQRItem::ClearSpectrumSeries() { area_->Clear(); }

// Adds to the series without clearing it or putting the chart on the page. Call
// ClearSpectrumSeries first to start from an empty plot.
void TspQRItem::AddSpectrumSeries(const TSPTankQItem& entry) {
  AddEntrySpectrum(*chart_, *area_, entry, EntryWavelengthAxis(kFirstCaption, *entry.result->mainSpectrum));
}

// Draws a grid, then for each hue bin a blue reference segment, a red test segment and a black
// arrow from the reference to the test point. Painting on a copy keeps vectorBackground_ unmarked
// for the next entry.
void TspQRItem::DrawColourVectorGraphic(const TSPTankQItem& entry) {
  QImage picture = vectorBackground_;
  const int width = picture.width();
  const int height = picture.height();
  QPainter painter(&picture);
  painter.setPen(QPen(QColor(0xA0, 0xA0, 0xA4), 3));
  // Whole-pixel spacing: a width of 280 gives a step of 46 and lines at 1, 47, 93 and so on up to
  // 277. The horizontal lines use the same step, so they are checked against the height
  // separately.
  const int step = width / 6;
  for (int k = 0; k <= 6; ++k) {
    const int at = 1 + k * step;
    if (at <= width) painter.drawLine(at, 0, at, height);
    if (at <= height) painter.drawLine(0, at, width, at);
  }
  const Tm30Block& tm30 = entry.result->tm30;
  // A light without rendering figures has no vectors: only the grid.
  const int bins = HasVectorGraphic(*entry.result) ? kTm30HueBins : 0;
  // Maps -1.5 to 1.5 onto the picture, with the vertical axis turned over so that +1.5 is the top
  // row. On 280 by 280 pixels the point (1, 0) lands at x = int(2.5 / 3 * 280) = 233 and y = 140.
  const auto pixel = [&](const float (&point)[2]) {
    return QPoint(static_cast<int>(std::fabs((point[0] + 1.5f) / 3.0f) * width),
                  static_cast<int>(std::fabs((point[1] - 1.5f) / 3.0f) * height));
  };
  for (int i = 0; i < bins; ++i) {
    // The remainder joins the last bin to bin 0, which closes both outlines.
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
    // Angles follow pixel rows, so positive means downwards. When both points fall on the same
    // pixel, dx and dy are 0 and the head takes the fixed angle -90.
    if (dx == 0)
      angle = dy > 0 ? 90.0 : -90.0;
    else
      angle = qRadiansToDegrees(std::atan2(static_cast<double>(dy), static_cast<double>(dx)));
    // Two 20-pixel barbs run back from the test point, 40 degrees to either side of the shaft. For
    // an arrow pointing right they end about 15 pixels to the left and 13 above or below the tip.
    for (const double side : {40.0, -40.0}) {
      const double a = qDegreesToRadians(angle + 180.0 + side);
      painter.drawLine(QPointF(test), QPointF(test.x() + 20.0 * std::cos(a), test.y() + 20.0 * std::sin(a)));
    }
  }
  // Painting has to be finished before the image is handed to the page.
  painter.end();
  page_.At(QStringLiteral("QRImageTM30")).picture = picture;
}

// Also takes the outlines off the two legend swatches; ResetBarColours is what brings them back.
void TspQRItem::HideBarsR1ToR8() {
  HideCriBars(page_, 1, 8);
  page_.At(QStringLiteral("Shape_ref")).outline = QColor();
  page_.At(QStringLiteral("Shape_tst")).outline = QColor();
}

void TspQRItem::HideBarsR9ToR15() { HideCriBars(page_, 9, kBars); }

// Blue and red match the pens DrawColourVectorGraphic uses for the reference and test outlines;
// change them together, or the legend no longer fits the graphic.
void TspQRItem::ResetBarColours() {
  ColourCriBars(page_);
  for (const auto& [name, colour] : {std::pair{"Shape_ref", QColor(Qt::blue)}, std::pair{"Shape_tst", QColor(Qt::red)}}) {
    ReportItem& shape = page_.At(QLatin1String(name));
    shape.fill = colour;
    shape.outline = colour;
  }
}

void TspQRItem::translateLabels() { TranslateEntryLabels(page_, languageFile_, languageCode_); }

// Pairs each caption with the value that follows it. Has to run again whenever the captions
// change.
void TspQRItem::placeValueLabels() {
  PlaceValuesAfterCaptions(page_, {{"QRLDate", "QRLabel25"},
                                   {"QRLUser", "QRLabel21"},
                                   {"QRLTime", "QRLabel27"},
                                   {"QRLMdl", "QRLabel29"},
                                   {"QRLLit", "QRLabel31"}});
}

}  // namespace orva
