/*
 * Lays out a one-page log report once, then fills it and writes it out for each PrintLog call.
 * Page items are found again by name, so the names given in buildPage tie the layout to the later
 * steps. A report takes its header and spectrum from the first log entry and its trend charts from
 * the series passed in. All charts are drawn with one shared chart model and two series, so each
 * draw first clears both, attaches its own and shows the result in its page item before the next
 * draw begins.
 */
#include "reports/log_report_form.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/language/language_files.h"
#include "data/items/number_format.h"
#include "data/items/shown_value.h"
#include "data/queues/log_tank_q.h"
#include "reports/page/chart_captions.h"
#include "reports/page/page_pdf.h"
#include "reports/page/report_header.h"
#include "reports/page/report_pictures.h"
#include "reports/page/spectrum_picture.h"
#include "reports/report_info.h"
#include "reports/report_information_dialog.h"
#include "view/spectrum/spectrum_chart_model.h"

namespace orva {
namespace {

constexpr int kLeft = 50;
constexpr int kWidth = 1487;
constexpr int kTrendTop = 600;
// One trend row is a 34 high label, a gap of 2 and the chart of 206, which is 242; the step of 252
// leaves 10 between rows.
constexpr int kTrendStep = 252;
constexpr int kTrendHeight = 206;
constexpr TColor kTrendColours[TlogReportForm::kCharts] = {0x0000FF, 0x00FF00, 0xFF0000, 0x0080FF, 0x004080};

QString byMagnitude(float value) {
  return QString::fromStdString(ShownNumber(value, FormatByMagnitude, NumberSeparators{}));
}

// k counts from 1. QRImage6, QRImage7 and QRImage18 name fixed pictures of the page, so a sixth
// trend chart would collide with the first of them.
QString chartName(int k) { return QStringLiteral("QRImage%1").arg(k); }
QString valueName(int k) { return QStringLiteral("labValue%1").arg(k); }

}  // namespace

TlogReportForm::TlogReportForm(QWidget* owner, TSpLang* language, const IniFile& languageFile,
                               QString programFolder)
    : PageFrame(owner, Qt::Window, QStringLiteral("logReportForm"), "TlogReportForm", language, languageFile),
      programFolder_(ProgramFolderOrOwn(std::move(programFolder))),
      page_(QSize(kPageWidth, kPageHeight)),
      chart_(std::make_unique<SpectrumChartModel>()) {
  // Runs in the body because it needs both programFolder_, where the pictures are looked up, and
  // page_, which receives them.
  buildPage();
  UseReportChartLook(*chart_);
  // Both series are made once and kept by pointer; the draw methods refill, attach and detach them
  // instead of creating new ones.
  log_ = chart_->CreateSeries(ChartSeries::Kind::Line);
  log_->title = QStringLiteral("log");
  log_->penWidth = 3;
  spectrum_ = chart_->CreateSeries(ChartSeries::Kind::Area);
  spectrum_->title = QStringLiteral("spectrum");
}

TlogReportForm::~TlogReportForm() = default;

void TlogReportForm::buildPage() {
  page_.AddLabel(QStringLiteral("LanglabTitle"), QRect(38, 40, 1511, 80), QStringLiteral("LOG REPORT"), 64,
                 Qt::AlignCenter);
  page_.AddPicture(QStringLiteral("imgLogo"), QRect(1317, 45, 220, 70),
                   ReportPicture(programFolder_, kMakerLogoPicture, {220, 70}));
  page_.AddPicture(QStringLiteral("QRImage6"), QRect(kLeft, 45, 220, 70), QImage());
  const QString logoPath = QDir(programFolder_).filePath(QStringLiteral("Logo.jpg"));
  // The logo is optional: without Logo.jpg in the program folder the item keeps its empty picture.
  if (QFile::exists(logoPath)) page_.At(QStringLiteral("QRImage6")).picture = QImage(logoPath);

  page_.AddPicture(QStringLiteral("QRImage7"), QRect(kLeft, 168, 30, 30),
                   ReportPicture(programFolder_, kSquarePicture, {30, 30}));
  page_.AddLabel(QStringLiteral("QRLInf"), QRect(kLeft + 45, 160, 900, 46), QStringLiteral("Information"), 37).elide =
      true;
  page_.AddPicture(QStringLiteral("imgInfo"), QRect(kLeft, 215, kWidth, 330),
                   ReportPicture(programFolder_, kInformationBoxPicture, {kWidth, 330}));
  // Each field with what is appended to it keeps to its column, one row high.
  constexpr int kRight = kLeft + kWidth - 10;
  // kRight is 1527, so a right-hand field starting at 800 is 727 wide. QRLDate shares its row with
  // QRLTime: 340 wide, it ends at 1140, 10 short of its neighbour at 1150.
  const struct {
    const char* name;
    int x, y, width;
    const char* caption;
  } fields[] = {{"QRLCompany", 80, 235, 710, "Company "},
                {"QRLAdr", 80, 280, 710, "Address "},
                {"QRLPost", 80, 325, 710, "Postcode/town"},
                {"QRLTestLoc", 80, 370, 710, "test location "},
                {"QRLUser", 800, 235, kRight - 800, "User :"},
                {"QRLMdl", 800, 280, kRight - 800, "Model NO. :"},
                {"QRLLit", 800, 325, kRight - 800, "Light Source :"},
                {"QRLDate", 800, 370, 1150 - 800 - 10, "Date :"},
                {"QRLTime", 1150, 370, kRight - 1150, "Measure Time :"},
                {"QRLMemo", 80, 420, 710, "Memo :"}};
  for (const auto& field : fields)
    page_.AddLabel(QLatin1String(field.name), QRect(field.x, field.y, field.width, 40), QLatin1String(field.caption),
                   26)
        .elide = true;
  // The memo reaches from 458 to 534 and so stays inside the information box, which ends at 545.
  ReportItem memo;
  memo.kind = ReportItem::Kind::Memo;
  memo.name = QStringLiteral("QRMemo1");
  memo.rect = QRect(80, 458, 680, 76);
  memo.fontPixels = 22;
  page_.Add(std::move(memo));
  page_.AddLabel(QStringLiteral("labPhoneNumber"), QRect(800, 430, kRight - 800, 36), QStringLiteral("09XX-0999999"), 26)
      .elide = true;
  page_.AddBox(QStringLiteral("QRShape1"), QRect(800, 468, 400, 1), Qt::black, QColor());
  page_.AddLabel(QStringLiteral("QRLPhoneNumber"), QRect(800, 476, kRight - 800, 30), QStringLiteral("phone number"), 22)
      .elide = true;

  for (int k = 1; k <= kCharts; ++k) {
    // The first row has its label at 600 to 634 and its chart at 636 to 842; the second row starts
    // at 852.
    const int top = kTrendTop + (k - 1) * kTrendStep;
    // The label shows its own item name until DrawTrend puts the series name and range there.
    ReportItem& range = page_.AddLabel(valueName(k), QRect(kLeft + 20, top, kWidth - 40, 34),
                                       QStringLiteral("labValue%1").arg(k), 26);
    range.bold = true;
    range.elide = true;
    page_.AddPicture(chartName(k), QRect(kLeft, top + 36, kWidth, kTrendHeight), QImage());
  }
  // The spectrum follows the last trend row: after five rows it would start at 1860, with its
  // picture at 1912. That picture takes the remaining height down to 40 above the page's end, so a
  // larger kTrendStep or kCharts shrinks it.
  const int spectrumTop = kTrendTop + kCharts * kTrendStep;
  page_.AddPicture(QStringLiteral("QRImage18"), QRect(kLeft, spectrumTop + 8, 30, 30),
                   ReportPicture(programFolder_, kSquarePicture, {30, 30}));
  page_.AddLabel(QStringLiteral("QRLSp"), QRect(kLeft + 45, spectrumTop, 900, 46), QStringLiteral("Spectrum"), 37)
      .elide = true;
  page_.AddPicture(QStringLiteral("imgSpectrum"),
                   QRect(kLeft, spectrumTop + 52, kWidth, kPageHeight - 40 - (spectrumTop + 52)), QImage());
}

// Only labels whose name starts with Langlab are translated, each by its name plus .Caption, as in
// LanglabTitle.Caption. The code is kept because PrintLog hands it on with the report information.
void TlogReportForm::ApplyLanguage(const QString& code) {
  languageCode_ = code;
  for (const ReportItem& item : page_.items()) {
    if (item.kind != ReportItem::Kind::Label || !item.name.startsWith(QStringLiteral("Langlab"))) continue;
    page_.At(item.name).text =
        languageText(languageFile_, code, item.name + QStringLiteral(".Caption"), QStringLiteral("TQRLabel"));
  }
}

// Header captions have their own file and code, separate from those of ApplyLanguage. Without a
// file the captions stay as they are.
void TlogReportForm::ApplyInfoCaptions(const QString& code, const IniFile* captionFile) {
  if (captionFile == nullptr) return;
  for (const ReportItem& item : page_.items()) {
    if (!IsHeaderCaption(item)) continue;
    page_.At(item.name).text =
        languageText(*captionFile, code, item.name + QStringLiteral(".Caption"), QStringLiteral("TQRLabel"));
  }
}

// A step set here takes the place of the information dialog in PrintLog; an empty function brings
// the dialog back.
void TlogReportForm::SetInformationStep(std::function<void(TQRItemInfo&)> step) {
  informationStep_ = std::move(step);
}

bool TlogReportForm::PrintLog(const std::array<LogReportSeries, kCharts>& series, const TLogTankQMgr& log,
                              const QString& fileName, const QString& code, const IniFile* captionFile) {
  // Leaves before the page is touched; everything below relies on a front entry.
  if (log.Entries().empty()) return false;
  ApplyInfoCaptions(code, captionFile);
  TQRItemInfo info;
  info.LangCode = languageCode_;
  info.CaptionFile = &languageFile_;
  // This refers into the log, so the front entry must stay alive until the spectrum is drawn, also
  // while the dialog is open.
  const TLogTankQItem& first = *log.Entries().front();
  if (informationStep_) {
    informationStep_(info);
  } else if (dialog_ != nullptr) {
    dialog_->SetInfo(info);
    // The result of exec is not looked at, so the report is made however the dialog was closed.
    dialog_->exec();
  }
  FillHeader(first, info);
  DrawSpectrum(first);
  // Charts count from 1 and the array from 0, so chart 1 shows series[0].
  for (int k = 1; k <= kCharts; ++k) DrawTrend(k, series[static_cast<std::size_t>(k - 1)]);
  return WritePagePdf(page_.Render(), QStringLiteral("logReport.jpg"), fileName, kJpegQuality);
}

void TlogReportForm::FillHeader(const TLogTankQItem& first, const TQRItemInfo& info) {
  FillReportHeader(page_, info, first.model, first.timeText);
}

// Both series are emptied and detached, whichever was drawn last, so no curve of one chart carries
// over into the next.
void TlogReportForm::ClearSeries() {
  log_->Clear();
  spectrum_->Clear();
  chart_->Detach(log_);
  chart_->Detach(spectrum_);
}

// The entry must have a result with a main spectrum, since both are dereferenced unchecked.
void TlogReportForm::DrawSpectrum(const TLogTankQItem& first) {
  ClearSeries();
  // The chart takes the size of the page item it is meant for, as the spectrum and trend pictures
  // differ in height.
  chart_->size = page_.At(QStringLiteral("imgSpectrum")).rect.size();
  spectrum_->penVisible = false;
  spectrum_->transparency = 20;
  FillSpectrumArea(*spectrum_, *first.result->mainSpectrum, first.result->peakValue);
  spectrum_->active = true;
  chart_->Attach(spectrum_);
  FitChartAxes(*chart_);
  ShowChart(page_, QStringLiteral("imgSpectrum"), *chart_, SpectrumCaptions(15));
}

void TlogReportForm::DrawTrend(int k, const LogReportSeries& series) {
  ClearSeries();
  chart_->size = page_.At(chartName(k)).rect.size();
  log_->colour = kTrendColours[k - 1];
  log_->active = true;
  // A value not measured is a gap in the line and no part of the range or the scale.
  std::vector<float> measured;
  for (std::size_t i = 0; i < series.values.size(); ++i) {
    const float value = series.values[i];
    const bool shown = IsMeasuredValue(value);
    // An unmeasured value still takes its index, so later points keep their place: 5, unmeasured,
    // 7 gives points at 0, 1 and 2 with NaN at 1, and a range from 5 to 7.
    log_->points.emplace_back(static_cast<double>(i), shown ? value : std::numeric_limits<double>::quiet_NaN());
    if (shown) measured.push_back(value);
  }
  chart_->Attach(log_);

  QString unit = series.unit;
  // A name with nm anywhere in it, in lower case, overrides the unit the series brought along.
  if (series.name.contains(QStringLiteral("nm"))) unit = QStringLiteral(" mW/m^2");
  // Stands when nothing was measured; the value axis then stays as FitChartAxes leaves it.
  QString range = QStringLiteral(" : N/A");
  // Must come before the limits below are set, which are meant to have the last word on the value
  // axis.
  FitChartAxes(*chart_);
  if (!measured.empty()) {
    const auto [low, high] = std::minmax_element(measured.begin(), measured.end());
    range = unit.isEmpty()
                ? QStringLiteral(" : %1 ~ %2").arg(byMagnitude(*low), byMagnitude(*high))
                : QStringLiteral(" : %1 ~ %2 (%3 )").arg(byMagnitude(*low), byMagnitude(*high), unit);
    // The value axis spans the values; a flat line sits in the middle.
    const double span = static_cast<double>(*high) - *low;
    // Values from 10 to 20 get a pad of 1 and an axis from 9 to 21. A flat line at 50 gets 5, so
    // 45 to 55; one at 3 gets the least pad of 1, so 2 to 4. The pad is never zero, so a flat line
    // at 0 still has an axis with height.
    const double pad = span > 0.0 ? span * 0.1 : std::max(1.0, std::fabs(static_cast<double>(*low)) * 0.1);
    chart_->left.minimum = *low - pad;
    chart_->left.maximum = *high + pad;
  }
  ShowChart(page_, chartName(k), *chart_, GroupedCaptions(15));
  // The range begins with its own separator, so a series named x without measured values reads x :
  // N/A.
  page_.At(valueName(k)).text = series.name + range;
}

}  // namespace orva
