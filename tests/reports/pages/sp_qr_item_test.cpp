/*
 * Drives one report page through Save and checks what it put in its items, what it wrote to disk
 * and where its pixels landed. Each test builds a queue entry, changes the fields it is about,
 * saves, and then reads labels, bars or files back through the fixture's helpers. The page keeps
 * its state between saves, so a test that saves repeatedly also checks that new values replace the
 * old ones. Save fills and draws the page even when it writes no file, and the layout tests rely
 * on that.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include "app/ini/ini_file.h"
#include "platform/qt/app_data_folder.h"
#include "reports/sp_qr_item.h"
#include "tests/reports/pages/report_entry_fixture.h"
#include "tests/reports/pages/report_text_checks.h"
#include "view/spectrum/spectrum_chart_model.h"

namespace orva::testing {
namespace {

// The order matters: each name fills the next basic cell of the page, and the cell test reads them
// back by position. These are keys, not captions; the page turns "deltau'" into Δu' and "LambdaD"
// into λD.
const std::array<QString, 5> kNames = {QStringLiteral("CCT"), QStringLiteral("deltau'"), QStringLiteral("LambdaD"),
                                       QStringLiteral("LambdaP"), QStringLiteral("Duv")};

class SpQRItemTest : public ReportFormTest {
 protected:
  QString output(const char* name) const { return out_.filePath(QLatin1String(name)); }
  // A pdf of 1 asks for a PDF and 0 for a JPEG, whatever the extension of fileName. The row holds
  // the memo, the peak wavelength and the peak value as text, in that order. Tests that look only
  // at the filled page ignore the result.
  bool save(const TSPTankQItem& entry, const QString& fileName, int pdf, const ReportRowCells& row = {}) {
    return report_.Save(entry, row, fileName, kNames, QStringLiteral("Alice"), QStringLiteral("LED panel"), pdf);
  }
  QString text(const char* name) const { return report_.page().Text(QLatin1String(name)); }
  // The result of Find is dereferenced unchecked, so the name must be that of an item on the page.
  const ReportItem& item(const QString& name) const { return *report_.page().Find(name); }

  // Takes the folder of program_, a base class member, which is therefore constructed before it
  // and destroyed after it.
  TspQRItem report_{nullptr, program_.path()};
};

TEST_F(SpQRItemTest, TheFeaturesTableFormatsEveryQuantityAndMarksWhatWasNotMeasured) {
  auto entry = MakeReportEntry();
  // ri counts from 0, so ri[8] is R9 and ri[0] is R1. Samples left alone keep the fixture's 60 +
  // n, which makes R10 read 69.0.
  entry->result->ri[8] = -999.0f;
  entry->result->ri[0] = -999.0f;
  entry->result->ri[1] = 85.25f;
  entry->extendedModel = 1;
  entry->result->microsecondExposure = 1;
  save(*entry, QString(), 0, {});
  // Fractions become percentages (0.125 gives 12.50 %, 0.0525 gives 5.25%) and an index keeps one
  // decimal, so 85.25 shows as 85.3. The labels contain runs of spaces that are part of the
  // expected text.
  const struct {
    const char* label;
    const char* expected;
  } cells[] = {
      {"QRLabelF1_1", "CCT      : 5000K"},      {"QRLabelF1_2", "x10      : 0.3401"},
      {"QRLabelF1_7", "R2     : 85.3"},         {"QRLabelF1_8", "R9  : N/A"},
      {"QRLabelF7_6", "R1 : N/A"},              {"QRLabelF2_8", "R10 : 69.0"},
      {"QRLabelF2_1", "Lv        : 456.8"},     {"QRLabelF2_5", "Pct Flicker : 12.50 %"},
      {"QRLabelF3_1", "I-Time  : 100us"},       {"QRLabelF4_1", "x           : 0.3456"},
      {"QRLabelF4_6", "Purity : 5.25%"},        {"QRLabelF5_2", "X          : 450.25"},
      {"QRLabelF6_3", "\u03BBP          : 550"},  {"QRLabelF7_3", "\u03BBPV        : 3.000"},
      {"QRLabelF6_6", "CRI    : 82.5"},         {"QRLabelF4_4", "Rf          : 0.0"},
  };
  for (const auto& cell : cells) EXPECT_EQ(text(cell.label), QString::fromUtf8(cell.expected)) << cell.label;

  // The same entry without the two flags: the illuminance is captioned LUX instead of Lv and the
  // exposure reads in ms instead of us, with the numbers unchanged.
  entry->extendedModel = 0;
  entry->result->microsecondExposure = 0;
  save(*entry, QString(), 0, {});
  EXPECT_EQ(text("QRLabelF2_1"), QStringLiteral("LUX      : 456.8"));
  EXPECT_EQ(text("QRLabelF3_1"), QStringLiteral("I-Time  : 100ms"));
  entry->result->integrationTime = -999;
  save(*entry, QString(), 0, {});
  EXPECT_EQ(text("QRLabelF3_1"), QStringLiteral("I-Time  : N/A"));
}

TEST_F(SpQRItemTest, BarsFollowTheIndicesTheirSignsAndWhatWasMeasured) {
  struct Case {
    const char* name;
    float r1, r4, r5, r9;
    int width1, width4, width5, width9, width15;
    bool black5, black9;
  };
  // A bar is about 2.83 pixels per index point, cut to whole pixels: 50 gives 141 and 80 gives
  // 226. Its length follows the magnitude, capped at 100, so -120 gives 283 and -3.2 gives 9. A
  // missing R1 also empties bars 4 and 5 although they have values, and a missing R9 also empties
  // bar 15. Negative bars get a black outline 3 wide.
  for (const Case c : {Case{"none measured", -999, 50, 50, -999, 0, 0, 0, 0, 0, false, false},
                       Case{"R1 missing", -999, 50, 50, 80, 0, 0, 0, 226, 200, false, false},
                       Case{"R9 missing", 100, 50, 50, -999, 283, 141, 141, 0, 0, false, false},
                       Case{"negatives", 100, -0.2f, -3.2f, -120, 283, 0, 9, 283, 200, true, true}}) {
    auto entry = MakeReportEntry();
    ColourResult& r = *entry->result;
    r.ri[0] = c.r1;
    r.ri[3] = c.r4;
    r.ri[4] = c.r5;
    r.ri[8] = c.r9;
    r.ri[14] = 70.7f;  // 200.2 pixels
    save(*entry, QString(), 0, {});
    EXPECT_EQ(item(QStringLiteral("QRShape1")).rect.width(), c.width1) << c.name;
    EXPECT_EQ(item(QStringLiteral("QRShape4")).rect.width(), c.width4) << c.name;
    EXPECT_EQ(item(QStringLiteral("QRShape5")).rect.width(), c.width5) << c.name;
    EXPECT_EQ(item(QStringLiteral("QRShape9")).rect.width(), c.width9) << c.name;
    EXPECT_EQ(item(QStringLiteral("QRShape15")).rect.width(), c.width15) << c.name;
    const ReportItem& bar5 = item(QStringLiteral("QRShape5"));
    const ReportItem& bar9 = item(QStringLiteral("QRShape9"));
    EXPECT_EQ(bar5.outline == QColor(Qt::black) && bar5.penWidth == 3, c.black5) << c.name;
    EXPECT_EQ(bar9.outline == QColor(Qt::black) && bar9.penWidth == 3, c.black9) << c.name;
    // Only the "negatives" case gets here: -0.2 is about half a pixel, so the bar has no width and
    // must keep its own colour instead of the black outline of a negative index.
    if (c.width4 == 0 && c.r4 > -1 && c.r1 != -999) {
      EXPECT_EQ(item(QStringLiteral("QRShape4")).outline, QColor(0x0C, 0xB2, 0xA6)) << c.name;
    }
  }
}

TEST_F(SpQRItemTest, BasicCellsNameTheirItemsAndShowNotMeasuredValuesAsNA) {
  auto entry = MakeReportEntry();
  entry->result->dominantWavelength = -999.0f;
  // Names and values sit in separate labels, and the values carry the leading colon, so a missing
  // one reads ": N/A" without a unit.
  save(*entry, QString(), 0, {});
  EXPECT_EQ(text("QRLabel5"), QStringLiteral("CCT"));
  EXPECT_EQ(text("QRLabel11"), QStringLiteral(": 5000K"));
  EXPECT_EQ(text("QRLabel12"), QStringLiteral("\u0394u'"));
  EXPECT_EQ(text("QRLabel14"), QStringLiteral("\u03BBD"));
  EXPECT_EQ(text("QRLabel15"), QStringLiteral(": N/A"));
  EXPECT_EQ(text("QRLabel16"), QStringLiteral("\u03BBP"));
  EXPECT_EQ(text("QRLabel17"), QStringLiteral(": 550nm"));
  EXPECT_EQ(text("QRLabel19"), QStringLiteral("Duv"));
}

TEST_F(SpQRItemTest, InformationMemoAndTimes) {
  struct Case {
    const char* name;
    ReportEntryFields fields;
    QString rowMemo;
    QString memo, date, time;
  };
  // The time text is split at the underscore into date and time, and "null" leaves both empty. For
  // a loaded entry without a row memo, the memo shows the last part of the path after the number,
  // with either kind of slash; a row memo takes precedence over it.
  const Case cases[] = {
      {"a live entry", {QStringLiteral("0007"), true, {}, QStringLiteral("2024/05/01_12:30:45")}, {}, {},
       QStringLiteral("2024/05/01"), QStringLiteral("12:30:45")},
      {"a loaded entry shows its file and no date",
       {QStringLiteral("0003_D:\\data\\lamp01.csv"), false, {}, QStringLiteral("null")}, {},
       QStringLiteral("lamp01.csv"), QString(), QString()},
      {"the row's memo first", {QStringLiteral("0004_/data/lamp.csv"), false, {}, QStringLiteral("2024/05/01_12:30:45")}, QStringLiteral("hall B"),
       QStringLiteral("hall B"), QStringLiteral("2024/05/01"), QStringLiteral("12:30:45")},
  };
  for (const Case& c : cases) {
    auto entry = MakeReportEntry(c.fields);
    save(*entry, QString(), 0, {c.rowMemo, {}, {}});
    EXPECT_EQ(text("QRMemo1"), c.memo) << c.name;
    EXPECT_EQ(text("QRLabel25"), c.date) << c.name;
    EXPECT_EQ(text("QRLabel27"), c.time) << c.name;
    EXPECT_EQ(text("QRLabel29"), QStringLiteral("M-100")) << c.name;
    EXPECT_EQ(text("QRLabel21"), QStringLiteral("Alice")) << c.name;
    EXPECT_EQ(text("QRLabel31"), QStringLiteral("LED panel")) << c.name;
  }

  const QString longMemo = QStringLiteral("A long memo about the measurement ").repeated(6);
  report_.FillMemo(longMemo);
  const ReportItem& memo = item(QStringLiteral("QRMemo1"));
  // Without a second line the width check below would prove nothing about wrapping.
  ASSERT_GT(memo.lines.size(), 1);
  const QFontMetrics metrics(memo.font());
  for (const QString& line : memo.lines) EXPECT_LE(metrics.horizontalAdvance(line), TspQRItem::kMemoWidth);
  EXPECT_EQ(memo.lines.join(QLatin1Char(' ')).simplified(), longMemo.simplified());
}

// The label stands at the peak on the captions' axis (360 to 780 nm over 625 pixels from 7
// pixels into the picture), moved only as far as keeps it over the plot.
TEST_F(SpQRItemTest, ThePeakLabelSitsAtThePeakAndReadsThePeakValue) {
  auto entry = MakeReportEntry();
  const QRect picture = item(QStringLiteral("QRImagef0")).rect;
  // Position and text come from the row's cells, not from the entry, whose peak value is 3. For
  // 550 the offset is (550 - 360) x 625 / 420 = 282.7, cut to 282, and the trailing unit is
  // tolerated. Text that is no number puts the label at the start of the axis, and 780 is pulled
  // back until its right edge meets the picture's.
  const auto labelAt = [&](const char* lambdaP) {
    save(*entry, QString(), 0, {QString(), QLatin1String(lambdaP), QStringLiteral("1234.5")});
    return item(QStringLiteral("QRLabel73")).rect;
  };
  EXPECT_EQ(labelAt("n/a").x(), picture.x() + 7);
  EXPECT_EQ(labelAt("780").right(), picture.right());
  EXPECT_EQ(labelAt("550 nm").x(), picture.x() + 7 + 282);
  EXPECT_EQ(text("QRLabel73"), QStringLiteral("Max = 1235 (mW/m2)"));
  // The area: one coloured point per nanometre over the whole spectrum.
  const auto& onChart = report_.chart().onChart();
  ASSERT_EQ(onChart.size(), 1u);
  EXPECT_EQ(onChart.front()->points.size(), 401u);
  // The points start where the spectrum does, not at the axis's 360.
  EXPECT_EQ(onChart.front()->points.front().x(), 380.0);
}

TEST_F(SpQRItemTest, CaptionsComeFromTheLanguageFileAndValuesFollowThem) {
  const QString path = out_.filePath(QStringLiteral("lang.ini"));
  // The literal is split after \x9C because a hex escape would otherwise take the following F, B
  // and E as further digits.
  ASSERT_TRUE(writeFile(path, "[DEU]\nQRLTit.Caption=SPEKTRUM-PR\xC3\x9C" "FBERICHT\n"
                              "QRLUser.Caption=Benutzer mit langem Namen :\n"));
  IniFile language(path);
  report_.SetLanguage(&language, QStringLiteral("DEU"));
  save(*MakeReportEntry(), QString(), 0, {});
  EXPECT_EQ(text("QRLTit"), QStringLiteral("SPEKTRUM-PR\u00DC" "FBERICHT"));
  EXPECT_EQ(text("QRLMdl"), QStringLiteral("TQRLabel"));  // a key neither section has
  EXPECT_EQ(text("QRLabel6"), QStringLiteral("CIE1931"));  // the form's own captions stay
  const QRect caption = item(QStringLiteral("QRLUser")).paintedRect();
  // The value follows the painted width of the caption, not its box, so a long translation pushes
  // it right instead of running into it.
  EXPECT_EQ(item(QStringLiteral("QRLabel21")).rect.x(), caption.x() + caption.width() + 5);
}

TEST_F(SpQRItemTest, ChromaticityCrossesLandWhereThePicturesPutTheirCoordinates) {
  QImage picture(640, 640, QImage::Format_RGB32);
  picture.fill(Qt::white);
  TspQRItem::DrawChromaticityMark(picture, 25, 0.3127f, 0.3290f, Qt::black, 0);
  // 0.3127 x 655.5555 + 53 = 258.0; (0.9 - 0.329) x 655.55 + 20 = 394.3
  EXPECT_EQ(picture.pixelColor(258, 394), QColor(Qt::black));
  EXPECT_EQ(picture.pixelColor(258 + 12, 394), QColor(Qt::black));
  // A size of 25 means arms of 12 pixels each way, so 14 pixels out the picture is untouched.
  EXPECT_EQ(picture.pixelColor(258 + 14, 394), QColor(Qt::white));
  TspQRItem::DrawChromaticityMark(picture, 25, 0.1978f, 0.4683f, Qt::red, 1);
  // 0.1978 x 842.8571 + 53 = 219.7; (0.7 - 0.4683) x 842.8571 + 20 = 215.3
  EXPECT_EQ(picture.pixelColor(219, 215), QColor(Qt::red));
}

TEST_F(SpQRItemTest, WritesAJpegUnderTheNameOrNothingForTheGuestName) {
  auto entry = MakeReportEntry();
  // The guest name makes Save return false and write nothing, neither in the working folder nor in
  // the output folder.
  EXPECT_FALSE(save(*entry, TspQRItem::kNoFileName, 1));
  EXPECT_FALSE(QFile::exists(TspQRItem::kNoFileName));
  EXPECT_TRUE(QDir(out_.path()).entryList(QDir::Files).isEmpty());

  ASSERT_TRUE(save(*entry, output("page.pdf"), 0));
  QFile written(output("page.pdf"));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_TRUE(written.read(2) == QByteArray("\xFF\xD8", 2));  // a JPEG, whatever the name
  written.close();
  const QImage page(output("page.pdf"), "JPG");
  EXPECT_EQ(page.size(), QSize(TspQRItem::kPageWidth, TspQRItem::kPageHeight));
}

TEST_F(SpQRItemTest, AReportThatCannotBeWrittenSaysSoAndLeavesNoTemporaryPicture) {
  auto entry = MakeReportEntry();
  const QString missingFolder = out_.filePath(QStringLiteral("missing/report.pdf"));
  EXPECT_FALSE(save(*entry, missingFolder, 1));
  EXPECT_FALSE(save(*entry, missingFolder, 0));
  EXPECT_FALSE(QFile::exists(missingFolder));
  // A PDF goes through a temporary picture in the application's data folder, which has to be
  // removed on failure as well as on success.
  EXPECT_FALSE(QFile::exists(QDir(platform::appDataFolder()).filePath(QStringLiteral("tmp.jpg"))));
}

TEST_F(SpQRItemTest, ThePdfReadsAsOnePageAndShowsTheSpectrumAndBars) {
  auto entry = MakeReportEntry();
  ASSERT_TRUE(save(*entry, output("report.pdf"), 1, {QStringLiteral("memo"), QStringLiteral("550"), QStringLiteral("3")}));
  EXPECT_FALSE(QFile::exists(QDir(platform::appDataFolder()).filePath(QStringLiteral("tmp.jpg"))));
  const QImage rendered = CheckedPdfPage(output("report.pdf"), out_.path());
  ASSERT_FALSE(rendered.isNull());
  // The A3 page fills the A4 page's width: page pixel p lies at p x 595 / 1123 points.
  const auto at = [&rendered](int x, int y) {
    return rendered.pixelColor(x * rendered.width() / TspQRItem::kPageWidth, y * rendered.height() / TspQRItem::kPageHeight);
  };
  // Bar R9 (#DC0028) half way along, and the area under the 550 nm peak in yellow-green.
  const QColor bar = at(38 + 734 + 60, 121 + 363 + 8 * 19 + 4);
  // The limits are loose because the page is scaled down before it is sampled: #DC0028 has red 220
  // and green 0, tested as above 170 and below 80.
  EXPECT_GT(bar.red(), 170);
  EXPECT_LT(bar.green(), 80);
  const QColor area = at(38 + 24 + 7 + 265, 121 + 715 + 250);
  EXPECT_GT(area.green(), 170);
  EXPECT_LT(area.blue(), 100);
}

// Filled with the widest values a result and a run can hold, in the language file's captions.
TEST_F(SpQRItemTest, EveryTextStaysInItsBoxAndClearOfTheOthers) {
  report_.SetLanguage(&captions_, QStringLiteral("ENG"));
  for (const WorstCase& worst : WorstCaseEntries()) {
    SCOPED_TRACE(worst.name);
    const ReportRowCells row{kWorstMemo, QStringLiteral("-999"), QStringLiteral("100000")};
    // The guest name keeps this from writing a file while the page is still filled and drawn, so
    // the false it returns is of no interest.
    report_.Save(*worst.entry, row, TspQRItem::kNoFileName, WorstCaseInfo(QString()).Names,
                 QStringLiteral("Dr. Maximiliane Oberhuber-Schmidt"), kWorstLightSource, 1);
    ExpectTextsInTheirBoxesAndApart(report_.page());
  }
}

// A long light source wraps into the room down to the memo in a readable size, and the features
// table's texts keep clear of their box's frame.
TEST_F(SpQRItemTest, LongTextsKeepAReadableSizeAndClearOfTheirFrames) {
  report_.SetLanguage(&captions_, QStringLiteral("ENG"));
  auto entry = MakeWorstCaseEntry();
  report_.Save(*entry, {}, TspQRItem::kNoFileName, WorstCaseInfo(QString()).Names, QStringLiteral("Alice"),
               kWorstLightSource, 1);
  const TextLayout source = LayOutText(item(QStringLiteral("QRLabel31")));
  EXPECT_GE(source.font.pixelSize(), 14) << source.lines.join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(source.elided);
  const QRect box = item(QStringLiteral("QRImagef6")).rect;
  for (const DrawnText& text : report_.page().DrawnTexts()) {
    // Only texts lying wholly inside the table's box are measured; others belong elsewhere on the
    // page.
    if (box.contains(text.extent)) {
      EXPECT_GE(text.extent.left(), box.left() + 8) << Describe(text);
    }
  }
}

TEST_F(SpQRItemTest, ASpectrumPeaksWhereTheCaptionsPutItsWavelength) {
  for (const MeterLine& meter : kMeterLines) {
    SCOPED_TRACE(meter.start);
    auto entry = MakeReportEntry();
    // Neither meter's range matches the captions' 360 to 780 nm, so a plot stretched over the
    // meter's own range would show. The 660 nm line would land at 300 / 470 x 625 = 399 pixels
    // instead of 300 / 420 x 625 = 446, far beyond the 2 pixels allowed.
    PutNarrowLine(*entry, meter.start, meter.end, meter.line);
    save(*entry, TspQRItem::kNoFileName, 1, {QString(), QString::number(meter.line), QStringLiteral("1")});
    ExpectLineAtItsCaption(report_.page(), QStringLiteral("QRImagef0"), meter.line);
  }
}

}  // namespace
}  // namespace orva::testing
