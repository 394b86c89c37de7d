/*
 * Lays out one fixed page of named labels, pictures and bars when a form is constructed, then
 * refills it by name for each entry. Save sets the memo, values, user, light source, logos,
 * chromaticity crosses and spectrum in that order, places the values beside their captions and
 * hands over to the form's Write. The item names are the link between buildPage and the filling
 * methods, so a name changed on one side must change on the other. Each form at the end supplies a
 * layout table, its model text, its logos and its output format.
 */
#include "reports/photon_flux/photon_flux_report.h"

#include <QDir>
#include <QFile>
#include <QPainter>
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

// Given to both the chart set-up and PeakLabelOffset, so the plot and the peak label share one
// horizontal scale; changing it for one alone would move the label off its peak.
constexpr int kFluxPeakLabelSpan = 972;
constexpr double kFluxFirstCaption = 380.0;
// Left edge plus width of the feature box picture that buildPage adds, 1028 in band pixels. It
// bounds the values of column 7, which have no next column to stop at.
constexpr int kFluxFeatureBoxRight = 24 + 1004;
constexpr int kFluxBarHeight = 14;

using Value = std::function<QString(const ColourResult&)>;

// ": " and the value, or ": N/A" where the item holds none to read.
QString flux(const ColourResult& r, const char* item, float value) {
  if (!IsItemShown(QString::fromLatin1(item), r)) return QStringLiteral(": N/A");
  return QStringLiteral(": ") + QString::fromStdString(ShownNumber(value, FormatByMagnitude, NumberSeparators{}));
}

// The returned function keeps the item pointer itself, so the item must outlive it; the string
// literals in the table below do. The field is read from whichever result is passed at the call.
Value of(const char* item, float ColourResult::*field) {
  return [item, field](const ColourResult& r) { return flux(r, item, r.*field); };
}
// n runs from 1 to 15, while both arrays start at 0: rValue(5) pairs the item "R5" with ri[4]. The
// names are static, so the function can use them after rValue has returned.
Value rValue(int n) {
  static const char* const kItems[] = {"R1", "R2",  "R3",  "R4",  "R5",  "R6",  "R7", "R8",
                                       "R9", "R10", "R11", "R12", "R13", "R14", "R15"};
  return [n](const ColourResult& r) { return flux(r, kItems[n - 1], r.ri[n - 1]); };
}

// One quantity of the Feature table. Row and column count from 1 and also form the names of the
// cell's labels, so no two cells may share a pair. An empty unit means that the cell gets no unit
// label.
struct FluxFeatureCell {
  int row;
  int column;
  const char* header;
  Value value;
  const char* unit;
};

// Left edges of the columns and tops of the rows, in band pixels. A cell's column or row less one
// is the index.
constexpr int kFluxFeatureColumns[7] = {29, 176, 318, 462, 608, 751, 891};
constexpr int kFluxFeatureRows[6] = {1080, 1120, 1161, 1201, 1243, 1284};

