#include "reports/tm30/report_tm30_page2.h"

#include <utility>

#include "data/items/number_format.h"
#include "data/items/shown_value.h"
#include "data/queues/sp_tank_q_item.h"
#include "reports/page/bar_marks.h"
#include "reports/page/report_pictures.h"
#include "reports/report_info.h"
#include "view/tm30/tm30_chart.h"
#include "view/tm30/tm30_colours.h"

namespace orva {
namespace {

constexpr QRect kRfhj(50, 449, 500, 535);
constexpr QRect kChroma(575, 447, 500, 535);
constexpr QRect kSamples(50, 1076, 1397, 548);
constexpr QRect kTable(1099, 486, 360, 498);
constexpr int kFirstRow = 524;
constexpr int kRowStep = 29;
constexpr std::array<const char*, 4> kBinColumns = {"QRlbbin", "QRlbr", "QRlbchr", "QRlbhue"};
constexpr std::array<int, 4> kColumnLeft = {1131, 1191, 1280, 1369};

QString pattern01(float value) { return QString::fromStdString(ShownNumber(value, FormatFixed1, NumberSeparators{})); }

// A bin's value in hundredths as a percentage, or "N/A".
QString percentText(float value) {
  return IsMeasuredValue(value) ? pattern01(value * 100.0f) + QLatin1Char('%') : QStringLiteral("N/A");
}

}  // namespace

TfmReportTM30_2::TfmReportTM30_2(QWidget* owner, QString programFolder)
    : ReportForm(owner, "fmReportTM30_2", "TfmReportTM30_2"),
      sheet_(2, ProgramFolderOrOwn(std::move(programFolder))),
      chart_(std::make_unique<Tm30Chart>(Tm30Chart::Style::Bars, Tm30Chart::Labels::Marks)) {
  build();
  sheet_.KeepCaptions();
  FindBinLabels();
}

TfmReportTM30_2::~TfmReportTM30_2() = default;

void TfmReportTM30_2::build() {
  ReportPage& page = sheet_.page();
  sheet_.AddSectionTitle("QRImage6", "QRLabel3", 95, 382, "Color Rendition by Hue", 960);
  page.AddPicture(QStringLiteral("QRImage_16"), Tm30ReportSheet::Detail(kRfhj), QImage());
  page.AddPicture(QStringLiteral("QRImage_CS"), Tm30ReportSheet::Detail(kChroma), QImage());

  // The table: two heading rows over the columns, then a row per bin.
  const int columnEdges[] = {1099, 1186, 1276, 1366, 1459};
  page.AddBox(QStringLiteral("QRShape5"), Tm30ReportSheet::Detail(1276, 447, 183, 39), QColor(0xE8, 0xE8, 0xE8),
              Qt::black);
  page.AddBox(QStringLiteral("QRShape6"), Tm30ReportSheet::Detail(1099, 447, 177, 39), QColor(0xE8, 0xE8, 0xE8),
              Qt::black);
  page.AddLabel(QStringLiteral("QRLabel8"), Tm30ReportSheet::Detail(1276, 447, 183, 39),
                QStringLiteral("Graphic shifts (%)"), 19, Qt::AlignCenter)
      .bold = true;
  ReportItem grid;
  grid.kind = ReportItem::Kind::Lines;
  grid.name = QStringLiteral("QRPGrid4");
  grid.rect = Tm30ReportSheet::Detail(kTable);
  grid.outline = Qt::black;
  for (const int x : columnEdges) grid.segments.emplace_back(Tm30ReportSheet::Detail(x, kTable.top()).topLeft(),
                                                             Tm30ReportSheet::Detail(x, kTable.bottom()).topLeft());
  const int rowLines[] = {kTable.top(), kFirstRow - 5};
  for (const int y : rowLines)
    grid.segments.emplace_back(Tm30ReportSheet::Detail(kTable.left(), y).topLeft(),
                               Tm30ReportSheet::Detail(kTable.right(), y).topLeft());
  for (int j = 1; j <= kTm30HueBins; ++j) {
    const int y = kFirstRow - 5 + j * kRowStep;
    grid.segments.emplace_back(Tm30ReportSheet::Detail(kTable.left(), y).topLeft(),
                               Tm30ReportSheet::Detail(kTable.right(), y).topLeft());
  }
  page.Add(std::move(grid));
  const char* titles[] = {"Hue Bin", "Rf", "Chroma", "Hue"};
  for (int c = 0; c < 4; ++c)
    page.AddLabel(QStringLiteral("QRLabel%1").arg(9 + c),
                  Tm30ReportSheet::Detail(columnEdges[c], kTable.top(), columnEdges[c + 1] - columnEdges[c], 33),
                  QLatin1String(titles[c]), 19, Qt::AlignCenter)
        .bold = true;
  for (int j = 1; j <= kTm30HueBins; ++j)
    for (int c = 0; c < 4; ++c) {
      const int width = c == 0 ? 25 : 87;
      page.AddLabel(QLatin1String(kBinColumns[static_cast<std::size_t>(c)]) + QString::number(j),
                    Tm30ReportSheet::Detail(kColumnLeft[static_cast<std::size_t>(c)], kFirstRow + (j - 1) * kRowStep,
                                            width, 22),
                    QString(), 12, Qt::AlignCenter)
          .bold = true;
    }

  sheet_.AddSectionTitle("QRImage8", "QRLabel2", 94, 1011, "Color Fidelity by Sample ");
  page.AddPicture(QStringLiteral("QRImage_99"), Tm30ReportSheet::Detail(kSamples), QImage());
}

void TfmReportTM30_2::FindBinLabels() {
  for (std::size_t c = 0; c < kBinColumns.size(); ++c)
    for (int j = 1; j <= kTm30HueBins; ++j)
      binLabels_[c][static_cast<std::size_t>(j - 1)] =
          &sheet_.page().At(QLatin1String(kBinColumns[c]) + QString::number(j));
}

const ReportItem& TfmReportTM30_2::BinLabel(int column, int bin) const {
  return *binLabels_.at(static_cast<std::size_t>(column)).at(static_cast<std::size_t>(bin - 1));
}

bool TfmReportTM30_2::Print(const TSPTankQItem& entry, const TQRItemInfo& info) {
  const QString path = Tm30ReportSheet::PagePath(info.FileName, 2);
  sheet_.ApplyCaptions(info.CaptionFile, info.LangCode);
  DrawSampleChart(entry);
  DrawChromaChart(entry);
  DrawRfhjChart(entry);
  sheet_.FillHeader(entry, info);
  sheet_.ShowIndices(entry);
  FillBinTable(entry);
  return sheet_.SavePdf(path);
}

void TfmReportTM30_2::drawInto(const char* name) {
  ReportItem& target = sheet_.page().At(QLatin1String(name));
  chart_->resize(target.rect.size());
  QImage picture(target.rect.size(), QImage::Format_RGB32);
  picture.fill(Qt::white);
  chart_->render(&picture);
  target.picture = picture;
  target.paintedTexts = chart_->paintedTexts();
}

void TfmReportTM30_2::DrawSampleChart(const TSPTankQItem& entry) {
  chart_ = std::make_unique<Tm30Chart>(Tm30Chart::Style::Bars, Tm30Chart::Labels::BottomAxis);
  chart_->SetMarksVisible(false);
  chart_->bottomAxis = {QString(), true, 0.0, 99.0};
  chart_->leftAxis = {QStringLiteral("Fidelity Index, Rf"), true, 0.0, 100.0};
  const int samples = HasRenderingFigures(*entry.result) ? kTm30Samples : 0;
  for (int i = 0; i < samples; ++i)
    chart_->Add({static_cast<double>(i), entry.result->tm30.sampleFidelity[i],
                 Tm30Colour(kTm30SampleColours[static_cast<std::size_t>(i)]), QStringLiteral("CES%1").arg(i + 1)});
  drawInto("QRImage_99");
}

void TfmReportTM30_2::DrawChromaChart(const TSPTankQItem& entry) {
  chart_ = std::make_unique<Tm30Chart>(Tm30Chart::Style::Bars, Tm30Chart::Labels::Marks);
  chart_->bottomAxis = {QStringLiteral("Hue Angle Bin(j)"), true, 0.0, 17.0};
  chart_->leftAxis = {QStringLiteral("Change of Chroma (%)"), true, 0.0, 100.0};
  const int bins = HasRenderingFigures(*entry.result) ? kTm30HueBins : 0;
  for (int j = 0; j < bins; ++j) {
    if (!IsMeasuredValue(entry.result->tm30.localChromaShift[j])) continue;
    const float value = entry.result->tm30.localChromaShift[j] * 100.0f;
    chart_->Add({static_cast<double>(j + 1), value, Tm30Colour(kTm30HueBinColours[static_cast<std::size_t>(j)]),
                 pattern01(value)});
  }
  ShowBarChart(sheet_.page(), QStringLiteral("QRImage_CS"), *chart_, 12);
}

void TfmReportTM30_2::DrawRfhjChart(const TSPTankQItem& entry) {
  chart_ = std::make_unique<Tm30Chart>(Tm30Chart::Style::Bars, Tm30Chart::Labels::Marks);
  chart_->bottomAxis = {QStringLiteral("Hue Angle Bin(j)"), false, 0.0, 17.0};
  chart_->leftAxis = {QStringLiteral("Fidelity Index, Rfh,j"), false, 0.0, 100.0};
  const int bins = HasRenderingFigures(*entry.result) ? kTm30HueBins : 0;
  for (int j = 0; j < bins; ++j) {
    const float value = entry.result->tm30.localFidelity[j];
    chart_->Add({static_cast<double>(j + 1), value, Tm30Colour(kTm30HueBinColours[static_cast<std::size_t>(j)]),
                 pattern01(value)});
  }
  ShowBarChart(sheet_.page(), QStringLiteral("QRImage_16"), *chart_, 12);
}

void TfmReportTM30_2::FillBinTable(const TSPTankQItem& entry) {
  const Tm30Block& tm30 = entry.result->tm30;
  for (int j = 1; j <= kTm30HueBins; ++j) {
    const auto b = static_cast<std::size_t>(j - 1);
    ReportItem& bin = *binLabels_[0][b];
    bin.text = QString::number(j);
    bin.fill = Tm30Colour(kTm30HueBinColours[b]);
    const bool defined = HasRenderingFigures(*entry.result);
    binLabels_[1][b]->text = defined ? pattern01(tm30.localFidelity[b]) : QStringLiteral("N/A");
    binLabels_[2][b]->text = defined ? percentText(tm30.localChromaShift[b]) : QStringLiteral("N/A");
    binLabels_[3][b]->text = defined ? percentText(tm30.localHueShift[b]) : QStringLiteral("N/A");
  }
}

}  // namespace orva
