/*
 * Checks the table report, first its static text helpers and then whole reports. SetItem puts an
 * entry into a zero-based slot and draws its spectrum, FillTable copies the slots and the header
 * to the page, and Export writes the PDF and empties the slots whether or not it succeeds. Slots
 * refer to results the test owns, so entries have to outlive their use in the report. Page items
 * are found by name, with label numbers worked out from row and column.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "data/queues/t_color_qcolor.h"
#include "platform/qt/app_data_folder.h"
#include "reports/orvae_report.h"
#include "tests/reports/pages/report_entry_fixture.h"
#include "tests/reports/pages/report_text_checks.h"
#include "view/spectrum/spectrum_chart_model.h"

namespace orva::testing {
namespace {

TEST(OrvaeReportTexts, NamesAndMemosAreShortenedForTheTable) {
  // A long name keeps its first four characters and an ending: spectrum01.xls loses its extension
  // and leaves trum01. Either path separator gives the same result, and a plain 0007 comes back
  // whole.
  const struct {
    const char* in;
    const char* name;
  } names[] = {{"0003_D:\\data\\spectrum01.xls", "0003...trum01"},
               {"0003_/home/user/data/spectrum01.xls", "0003...trum01"},
               {"0004_D:\\data/run 2\\lamp.xls", "0004...4_lam"},
               {"0007", "0007"},
               {"0001_C:\\a.xls", "0001...00"}};
  for (const auto& c : names)
    EXPECT_EQ(TfmOrvaeReport1::ShortName(QString::fromLatin1(c.in)), QString::fromLatin1(c.name)) << c.in;
  // The first memo has 22 characters and keeps the first four and the last six. The second has
  // exactly 15 and is still left alone.
  const struct {
    const char* in;
    const char* memo;
  } memos[] = {{"Greenhouse lamp row 12", "Gree...row 12"}, {"fifteen chars!!", "fifteen chars!!"}, {"", ""}};
  for (const auto& c : memos)
    EXPECT_EQ(TfmOrvaeReport1::ShortMemo(QString::fromLatin1(c.in)), QString::fromLatin1(c.memo)) << c.in;
}

TEST(OrvaeReportTexts, CellsByItemName) {
  auto entry = MakeReportEntry();
  // With this flag set the integration time reads in microseconds, hence 250 us; the other test's
  // entry shows 100 ms.
  entry->result->microsecondExposure = 1;
  entry->result->integrationTime = 250;
  // Item names are case-sensitive: x and X are different values, and cct gives an empty cell where
  // CCT gives 5000. A leading space, as in " X", makes no difference.
  const struct {
    const char* item;
    const char* text;
  } cells[] = {{"I-Time", "250 us"}, {"Name", "0001"},       {"SN", "12345678"}, {"CCT", "5000"},
               {"x", "0.3456"},      {"LUX", "456.8"},       {"Lv", "456.8"},    {"R3", "62.0"},
               {"R12", "71.0"},      {"lambdaP", "550"},     {"X", "450.25"},    {" X", "450.25"},
               {"Purity", "5.25"},   {"Pct Flicker", "12.50"}, {"MEL", ""},      {"cct", ""}};
  for (const auto& c : cells)
    EXPECT_EQ(TfmOrvaeReport1::FormatValue(entry.get(), QLatin1String(c.item)), QString::fromLatin1(c.text)) << c.item;
  // No entry gives a zero text, unlike a name without a value, which gives an empty one.
  EXPECT_EQ(TfmOrvaeReport1::FormatValue(nullptr, QStringLiteral("CCT")), QStringLiteral("0.00000"));
  entry->timeText = QStringLiteral("null");
  EXPECT_EQ(TfmOrvaeReport1::FormatValue(entry.get(), QStringLiteral("Time")), QString()) << "a loaded entry's";
}

TEST(OrvaeReportTexts, TheFileNameGetsItsExtensionUnlessItHoldsOne) {
  // The search for .pdf covers the whole name and minds the case: a.pdf.bak counts as having it,
  // b.PDF does not.
  EXPECT_EQ(TfmOrvaeReport1::ExportFileName(QStringLiteral("report")), QStringLiteral("report.pdf"));
  EXPECT_EQ(TfmOrvaeReport1::ExportFileName(QStringLiteral("a.pdf.bak")), QStringLiteral("a.pdf.bak"));
  EXPECT_EQ(TfmOrvaeReport1::ExportFileName(QStringLiteral("b.PDF")), QStringLiteral("b.PDF.pdf"));
}

class OrvaeReportRun : public ReportFormTest {
 protected:
  QString text(const QString& name) const { return report_.page().Text(name); }
  QString cell(int row, int column) const {
    // Columns 1 to 8 are numbered row by row, so row 2 column 1 is label 9 and row 3 column 3 is
    // label 19. Eight such rows use up 1 to 64, and the ninth column follows from 65 for row 1.
    return text(QStringLiteral("QRLabel%1").arg(column == 9 ? 64 + row : 8 * (row - 1) + column));
  }

  TfmOrvaeReport1 report_{nullptr, program_.path()};
};

TEST_F(OrvaeReportRun, FillsTheChosenSlotsWritesOnePdfAndEmptiesItself) {
  auto first = MakeReportEntry({QStringLiteral("0003_D:\\data\\spectrum01.xls"), false,
                                QStringLiteral("Greenhouse lamp row 12"), QStringLiteral("2024/05/01_12:30:45"),
                                0x0000FF});
  auto third = MakeReportEntry({QStringLiteral("0007"), true, QStringLiteral("short"),
                                QStringLiteral("2024/05/02_08:00:00"), 0xFF0000});
  TQRItemInfo info;
  // The chosen items fill the table from column 4 on, so the third, MEL, is the title of column 6.
  info.Names = {QStringLiteral("CCT"), QStringLiteral("x"), QStringLiteral("MEL"), QStringLiteral("LambdaP"),
                QStringLiteral("I-Time")};
  info.User = QStringLiteral("Alice");
  info.Memo = QStringLiteral("Run of the greenhouse lamps");
  info.FileName = out_.filePath(QStringLiteral("report"));
  report_.SetItem(*first, info, 0);
  // Slots count from 0 and rows from 1: slot 2 is row 3, and row 2 stays empty.
  report_.SetItem(*third, info, 2);  // the caller skipped the second row

  const auto& filled = report_.reportSlots();
  EXPECT_EQ(filled[0].name, QStringLiteral("0003...trum01"));
  EXPECT_EQ(filled[0].memo, QStringLiteral("Gree...row 12"));
  EXPECT_EQ(filled[2].name, QStringLiteral("0007"));
  EXPECT_EQ(filled[2].values[0], QStringLiteral("5000"));
  EXPECT_EQ(filled[2].values[2], QString());
  EXPECT_EQ(filled[2].values[4], QStringLiteral("100 ms"));
  EXPECT_EQ(filled[1].result, nullptr);
  // A slot that was not set still has a series object, only without points, so it can be read
  // without a null check.
  EXPECT_TRUE(filled[1].series->points.empty());
  ASSERT_EQ(filled[0].series->points.size(), 401u);
  EXPECT_EQ(filled[0].series->points.front(), QPointF(380.0, 0.0));
  EXPECT_DOUBLE_EQ(filled[0].series->points[170].y(), 3.0);  // normalised 1 x the peak value
  // Red is the lowest byte of a TColor, so 0xFF0000 is blue. The row's mark is compared with
  // Qt::blue below.
  EXPECT_EQ(filled[2].series->colour, 0xFF0000u);

  // What the page shows, read just before it is written.
  report_.FillTable(info);
  EXPECT_EQ(text(QStringLiteral("Qlbtitle1")), QStringLiteral("Name"));
  EXPECT_EQ(text(QStringLiteral("Qlbtitle6")), QStringLiteral("MEL"));
  EXPECT_EQ(text(QStringLiteral("Qlbtitle9")), QStringLiteral("Memo"));
  // The date is the part of the first slot's time text before the underscore.
  EXPECT_EQ(text(QStringLiteral("QlbReportdate")), QStringLiteral("2024/05/01"));
  EXPECT_EQ(text(QStringLiteral("QlbModel")), QStringLiteral("M-100"));
  EXPECT_EQ(text(QStringLiteral("QlbUserName")), QStringLiteral("Alice"));
  EXPECT_EQ(cell(1, 1), QStringLiteral("0003...trum01"));
  EXPECT_EQ(cell(1, 9), QStringLiteral("Gree...row 12"));
  for (int column = 1; column <= 9; ++column) EXPECT_EQ(cell(2, column), QString()) << column;
  EXPECT_EQ(cell(3, 3), QStringLiteral("2024/05/02_08:00:00"));
  ASSERT_NE(report_.page().Find(QStringLiteral("QRShapeName3")), nullptr);
  EXPECT_EQ(report_.page().Find(QStringLiteral("QRShapeName3"))->fill, QColor(Qt::blue));
  // Label 17 is the name in row 3: 8 * 2 + 1.
  EXPECT_TRUE(report_.page().Find(QStringLiteral("QRLabel17"))->bold);
  EXPECT_FALSE(report_.page().Find(QStringLiteral("QRShapeName2"))->visible) << "an empty row has no mark";
  // Clear empties the slots too, so both entries are set again for Export.
  report_.Clear();
  report_.SetItem(*first, info, 0);
  report_.SetItem(*third, info, 2);

  ASSERT_TRUE(report_.Export(info));
  const QString pdf = out_.filePath(QStringLiteral("report.pdf"));
  EXPECT_FALSE(QFile::exists(QDir(platform::appDataFolder()).filePath(QStringLiteral("logReport.jpg"))));
  const QImage rendered = CheckedPdfPage(pdf, out_.path());
  ASSERT_FALSE(rendered.isNull());
  // Export must leave nothing behind, or the next report would show rows of this one.
  for (const TQROrvaitem& slot : report_.reportSlots()) {
    EXPECT_EQ(slot.result, nullptr);
    EXPECT_TRUE(slot.name.isEmpty());
    EXPECT_TRUE(slot.series->points.empty());
  }
  EXPECT_TRUE(text(QStringLiteral("QRMemo1")).isEmpty());
}

// Yellow and pale pink names would fade into the white page: every name reads in black, its
// series' colour shown by a mark just left of it on the same row.
TEST_F(OrvaeReportRun, NamesReadInBlackBesideAMarkOfTheirColour) {
  // Read with red lowest: 0x00FFFF is red and green, 0xCBC0FF is red FF, green C0 and blue CB.
  const TColor colours[] = {0x00FFFF, 0xCBC0FF, 0x00FF00};  // yellow, pale pink, lime
  // Keeps the entries alive until the page has been rendered.
  std::vector<std::unique_ptr<TSPTankQItem>> entries;
  TQRItemInfo info;
  for (int slot = 0; slot < 3; ++slot) {
    entries.push_back(MakeReportEntry({QStringLiteral("000%1").arg(slot + 1), true, QString(),
                                       QStringLiteral("2024/05/01_12:30:45"), colours[slot]}));
    report_.SetItem(*entries.back(), info, slot);
  }
  report_.FillTable(info);
  const QImage page = report_.page().Render();
  for (int row = 1; row <= 3; ++row) {
    SCOPED_TRACE(row);
    const ReportItem& name = *report_.page().Find(QStringLiteral("QRLabel%1").arg(8 * (row - 1) + 1));
    ASSERT_NE(report_.page().Find(QStringLiteral("QRShapeName%1").arg(row)), nullptr);
    const ReportItem& mark = *report_.page().Find(QStringLiteral("QRShapeName%1").arg(row));
    EXPECT_EQ(name.textColour, QColor(Qt::black));
    // The painted extent of the text, not its box: the mark has to stand beside the visible
    // letters, less than 30 pixels away.
    const QRect drawn = name.paintedRect();
    EXPECT_TRUE(mark.visible);
    EXPECT_LT(mark.rect.right(), drawn.left());
    EXPECT_GT(mark.rect.left(), drawn.left() - 30);
    EXPECT_TRUE(mark.rect.top() >= drawn.top() && mark.rect.bottom() <= drawn.bottom());
    // Reads the rendered image, so it proves that the mark is painted and not merely set on the
    // item.
    EXPECT_TRUE(ColourClose(page.pixelColor(mark.rect.center()), QColorOf(colours[row - 1]), 2));
  }
}

TEST_F(OrvaeReportRun, AnExportThatCannotBeWrittenSaysSoAndStillEmptiesTheReport) {
  auto entry = MakeReportEntry();
  TQRItemInfo info;
  // The folder is missing, so writing the PDF has to fail.
  info.FileName = out_.filePath(QStringLiteral("missing/report"));
  report_.SetItem(*entry, info, 0);
  EXPECT_FALSE(report_.Export(info));
  EXPECT_FALSE(QFile::exists(info.FileName + QStringLiteral(".pdf")));
  EXPECT_FALSE(QFile::exists(QDir(platform::appDataFolder()).filePath(QStringLiteral("logReport.jpg"))));
  EXPECT_EQ(report_.reportSlots()[0].result, nullptr);
}

TEST_F(OrvaeReportRun, AnEmptyFirstSlotLeavesDateAndModelEmpty) {
  auto entry = MakeReportEntry();
  TQRItemInfo info;
  // The header takes date and model from slot 0 alone; the entry in slot 1 fills its own row but
  // not the header.
  report_.SetItem(*entry, info, 1);
  report_.FillTable(info);
  EXPECT_TRUE(text(QStringLiteral("QlbReportdate")).isEmpty());
  EXPECT_TRUE(text(QStringLiteral("QlbModel")).isEmpty());
  EXPECT_EQ(cell(2, 2), QStringLiteral("12345678"));
}

TEST_F(OrvaeReportRun, TheTableLiesOnItsGrid) {
  const ReportItem* title1 = report_.page().Find(QStringLiteral("Qlbtitle1"));
  const ReportItem* title2 = report_.page().Find(QStringLiteral("Qlbtitle2"));
  // Integer division: 1017 / 45 is 22, so the first title starts at 38 + 16 + 22 = 76.
  EXPECT_EQ(title1->rect.x(), 38 + 16 + 1017 / 45);
  EXPECT_EQ(title2->rect.x() - title1->rect.x(), 113);
  // Label 9 is the first cell of row 2, so this is the distance from row to row.
  EXPECT_EQ(report_.page().Find(QStringLiteral("QRLabel9"))->rect.y() -
                report_.page().Find(QStringLiteral("QRLabel1"))->rect.y(),
            52);
  // Columns 1 and 3 take their title's place less the grid's left edge; the name's colour mark
  // stands there and the name follows it.
  EXPECT_EQ(report_.page().Find(QStringLiteral("QRShapeName1"))->rect.x(), title1->rect.x() - 16);
  // With the title at 76 the mark stands at 60 and the name 14 further on, at 74.
  EXPECT_EQ(report_.page().Find(QStringLiteral("QRLabel1"))->rect.x(), title1->rect.x() - 16 + 14);
  EXPECT_EQ(report_.page().Find(QStringLiteral("QRLabel3"))->rect.x(), report_.page().Find(QStringLiteral("Qlbtitle3"))->rect.x() - 16);
  EXPECT_EQ(report_.page().Find(QStringLiteral("QRLabel2"))->rect.x(), title2->rect.x());
}

// Eight slots of the widest values, the header memo of three lines and loaded entries named by
// their whole paths.
TEST_F(OrvaeReportRun, EveryTextStaysInItsBoxAndClearOfTheOthers) {
  const TQRItemInfo info = WorstCaseInfo(QString());
  for (std::size_t c = 0; c < WorstCaseEntries().size(); ++c) {
    // Owns the entries of this round. It lives until the end of the loop body, after Clear has let
    // go of them.
    std::vector<WorstCase> rows;
    for (int slot = 0; slot < TfmOrvaeReport1::kSlots; ++slot) {
      rows.push_back(std::move(WorstCaseEntries()[c]));
      rows.back().entry->memo = kWorstMemo;
      rows.back().entry->timeText = QStringLiteral("2024/12/31_23:59:59");
      report_.SetItem(*rows.back().entry, info, slot);
    }
    SCOPED_TRACE(rows.front().name);
    report_.FillTable(info);
    EXPECT_EQ(cell(1, 1), QStringLiteral("0003...trum01"));
    EXPECT_EQ(report_.page().Find(QStringLiteral("QRMemo1"))->lines.size(), 1);
    // The memo is one string on the page item; the three lines come from wrapping it to the width
    // of its box.
    EXPECT_EQ(LayOutText(*report_.page().Find(QStringLiteral("QRMemo1"))).lines.size(), 3);
    ExpectTextsInTheirBoxesAndApart(report_.page());
    report_.Clear();
  }
}

TEST_F(OrvaeReportRun, ASpectrumPeaksWhereTheCaptionsPutItsWavelength) {
  for (const MeterLine& meter : kMeterLines) {
    SCOPED_TRACE(meter.start);
    auto entry = MakeReportEntry();
    PutNarrowLine(*entry, meter.start, meter.end, meter.line);
    TQRItemInfo info;
    report_.SetItem(*entry, info, 0);
    // There is no FillTable before this, as SetItem has already put the spectrum on the page.
    ExpectLineAtItsCaption(report_.page(), QStringLiteral("imgSpectrum"), meter.line);
    // Empties the slot before the entry it refers to is destroyed at the end of the round.
    report_.Clear();
  }
}

}  // namespace
}  // namespace orva::testing