// Built on the first call and shared by both forms. buildPage creates the labels from this table
// and FillValues fills them from it, so a cell added here needs no other change. Row 6 ends at
// column 6. The item name asked of IsItemShown may differ from the printed header, as with
// "deltau'" under "deltau", and purity is multiplied by 100 to be shown in percent.
const std::vector<FluxFeatureCell>& fluxFeatureCells() {
  static const std::vector<FluxFeatureCell> cells = {
      {1, 1, "CCT",
       [](const ColourResult& r) { return flux(r, "CCT", static_cast<float>(r.cct)); },
       "( K )"},
      {1, 2, "x", [](const ColourResult& r) { return flux(r, "x", r.yxy[1]); }, ""},
      {1, 3, "deltau", of("deltau'", &ColourResult::deltaUPrime), ""},
      {1, 4, "PFD-FR", of("PFD-FR", &ColourResult::pfdFr), "(700~780nm)"},
      {1, 5, "PFD", of("PFD", &ColourResult::pfd), "(380~780nm)"},
      {1, 6, "R5", rValue(5), ""},
      {1, 7, "R11", rValue(11), ""},
      {2, 1, "LUX", of("LUX", &ColourResult::illuminance), "( lx )"},
      {2, 2, "y", [](const ColourResult& r) { return flux(r, "y", r.yxy[2]); }, ""},
      {2, 3, "deltav", of("deltav'", &ColourResult::deltaVPrime), ""},
      {2, 4, "PFD-UV", of("PFD-UV", &ColourResult::pfdUv), "(380~400nm)"},
      {2, 5, "IRR", of("IRR", &ColourResult::irradiance), "( Wm-2 )"},
      {2, 6, "R6", rValue(6), ""},
      {2, 7, "R12", rValue(12), ""},
      {3, 1, "I-Time",
       [](const ColourResult& r) { return flux(r, "I-Time", static_cast<float>(r.integrationTime)); },
       "( ms )"},
      {3, 2, "u'",
       [](const ColourResult& r) { return flux(r, "u'", r.yuvPrime[1]); }, ""},
      {3, 3, "LambdaD", of("LambdaD", &ColourResult::dominantWavelength), "( nm )"},
      {3, 4, "PFD-R", of("PFD-R", &ColourResult::pfdR), "(600~700nm)"},
      {3, 5, "R1", rValue(1), ""},
      {3, 6, "R7", rValue(7), ""},
      {3, 7, "R13", rValue(13), ""},
      {4, 1, "Purity",
       [](const ColourResult& r) { return flux(r, "Purity", 100.0f * r.purity); },
       "( % )"},
      {4, 2, "v'",
       [](const ColourResult& r) { return flux(r, "v'", r.yuvPrime[2]); }, ""},
      {4, 3, "LambdaP", of("LambdaP", &ColourResult::peakWavelength), "(nm)"},
      {4, 4, "PFD-G", of("PFD-G", &ColourResult::pfdG), "(500~600nm)"},
      {4, 5, "R2", rValue(2), ""},
      {4, 6, "R8", rValue(8), ""},
      {4, 7, "R14", rValue(14), ""},
      {5, 1, "fc", of("fc", &ColourResult::footCandles), "( lmft-2 )"},
      {5, 2, "deltax", of("deltax", &ColourResult::deltaX), ""},
      {5, 3, "LambdaPV", of("LambdaPV", &ColourResult::peakValue), "(mWm-2nm-1)"},
      {5, 4, "PFD-B", of("PFD-B", &ColourResult::pfdB), "(400~500nm)"},
      {5, 5, "R3", rValue(3), ""},
      {5, 6, "R9", rValue(9), ""},
      {5, 7, "R15", rValue(15), ""},
      {6, 1, "Duv", of("Duv", &ColourResult::duv), ""},
      {6, 2, "deltay", of("deltay", &ColourResult::deltaY), ""},
      {6, 3, "CRI", of("CRI", &ColourResult::ra), "(Ra)"},
      {6, 4, "PPFD", of("PPFD", &ColourResult::ppfd), "(400~700nm)"},
      {6, 5, "R4", rValue(4), ""},
      {6, 6, "R10", rValue(10), ""},
  };
  return cells;
}

QString headerName(int row, int column) { return QStringLiteral("QRLabH%1_%2").arg(row).arg(column); }
QString fluxValueName(int row, int column) { return QStringLiteral("QRLabV%1_%2").arg(row).arg(column); }

// This array, the titles and the rows below are read with one index and must keep the same order.
// Index 1, for example, puts "PFD-B" into the label "qlabB" at y 100 and its value into
// "QRLabBV2".
constexpr std::array<const char*, 6> kBasicItems = {"PPFD", "PFD-B", "PFD-G", "PFD-R", "PFD-FR", "PFD-UV"};
constexpr std::array<const char*, 6> kBasicTitles = {"qlabPPFD", "qlabB",     "qlabG",
                                                     "qlabR",    "qlabPFDFR", "qlabPFDUV"};
constexpr std::array<int, 6> kFluxBasicRows = {64, 100, 136, 172, 208, 246};

// Two characters, not a line feed: a memo with real line feeds but no mark goes to WrapWords.
const QString kMark = QStringLiteral("\\n");

}  // namespace

PhotonFluxReport::PhotonFluxReport(QWidget* owner, const char* name, const char* vclClass,
                                   QString programFolder, const PhotonFluxLayout& layout)
    : ReportForm(owner, name, vclClass),
      programFolder_(ProgramFolderOrOwn(std::move(programFolder))),
      layout_(layout),
      page_(QSize(kPageWidth, kPageHeight)),
      chart_(std::make_unique<SpectrumChartModel>()) {
  // Loaded before buildPage, which places them on the page, and kept as members because each Save
  // passes them to ShowChromaticityCrosses again.
  cie1931_ = ReportPicture(programFolder_, kCie1931Picture, layout_.cie1931.size());
  cie1976_ = ReportPicture(programFolder_, kCie1976Picture, layout_.cie1976.size());
  buildPage();
  HideCriBars(page_, 1, kBars);
  // The page's own captions label the axes; the plot starts where the peak label expects it.
  area_ = SetUpEntrySpectrumChart(*chart_, layout_.spectrum.size(), kFluxPeakLabelSpan);
}

