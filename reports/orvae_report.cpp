/*
 * Builds a page of named labels, boxes and pictures once, then rewrites their contents for each
 * report. An entry passes through titles, cells and chart in that order, because the column titles
 * double as the keys by which its values are looked up. The chart picture is redrawn as each slot
 * is set, while the table and header take the slots' texts only at export. Export renders the page
 * to a temporary JPEG, converts that to PDF and empties the slots. Slot 0 also supplies the
 * header's model and date.
 */
#include "reports/orvae_report.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <tuple>

#include "data/files/wait_for_file.h"
#include "data/items/shown_value.h"
#include "data/queues/sp_tank_q_item.h"
#include "data/queues/t_color_qcolor.h"
#include "platform/qt/app_data_folder.h"
#include "reports/page/chart_captions.h"
#include "reports/page/jpeg_encoder.h"
#include "reports/page/report_header.h"
#include "reports/page/report_pictures.h"
#include "reports/pdf/jpeg_to_pdf.h"
#include "view/spectrum/spectrum_chart_model.h"

namespace orva {
namespace {

// Origin of the band in which most items are placed. detail() adds it, so the grid's (16, 832)
// lands at (54, 953) on the page.
constexpr QPoint kDetailBand(38, 121);
constexpr QRect kGrid(16, 832, 1017, 471);  // within the detail band
constexpr QRect kSpectrum(16, 450, 1017, 327);
constexpr int kTableFont = 13;
// The mark of a row's series colour left of its name.
constexpr int kColourMarkSide = 10;
constexpr int kColourMarkGap = 4;

QRect detail(int x, int y, int width = 0, int height = 0) { return {kDetailBand.x() + x, kDetailBand.y() + y, width, height}; }

// Titles, marks and cells count from 1 but slots_ counts from 0, so row r shows slot r - 1.
QString titleName(int k) { return QStringLiteral("Qlbtitle%1").arg(k); }
QString markName(int row) { return QStringLiteral("QRShapeName%1").arg(row); }

}  // namespace

TfmOrvaeReport1::TfmOrvaeReport1(QWidget* owner, QString programFolder)
    : ReportForm(owner, "fmOrvaeReport1", "TfmOrvaeReport1"),
      programFolder_(ProgramFolderOrOwn(std::move(programFolder))),
      page_(QSize(kPageWidth, kPageHeight)),
      chart_(std::make_unique<SpectrumChartModel>()) {
  // The items must exist before ArrangeTable below looks them up by name.
  buildPage();
  chart_->size = kSpectrum.size();
  chart_->background = 0xFFFFFF;
  chart_->axisColour = 0x000000;
  chart_->margins = QMargins(64, 24, 16, 44);
  // Each slot gets its line once and keeps it through every Clear, so lines are neither created
  // nor attached again between reports.
  for (TQROrvaitem& slot : slots_) {
    slot.series = chart_->CreateSeries();
    slot.series->penWidth = 3;
    chart_->Attach(slot.series);
  }
  ArrangeTable();
}

// Defined here because unique_ptr needs the complete SpectrumChartModel to delete it.
TfmOrvaeReport1::~TfmOrvaeReport1() = default;

// Columns 1 to 8 are numbered row by row, 1 to 64, and the memo column follows as 65 to 72. Row 2,
// column 3 is QRLabel11 and the memo of row 2 is QRLabel66, so no two cells share a name.
QString TfmOrvaeReport1::cellName(int row, int column) {
  return QStringLiteral("QRLabel%1").arg(column == kColumns ? 64 + row : 8 * (row - 1) + column);
}

void TfmOrvaeReport1::buildPage() {
  page_.AddLabel(QStringLiteral("QRLTit"), QRect(38, 38, 1047, 44), QStringLiteral("SPECTRUM TEST REPORT"), 32,
                 Qt::AlignCenter);
  page_.AddLabel(QStringLiteral("QRLDate"), QRect(38, 86, 518, 30), QStringLiteral("Date :"), 19,
                 Qt::AlignRight | Qt::AlignVCenter)
      .elide = true;
  page_.AddLabel(QStringLiteral("QlbReportdate"), QRect(566, 86, 519, 30), QString(), 19,
                 Qt::AlignLeft | Qt::AlignVCenter);
  page_.AddPicture(QStringLiteral("imgInfo"), detail(16, 96, 689, 255),
                   ReportPicture(programFolder_, kInformationBoxPicture, {689, 255}));
  const QImage square = ReportPicture(programFolder_, kSquarePicture, {33, 30});
  for (const auto& [bullet, title, y, caption] :
       {std::tuple{"QRImage3", "QRLInf", 24, "Information"}, std::tuple{"QRImage6", "QRLSp", 382, "Spectrum"},
        std::tuple{"QRImage15", "QRLFea", 783, "Feature"}}) {
    page_.AddPicture(QLatin1String(bullet), detail(16, y + 8, 33, 30), square);
    page_.AddLabel(QLatin1String(title), detail(66, y, 900, 46), QLatin1String(caption), 37).elide = true;
  }
  // The information box's right edge, 705, less a margin of 8. The values start at 158 and so get
  // 539 pixels before they wrap.
  const int infoRight = 16 + 689 - 8;
  for (const auto& [caption, text, value, y] :
       {std::tuple{"QRLUser", "User :", "QlbUserName", 106}, std::tuple{"QRLMdl", "Model NO. :", "QlbModel", 152}}) {
    page_.AddLabel(QLatin1String(caption), detail(38, y, 158 - 38 - 4, 30), QLatin1String(text), 19).elide = true;
    ReportItem& shown = page_.AddLabel(QLatin1String(value), detail(158, y + 8, infoRight - 158, 36), QString(), kTableFont);
    shown.wrap = true;
    shown.elide = true;
  }
  // Stays an empty picture until DrawSpectrum has ShowChart paint it; its rectangle also fixes
  // where the captions go.
  page_.AddPicture(QStringLiteral("imgSpectrum"), detail(kSpectrum.x(), kSpectrum.y(), kSpectrum.width(),
                                                       kSpectrum.height()),
                   QImage());

  ReportItem grid;
  grid.kind = ReportItem::Kind::Lines;
  grid.name = QStringLiteral("QRPGrid1");
  grid.rect = detail(kGrid.x(), kGrid.y(), kGrid.width(), kGrid.height());
  grid.outline = Qt::black;
  grid.penWidth = 2;
  // One loop serves both directions because nine columns match nine rows, one of titles and eight
  // of slots. Multiplying before dividing spreads the remainder: the height of 471 is no multiple
  // of 9, yet the last line still falls at 471 rather than at 9 * 52 = 468.
  for (int k = 0; k <= kColumns; ++k) {
    const int x = grid.rect.left() + k * kGrid.width() / kColumns;
    const int y = grid.rect.top() + k * kGrid.height() / 9;
    grid.segments.emplace_back(x, grid.rect.top(), x, grid.rect.top() + kGrid.height());
    grid.segments.emplace_back(grid.rect.left(), y, grid.rect.left() + kGrid.width(), y);
  }
  page_.Add(std::move(grid));
  // Titles and cells are added without a size; ArrangeTable gives them their rectangles.
  for (int k = 1; k <= kColumns; ++k)
    page_.AddLabel(titleName(k), detail(0, 0), QString(), kTableFont, Qt::AlignLeft | Qt::AlignVCenter).elide = true;
  for (int row = 1; row <= kSlots; ++row) {
    ReportItem& mark = page_.AddBox(markName(row), QRect(), QColor(), QColor(0x40, 0x40, 0x40));
    // FillTable shows the mark once its row has a name.
    mark.visible = false;
  }
  for (int row = 1; row <= kSlots; ++row)
    for (int column = 1; column <= kColumns; ++column)
      // Names and memos are free texts; the numbers only ever get smaller type.
      page_.AddLabel(cellName(row, column), detail(0, 0), QString(), kTableFont, Qt::AlignLeft | Qt::AlignVCenter)
          .elide = column == 1 || column == kColumns;

  page_.AddPicture(QStringLiteral("QRImage8"), QRect(38, 15, 300, 100), QImage());
  const QString logoPath = QDir(programFolder_).filePath(QStringLiteral("Logo.jpg"));
  // The logo is optional: without the file the picture stays empty.
  if (QFile::exists(logoPath)) page_.At(QStringLiteral("QRImage8")).picture = QImage(logoPath);
  // From here on positions are on the page, not in the detail band. The memo, at y 330 to 434,
  // still falls inside the information box, which covers y 217 to 471 of the page.
  page_.AddLabel(QStringLiteral("QRLMemo"), QRect(78, 330, 600, 28), QStringLiteral("Memo :"), 19).elide = true;
  ReportItem memo;
  memo.kind = ReportItem::Kind::Memo;
  memo.name = QStringLiteral("QRMemo1");
  memo.rect = QRect(78, 362, 623, 73);
  memo.fontPixels = kTableFont;
  page_.Add(std::move(memo));
  // Right-aligned with the grid, whose right edge is at 1071 = 821 + 250, and 6 pixels below its
  // bottom edge at 1424.
  page_.AddPicture(QStringLiteral("QRImage9"), QRect(821, 1430, 250, 76),
                   ReportPicture(programFolder_, kMakerLogoPicture, {250, 76}));
}

// Computes every rectangle from the grid alone, so calling it again gives the same layout. In
// particular, the name cells are set afresh before they are shifted for the colour mark, and the
// shift does not add up.
void TfmOrvaeReport1::ArrangeTable() {
  const int left = kGrid.x();
  const int top = kGrid.y();
  const int rowHeight = kGrid.height() / 9;
  const int half = rowHeight / 2;
  const int column = kGrid.width() / kColumns;
  // Each text starts where the layout puts it and may take the rest of its grid cell.
  const auto cell = [&](int textLeft, int row, int k) {
    // Stops 3 pixels short of the column's right line. For column 1 that is 16 + 113 - 3 = 126, so
    // a title starting at 38 is 88 pixels wide.
    const int cellRight = left + k * kGrid.width() / kColumns - 3;
    return detail(textLeft, top + 2 * half * row + 2, cellRight - textLeft, 2 * half - 4);
  };
  for (int k = 1; k <= kColumns; ++k) {
    const int titleLeft = left + kGrid.width() / 45 + (k - 1) * column;
    page_.At(titleName(k)).rect = cell(titleLeft, 0, k);
    // Names and times are the longer texts, so columns 1 and 3 start 16 pixels further left than
    // their titles. That leaves 6 pixels to the grid line: column 1 starts at 22 beside the line
    // at 16.
    for (int row = 1; row <= kSlots; ++row)
      page_.At(cellName(row, k)).rect = cell(k == 1 || k == 3 ? titleLeft - left : titleLeft, row, k);
  }
  // The name moves right of its colour mark.
  for (int row = 1; row <= kSlots; ++row) {
    QRect& name = page_.At(cellName(row, 1)).rect;
    page_.At(markName(row)).rect =
        QRect(name.left(), name.center().y() - kColourMarkSide / 2, kColourMarkSide, kColourMarkSide);
    // setLeft keeps the right edge, so the name gives up 14 of its 104 pixels and stays within its
    // cell.
    name.setLeft(name.left() + kColourMarkSide + kColourMarkGap);
  }
}

// These texts are also what SetCells passes to FormatValue, so rewording "Name", "SN" or "Time"
// here without changing FormatValue would break the lookup.
void TfmOrvaeReport1::SetTitles(const TQRItemInfo& info) {
  page_.At(titleName(1)).text = QStringLiteral("Name");
  page_.At(titleName(2)).text = QStringLiteral("SN");
  page_.At(titleName(3)).text = QStringLiteral("Time");
  for (int k = 0; k < 5; ++k) page_.At(titleName(4 + k)).text = info.Names[static_cast<std::size_t>(k)];
  page_.At(titleName(9)).text = QStringLiteral("Memo");
}

// Shortens a path to its first four characters, dots and the end of the file name without its last
// four characters, taken to be the extension. "/data/sample12.spc" first becomes "/datasample12"
// and then "/dat...mple12". A name without a separator is returned whole.
QString TfmOrvaeReport1::ShortName(const QString& name) {
  // A path written on either system.
  const qsizetype backslash = std::max(name.lastIndexOf(QLatin1Char('\\')), name.lastIndexOf(QLatin1Char('/')));
  if (backslash < 0) return name;
  // Clamped because a file name of fewer than four characters would give a negative count, which
  // mid() takes to mean everything up to the end.
  const qsizetype afterCount = std::max<qsizetype>(0, name.size() - backslash - 1 - 4);
  const QString t = name.left(5) + name.mid(backslash + 1, afterCount);
  const qsizetype m = t.size();
  const qsizetype from = std::max<qsizetype>(1, m - 5);
  return t.left(4) + QStringLiteral("...") + t.mid(from - 1, std::max<qsizetype>(0, m - 4));
}

// Up to 15 characters stay as they are; a longer memo becomes 4 + 3 + 6 = 13 characters.
QString TfmOrvaeReport1::ShortMemo(const QString& memo) {
  if (memo.size() <= 15) return memo;
  return memo.left(4) + QStringLiteral("...") + memo.right(6);
}

// Copies the entry's texts into the slot using the titles now on the page, so SetTitles must have
// run. An out-of-range slot is ignored. The result is only borrowed: the entry must live until
// DrawSpectrum has read it.
void TfmOrvaeReport1::SetCells(const TSPTankQItem& entry, int slot) {
  if (slot < 0 || slot >= kSlots) return;
  TQROrvaitem& item = slots_[static_cast<std::size_t>(slot)];
  item.result = entry.result.get();
  item.series->colour = entry.color;
  item.model = entry.model;
  item.memo = ShortMemo(entry.memo);
  item.name = ShortName(FormatValue(&entry, page_.Text(titleName(1))));
  item.serial = FormatValue(&entry, page_.Text(titleName(2)));
  item.time = FormatValue(&entry, page_.Text(titleName(3)));
  for (int k = 0; k < 5; ++k) item.values[static_cast<std::size_t>(k)] = FormatValue(&entry, page_.Text(titleName(4 + k)));
}

void TfmOrvaeReport1::SetItem(const TSPTankQItem& entry, const TQRItemInfo& info, int slot) {
  SetTitles(info);
  SetCells(entry, slot);
  DrawSpectrum(slot);
}

// Fixed columns are answered from the entry itself; other names go to the general lookup of shown
// values.
QString TfmOrvaeReport1::FormatValue(const TSPTankQItem* entry, const QString& name) {
  if (entry == nullptr) return QStringLiteral("0.00000");
  if (name == QLatin1String("Name")) return entry->name;
  if (name == QLatin1String("SN")) return entry->serial;
  // An entry loaded from a file has no time.
  if (name == QLatin1String("Time")) return EntryDate(entry->timeText).isEmpty() ? QString() : entry->timeText;
  return QString::fromStdString(ItemShownText(name, entry, NumberSeparators{}));
}

// Rebuilds one slot's line, then rescales both axes over all slots, since a new spectrum may be
// wider or higher than those already drawn.
void TfmOrvaeReport1::DrawSpectrum(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  TQROrvaitem& item = slots_[static_cast<std::size_t>(slot)];
  ChartSeries& series = *item.series;
  series.Clear();
  series.transparency = 20;
  // Without a measured peak the spectrum has no scale to draw on.
  if (item.result != nullptr && IsMeasuredValue(item.result->peakValue)) {
    const SpectrumRecord& spectrum = *item.result->mainSpectrum;
    const float span = spectrum.end - spectrum.start;
    // One point per whole step, both ends included: 380 to 780 gives 401 points. The span is
    // capped before the cast because converting an oversized float to int is undefined, and a
    // negative or NaN span gives no points.
    const int count = span >= 0.0f ? std::min(kSpectrumCapacity, static_cast<int>(std::min(span, 1e6f)) + 1) : 0;
    for (int i = 0; i < count; ++i)
      series.points.emplace_back(spectrum.start + static_cast<float>(i), spectrum.values[i] * item.result->peakValue);
  }
  series.active = true;

  // Both axes span what the filled series hold, as automatic axes do.
  double low = 0.0, high = 0.0, top = 0.0;
  // Marks whether low and high hold a real point yet; starting from their 0.0 would stretch the
  // axis down to zero.
  bool any = false;
  for (const TQROrvaitem& filled : slots_) {
    for (const QPointF& point : filled.series->points) {
      low = any ? std::min(low, point.x()) : point.x();
      high = any ? std::max(high, point.x()) : point.x();
      top = std::max(top, point.y());
      any = true;
    }
  }
  // With no points the axis runs from 360 to 780. The vertical axis starts at 0 and leaves 5%
  // above the highest point, so a peak of 200 gives 210; without a positive value it ends at 1.
  chart_->bottom = {any ? low : 360.0, any && high > low ? high : 780.0, 0.0, false, QString()};
  chart_->left = {0.0, top > 0.0 ? top * 1.05 : 1.0, 0.0, false, QString()};
  ShowChart(page_, QStringLiteral("imgSpectrum"), *chart_, SpectrumCaptions(12));
}

// Writes all rows, including unused ones, so that blank slots overwrite texts left from the
// previous report.
void TfmOrvaeReport1::FillTable(const TQRItemInfo& info) {
  const TQROrvaitem& first = slots_[0];
  page_.At(QStringLiteral("QlbUserName")).text = info.User;
  page_.At(QStringLiteral("QlbModel")).text = first.model;
  page_.At(QStringLiteral("QlbReportdate")).text = EntryDate(first.time);
  // Appends, so Clear must run between two reports or the earlier memo would be printed again.
  page_.At(QStringLiteral("QRMemo1")).lines.append(info.Memo);
  for (int row = 1; row <= kSlots; ++row) {
    const TQROrvaitem& slot = slots_[static_cast<std::size_t>(row - 1)];
    // A pale series colour would fade into the page: the name stays black beside a mark of it.
    ReportItem& nameCell = page_.At(cellName(row, 1));
    nameCell.bold = true;
    ReportItem& mark = page_.At(markName(row));
    mark.fill = QColorOf(slot.series->colour);
    mark.visible = !slot.name.isEmpty();
    // In column order: the five chosen values fall in columns 4 to 8, under the titles taken from
    // info.Names.
    const QString texts[kColumns] = {slot.name,      slot.serial,    slot.time,      slot.values[0], slot.values[1],
                                     slot.values[2], slot.values[3], slot.values[4], slot.memo};
    for (int column = 1; column <= kColumns; ++column) page_.At(cellName(row, column)).text = texts[column - 1];
  }
}

// The test is case-sensitive, so "a.PDF" becomes "a.PDF.pdf".
QString TfmOrvaeReport1::ExportFileName(const QString& fileName) {
  return fileName.contains(QStringLiteral(".pdf")) ? fileName : fileName + QStringLiteral(".pdf");
}

bool TfmOrvaeReport1::Export(const TQRItemInfo& info) {
  const QString fileName = ExportFileName(info.FileName);
  FillTable(info);
  // The report engine's own export is not here: both ways write the page picture.
  const bool written = SaveAsPdf(fileName);
  // Runs after a failed write too, so a retry must set its items again.
  Clear();
  return written;
}

// The JPEG is only a step on the way and is removed whether or not the conversion worked.
bool TfmOrvaeReport1::SaveAsPdf(const QString& fileName) {
  const QString jpegPath = QDir(platform::appDataFolder()).filePath(QStringLiteral("logReport.jpg"));
  const bool written = SaveJpeg(RenderPage(), jpegPath, kJpegQuality);
  bool converted = false;
  if (written && WaitForFile(jpegPath, 3000))
    converted = ConvertJpegToPdf(jpegPath.toStdString(), fileName.toStdString()) == 0;
  if (QFile::exists(jpegPath)) QFile::remove(jpegPath);
  // The file's existence alone would prove nothing, as an older PDF may already have that name.
  return written && converted && QFile::exists(fileName);
}

// Resets the slots but not the page's cells and chart picture, which stay until the next report
// rewrites them.
void TfmOrvaeReport1::Clear() {
  for (TQROrvaitem& slot : slots_) {
    ChartSeries* series = slot.series;
    slot = TQROrvaitem{};
    // The line pointer must survive the reset, as DrawSpectrum dereferences it without a check.
    // Emptying its points keeps the old spectrum out of the next axis range.
    slot.series = series;
    series->Clear();
  }
  page_.At(QStringLiteral("QRMemo1")).lines.clear();
}

}  // namespace orva