// Defined here, where SpectrumChartModel is a complete type; the header only declares it, and the
// unique_ptr cannot delete it from there.
PhotonFluxReport::~PhotonFluxReport() = default;

// Keeps the pointer, not a copy, so the file must stay alive for as long as reports are filled.
// The labels change at the next FillValues, not here.
void PhotonFluxReport::SetLanguage(const IniFile* languageFile, const QString& code) {
  languageFile_ = languageFile;
  languageCode_ = code;
}

void PhotonFluxReport::addSectionTitle(const char* square, const char* name, int x, int y,
                                       const char* title, int width) {
  AddEntrySectionTitle(page_, programFolder_, square, name, x, y, title, width);
}

// Runs once, from the constructor, after the layout and the chromaticity pictures are set.
// Rectangles that go through EntryDetail are in band pixels, while the title and the two logos are
// given in page pixels. Items added with an empty text or picture are filled later.
void PhotonFluxReport::buildPage() {
  page_.AddLabel(QStringLiteral("QRLTit"), QRect(38, 38, 1047, 83), QStringLiteral("SPECTRUM TEST REPORT"),
                 32, Qt::AlignCenter);
  page_.AddPicture(QStringLiteral("QRImage8"), QRect(80, 38, 220, 70), QImage());
  page_.AddPicture(QStringLiteral("QRImage9"), layout_.makerLogo, QImage());

  addSectionTitle("QRImage1", "QRLInf", 60, 16, "Information", 640);
  addSectionTitle("QRImage2", "QRLbic", 768, 16, "BASIC", 250);
  page_.AddPicture(QStringLiteral("QRImagef4"), EntryDetail(26, 52, 684, 227),
                   ReportPicture(programFolder_, kInformationBoxPicture, {684, 227}));
  page_.AddPicture(QStringLiteral("QRImagef5"), EntryDetail(743, 52, 283, 227),
                   ReportPicture(programFolder_, kBasicBoxPicture, {283, 227}));
  AddEntryInformation(page_, layout_.infoFields, kMemoWidth, 26 + 684);
  for (std::size_t i = 0; i < kBasicTitles.size(); ++i) {
    // The title is 81 pixels wide and stops 4 before the value at 863; the value is 157 wide and
    // stops 6 before the box's right edge at 1026.
    page_.AddLabel(QLatin1String(kBasicTitles[i]), EntryDetail(778, kFluxBasicRows[i], 863 - 778 - 4, 30), QString(), 19);
    page_.AddLabel(QStringLiteral("QRLabBV%1").arg(i + 1), EntryDetail(863, kFluxBasicRows[i], 743 + 283 - 863 - 6, 30),
                   QString(), 19);
  }

  page_.AddPicture(QStringLiteral("QRImagef1"), EntryDetail(layout_.cie1931), cie1931_);
  page_.AddPicture(QStringLiteral("QRImagef2"), EntryDetail(layout_.cie1976), cie1976_);
  page_.AddPicture(QStringLiteral("QRImagef3"), EntryDetail(layout_.criBackground),
                   ReportPicture(programFolder_, kCriPicture, layout_.criBackground.size()));
  for (int n = 1; n <= kBars; ++n) {
    // The step may be fractional, so the whole distance is multiplied first and cut to a pixel
    // afterwards, which keeps the error below one pixel for every bar. With a first bar at 359 and
    // a step of 19.5, bar 2 stands at 378 and bar 3 at 398.
    const int y = layout_.firstBar.y() + static_cast<int>((n - 1) * layout_.barStep);
    page_.AddLabel(QStringLiteral("QRLabelR%1").arg(n), EntryDetail(layout_.firstBar.x() - 24, y, 22, kFluxBarHeight),
                   QStringLiteral("R%1").arg(n), 11, Qt::AlignRight | Qt::AlignVCenter);
    // Starts without width or colours; FillValues colours the bars and then shows or hides them
    // for each entry.
    page_.AddBox(CriBarName(n), EntryDetail(layout_.firstBar.x(), y, 0, kFluxBarHeight), QColor(), QColor());
  }

  const QRect spectrum = layout_.spectrum;
  addSectionTitle("QRImage3", "QRLSp", 60, spectrum.y() - 50, "Spectrum", 600);
  page_.AddPicture(QStringLiteral("QRImagef0"), EntryDetail(spectrum), QImage());
  page_.AddLabel(QStringLiteral("QRLdensty"), EntryDetail(spectrum.x() + 12, spectrum.y() - 16, 300, 16),
                 QStringLiteral("Density"), 12)
      .elide = true;
  // A first position only: drawSpectrum gives this label a new box for each entry.
  page_.AddLabel(QStringLiteral("QRLabel73"), EntryDetail(spectrum.x(), spectrum.y()), QString(), 13);

  addSectionTitle("QRImage4", "QRLFea", 60, 1036, "Feature", 900);
  page_.AddPicture(QStringLiteral("QRImagef6"), EntryDetail(24, 1071, 1004, 248),
                   ReportPicture(programFolder_, kFeaturePpfBoxPicture, {1004, 248}));
  for (const FluxFeatureCell& cell : fluxFeatureCells()) {
    const int x = kFluxFeatureColumns[cell.column - 1];
    const int y = kFluxFeatureRows[cell.row - 1];
    page_.AddLabel(headerName(cell.row, cell.column), EntryDetail(x, y, 72, 18), QLatin1String(cell.header), 13,
                   Qt::AlignHCenter | Qt::AlignTop);
    // Indexing with the 1-based column gives the next column's left edge. For column 1 the right
    // limit is 176 - 4 = 172, which leaves 172 - 29 - 76 = 67 pixels for the value; for column 7
    // it is 1028 - 6 = 1022, which leaves 55.
    const int right = cell.column < 7 ? kFluxFeatureColumns[cell.column] - 4 : kFluxFeatureBoxRight - 6;
    // The value keeps a blank's width from its header.
    page_.AddLabel(fluxValueName(cell.row, cell.column), EntryDetail(x + 76, y, right - x - 76, 18), QString(), 15);
    // Cells without a unit have no "QRLabU" item at all, so code that looks these labels up must
    // make the same test.
    if (*cell.unit != '\0')
      page_.AddLabel(QStringLiteral("QRLabU%1_%2").arg(cell.row).arg(cell.column), EntryDetail(x, y + 19, 72, 14),
                     QLatin1String(cell.unit), 11, Qt::AlignHCenter | Qt::AlignTop);
  }
}

// The entry must have a result, because it is dereferenced without a test here and in the methods
// called. The order of the steps matters: later ones overwrite or measure what earlier ones set.
bool PhotonFluxReport::Save(const TSPTankQItem& entry, const ReportRowCells& row, const QString& fileName,
                            const std::array<QString, 5>& /*names*/, const QString& user,
                            const QString& lightSource, int pdf) {
  FillMemo(EntryMemo(row.memo, entry));
  FillValues(entry);
  page_.At(QStringLiteral("QRLabel21")).text = user;
  page_.At(QStringLiteral("QRLabel31")).text = lightSource;
  // Comes after FillValues, whose translation step may caption "QRLMdl"; the dravo form then puts
  // its own wording over it.
  ShowLogos();

  ShowChromaticityCrosses(page_, cie1931_, cie1976_, *entry.result);
  drawSpectrum(entry, row);
  // The form's own model caption may be longer than the translated one.
  placeValueLabels();

  // The page is complete by now, so page() and RenderPage() give this entry even though nothing is
  // written.
  if (fileName == TspQRItem::kNoFileName) return false;
  return Write(fileName, pdf);
}

void PhotonFluxReport::drawSpectrum(const TSPTankQItem& entry, const ReportRowCells& row) {
  // The series is reused by every Save, so the previous entry's curve has to go first.
  area_->Clear();
  // The same axis serves the curve and the peak label below, which keeps the two aligned.
  const WavelengthAxis axis = EntryWavelengthAxis(kFluxFirstCaption, *entry.result->mainSpectrum);
  AddEntrySpectrum(*chart_, *area_, entry, axis);
  ShowEntrySpectrum(page_, QStringLiteral("QRImagef0"), *chart_, 10, layout_.label780);
  {
    // Comes after ShowEntrySpectrum, since the picture added by buildPage is null and a painter
    // cannot open on a null image. The braces end the painter before the picture is used again.
    QPainter painter(&page_.At(QStringLiteral("QRImagef0")).picture);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    // A short grey vertical line in the picture's own pixels, at the same place for both forms.
    painter.drawLine(1002, 230, 1002, 237);
  }

  ReportItem& peakLabel = page_.At(QStringLiteral("QRLabel73"));
  // The peak's value and wavelength both come from the row's cells and are not searched for in the
  // spectrum again.
  const float peakValue = CellNumber(row.lambdaPV);
  peakLabel.text = QStringLiteral("Max = ") + BySizeText(peakValue) + QStringLiteral("(mW/m2)");
  const int offset = PeakLabelOffset(row.lambdaP, axis, kFluxPeakLabelSpan);
  // The text is set before this call, which receives the label itself. The box starts 7 pixels
  // plus the offset from the plot's left edge: with the plot at x 20 and an offset of 100, that is
  // 127 in band pixels. The last argument is the plot's area without its first 7 pixels.
  peakLabel.rect = PeakLabelBox(peakLabel, EntryDetail(layout_.spectrum.x() + 7 + offset, layout_.spectrum.y()).topLeft(),
                                EntryDetail(layout_.spectrum.adjusted(7, 0, 0, 0)));
}

// Can be called without Save: it translates the captions and places the values itself. The entry
// must have a result.
void PhotonFluxReport::FillValues(const TSPTankQItem& entry) {
  const QString time = entry.timeText;
  page_.At(QStringLiteral("QRLabel29")).text = ModelText(entry);
  // Trimming removes the joining blank when the date or the time is empty.
  page_.At(QStringLiteral("QRLabel27")).text = (EntryDate(time) + QLatin1Char(' ') + EntryTime(time)).trimmed();

  const ColourResult& result = *entry.result;
  for (const FluxFeatureCell& cell : fluxFeatureCells()) {
    // Every fill restores the built-in header before translateLabels runs, so no text from an
    // earlier language stays behind.
    page_.At(headerName(cell.row, cell.column)).text = QLatin1String(cell.header);
    page_.At(fluxValueName(cell.row, cell.column)).text = cell.value(result);
  }

  ColourCriBars(page_);
  // R1 decides for bars 1 to 8 and R9 for the rest. Without R1 all bars are hidden first, but the
  // R9 test follows and can still show bars 9 and up, so the two tests must keep this order.
  if (IsItemShown(u"R1", result))
    ShowCriBars(page_, result, 1, 8);
  else
    HideCriBars(page_, 1, kBars);
  if (IsItemShown(u"R9", result))
    ShowCriBars(page_, result, 9, kBars);
  else
    HideCriBars(page_, 9, kBars);

  // Must run before the loop below, which writes the item names over the BASIC titles and so keeps
  // them the same in every language.
  translateLabels();
  for (std::size_t i = 0; i < kBasicItems.size(); ++i) {
    const QString name = QLatin1String(kBasicItems[i]);
    page_.At(QLatin1String(kBasicTitles[i])).text = name;
    page_.At(QStringLiteral("QRLabBV%1").arg(i + 1)).text =
        QStringLiteral(": ") + QString::fromStdString(ItemShownText(name, &entry, NumberSeparators{}));
  }
  // Last, because the values are placed after captions that the translation may have made longer
  // or shorter.
  placeValueLabels();
}

bool PhotonFluxReport::HasLineBreakMarks(const QString& text) { return text.contains(kMark); }

// Writing | for the mark, "a|b|" gives "a" and "b", while "a||" gives "a" and one blank line,
// since a single empty piece is dropped at the end. Blank lines in the middle stay.
QStringList PhotonFluxReport::SplitAtLineBreakMarks(const QString& text) {
  QStringList lines = text.split(kMark);
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  return lines;
}

// A text with marks is split at them alone, and its lines are not wrapped however long they are.
// Other texts are wrapped to kMemoWidth in the memo's own font.
void PhotonFluxReport::FillMemo(const QString& text) {
  ReportItem& memo = page_.At(QStringLiteral("QRMemo1"));
  memo.lines =
      HasLineBreakMarks(text) ? SplitAtLineBreakMarks(text) : WrapWords(text, memo.font(), kMemoWidth);
}

void PhotonFluxReport::translateLabels() { TranslateEntryLabels(page_, languageFile_, languageCode_); }

// Each pair names a caption and the value that follows it. Call this again after any change to one
// of these captions.
void PhotonFluxReport::placeValueLabels() {
  PlaceValuesAfterCaptions(
      page_, {{"QRLUser", "QRLabel21"}, {"QRLTime", "QRLabel27"}, {"QRLMdl", "QRLabel29"}, {"QRLLit", "QRLabel31"}});
}

// Uses the same rendered page and quality setting as WriteJpeg, so both formats show the same
// contents.
bool PhotonFluxReport::WritePdf(const QString& fileName) const {
  return WritePagePdf(RenderPage(), QStringLiteral("tmp.jpg"), fileName, kJpegQuality);
}

bool PhotonFluxReport::WriteJpeg(const QString& fileName) const {
  return SaveJpeg(RenderPage(), fileName, kJpegQuality);
}

// The photon-flux report.

namespace {

// The values follow the member order of PhotonFluxLayout. The chromaticity charts and CRI bars
// stand above the spectrum here, and the maker's logo ends at 1479 + 100 = 1579, inside the page
// height of 1587.
const PhotonFluxLayout kPpfLayout{
    {QPoint(50, 64), QPoint(364, 64), QPoint(50, 107), QPoint(364, 107), QPoint(50, 155)},
    QRect(26, 348, 318, 314),
    QRect(371, 348, 318, 314),
    QRect(705, 357, 323, 305),
    QPoint(734, 359),
    19.5,
    QRect(20, 745, 1026, 260),
    false,
    QRect(758, 1479, 300, 100)};

// The reverse arrangement: the spectrum comes first, at 331, and the charts and bars stand below
// it from 683. buildPage derives the Spectrum title from the plot, 50 pixels above it, so the
// title moves along.
const PhotonFluxLayout kDravoLayout{
    {QPoint(50, 67), QPoint(395, 67), QPoint(50, 115), QPoint(395, 115), QPoint(50, 155)},
    QRect(24, 685, 318, 321),
    QRect(357, 683, 318, 323),
    QRect(678, 683, 369, 323),
    QPoint(712, 694),
    19.0,
    QRect(30, 331, 1040, 260),
    true,
    QRect(712, 1476, 354, 70)};

}  // namespace

TspQRItemPPF::TspQRItemPPF(QWidget* owner, QString programFolder)
    : PhotonFluxReport(owner, "spQRItemPPF", "TspQRItemPPF", std::move(programFolder), kPpfLayout) {
  // Set once, as ShowLogos leaves this item alone in this form. The accessor needs "this->"
  // because the parameter of the same name hides it, and that parameter has already been moved
  // from.
  mutablePage().At(QStringLiteral("QRImage9")).picture =
      ReportPicture(this->programFolder(), kMakerLogoPicture, {300, 100});
}

QString TspQRItemPPF::ModelText(const TSPTankQItem& entry) const { return entry.model; }

void TspQRItemPPF::ShowLogos() {
  ReportItem& logo = mutablePage().At(QStringLiteral("QRImage8"));
  // Cleared first so that a logo file removed since the last report does not leave its picture
  // behind. The file is looked up at every Save, so a replaced one is picked up too.
  logo.picture = QImage();
  const QString logoPath = QDir(programFolder()).filePath(QStringLiteral("Logo.jpg"));
  if (QFile::exists(logoPath)) logo.picture = QImage(logoPath);
}

// Ignores the pdf argument and adjusts the name through WithPdfExtension, unlike the dravo form.
bool TspQRItemPPF::Write(const QString& fileName, int /*pdf*/) const {
  return WritePdf(WithPdfExtension(fileName));
}

TspQRItemPPF_dravo::TspQRItemPPF_dravo(QWidget* owner, QString programFolder)
    : PhotonFluxReport(owner, "spQRItemPPF_dravo", "TspQRItemPPF_dravo", std::move(programFolder),
                       kDravoLayout) {}

QString TspQRItemPPF_dravo::ModelText(const TSPTankQItem& entry) const {
  return entry.model + QStringLiteral(" Spectrum meter");
}

// The picture is loaded at the size of its item, 354 by 70 in this layout. The caption is written
// at every Save because FillValues may have translated it just before.
void TspQRItemPPF_dravo::ShowLogos() {
  mutablePage().At(QStringLiteral("QRImage9")).picture = ReportPicture(
      programFolder(), kSecondMakerLogoPicture, mutablePage().At(QStringLiteral("QRImage9")).rect.size());
  mutablePage().At(QStringLiteral("QRLMdl")).text = QStringLiteral("Instrument :");
}

// Any pdf value other than 0 selects the PDF. The file name is passed on as it is, so its
// extension is up to the caller.
bool TspQRItemPPF_dravo::Write(const QString& fileName, int pdf) const {
  return pdf != 0 ? WritePdf(fileName) : WriteJpeg(fileName);
}

}  // namespace orva
