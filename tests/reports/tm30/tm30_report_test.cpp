#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <cmath>

#include "app/ini/ini_file.h"
#include "platform/qt/app_data_folder.h"
#include "reports/report_info.h"
#include "reports/tm30/report_tm30.h"
#include "reports/tm30/report_tm30_page2.h"
#include "reports/tm30/tm30_report_pages.h"
#include "tests/reports/pages/report_entry_fixture.h"
#include "tests/reports/pages/report_text_checks.h"
#include "view/spectrum/spectrum_chart_model.h"
#include "view/tm30/tm30_chart.h"
#include "view/tm30/tm30_colours.h"

namespace orva::testing {
namespace {

const QColor kGrey(0xA0, 0xA0, 0xA4);

// Within the tolerance a JPEG round trip needs.
bool near(QColor seen, QColor wanted, int tolerance = 40) { return ColourClose(seen, wanted, tolerance); }

// The entry with TM-30 values; test points at `scale` times the reference circle.
std::unique_ptr<TSPTankQItem> Tm30Entry(float scale = 1.1f) {
  auto entry = MakeReportEntry({QStringLiteral("0001"), true, QString(), QStringLiteral("2024/05/01_12:30:45"),
                                0x0000FF});
  Tm30Block& tm30 = entry->result->tm30;
  tm30.rf = 85.26f;
  tm30.rg = 101.04f;
  for (int j = 0; j < kTm30HueBins; ++j) {
    tm30.localFidelity[j] = 70.0f + static_cast<float>(j);
    tm30.localChromaShift[j] = 0.125f - 0.01f * static_cast<float>(j);
    tm30.localHueShift[j] = -0.05f;
    const double angle = (j + 0.5) * 2.0 * 3.14159265358979 / 16.0;
    tm30.binDirection[j][0] = static_cast<float>(std::cos(angle));
    tm30.binDirection[j][1] = static_cast<float>(std::sin(angle));
    tm30.normalisedTestPoint[j][0] = static_cast<float>(scale * std::cos(angle));
    tm30.normalisedTestPoint[j][1] = static_cast<float>(scale * std::sin(angle));
  }
  for (int i = 0; i < kTm30Samples; ++i) tm30.sampleFidelity[i] = 60.0f + 0.3f * static_cast<float>(i);
  return entry;
}

TEST(Tm30ReportPaths, EachPageNamesItsOwnDocument) {
  const struct {
    const char* fileName;
    int page;
    const char* path;
  } cases[] = {{"/r/tm", 1, "/r/tm_p1.pdf"},
               {"/r/tm", 2, "/r/tm_p2.pdf"},
               {"/r/tm.pdf", 1, "/r/tm.pdf_p1"},
               {"/r/tm.pdf", 2, "/r/tm.pdf_p2"},
               {"/r/TM.PDF", 1, "/r/TM.PDF_p1.pdf"}};
  for (const auto& c : cases)
    EXPECT_EQ(Tm30ReportSheet::PagePath(QLatin1String(c.fileName), c.page), QLatin1String(c.path)) << c.fileName;
}

class Tm30ReportPagesTest : public ReportFormTest {
 protected:
  void SetUp() override {
    // A plain 460-pixel background, so that the graphics' geometry is the picture's.
    ASSERT_TRUE(QDir(program_.path()).mkpath(QStringLiteral("images")));
    QImage background(460, 460, QImage::Format_RGB32);
    background.fill(Qt::white);
    ASSERT_TRUE(background.save(program_.filePath(QStringLiteral("images/tm30image.jpg")), "JPG", 100));
    pages_ = std::make_unique<Tm30ReportPages>(program_.path());
  }

  QString text1(const char* name) const { return pages_->firstPage().page().Text(QLatin1String(name)); }
  QString text2(const char* name) const { return pages_->secondPage().page().Text(QLatin1String(name)); }
  QImage picture1(const char* name) const { return pages_->firstPage().page().Find(QLatin1String(name))->picture; }

  std::unique_ptr<Tm30ReportPages> pages_;
};

TEST_F(Tm30ReportPagesTest, ARunWritesBothPagesUnderTheChosenName) {
  auto entry = Tm30Entry();
  std::unique_ptr<Tm30ReportRun> run = pages_->StartRun(out_.filePath(QStringLiteral("tm")), QStringLiteral("ENG"),
                                                        nullptr);
  EXPECT_EQ(run->Documents(),
            (QStringList{out_.filePath(QStringLiteral("tm_p1.pdf")), out_.filePath(QStringLiteral("tm_p2.pdf"))}));
  ASSERT_TRUE(run->PrintFirstPage(*entry));
  ASSERT_TRUE(run->PrintSecondPage(*entry));
  EXPECT_FALSE(QFile::exists(QDir(platform::appDataFolder()).filePath(QStringLiteral("logReport.jpg"))));

  // Page 1: the blue and red legend boxes, at 72 dpi (0.375 of a page pixel).
  const QImage first = CheckedPdfPage(out_.filePath(QStringLiteral("tm_p1.pdf")), out_.path());
  ASSERT_FALSE(first.isNull());
  const auto at = [](const QImage& page, int x, int y) { return page.pixelColor(x * 3 / 8, y * 3 / 8); };
  EXPECT_TRUE(near(at(first, 38 + 142 + 50, 188 + 1578 + 9), Qt::blue));
  EXPECT_TRUE(near(at(first, 38 + 301 + 50, 188 + 1578 + 9), Qt::red));

  // Page 2: the colour of hue bin 1 beside its number in the table.
  QTemporaryDir second;
  const QImage page2 = CheckedPdfPage(out_.filePath(QStringLiteral("tm_p2.pdf")), second.path());
  ASSERT_FALSE(page2.isNull());
  EXPECT_TRUE(near(at(page2, 38 + 1131 + 3, 188 + 524 + 11), Tm30Colour(kTm30HueBinColours[0])))
      << at(page2, 38 + 1131 + 3, 188 + 524 + 11).name().toStdString();
}

TEST_F(Tm30ReportPagesTest, PagesShowTheHeaderAndIndicesOnceAtEveryPrint) {
  auto entry = Tm30Entry();
  TQRItemInfo info;
  info.FileName = out_.filePath(QStringLiteral("tm"));
  info.User = QStringLiteral("Alice");
  info.LightSource = QStringLiteral("LED panel");
  info.Company = QStringLiteral("Acme");
  info.Location = QStringLiteral("Lab 2");
  info.PhoneNumber = QStringLiteral("555-0100");
  info.Memo = QStringLiteral("first line\nsecond line");
  for (int print = 0; print < 2; ++print) {
    ASSERT_TRUE(pages_->firstPage().Print(*entry, info));
    ASSERT_TRUE(pages_->secondPage().Print(*entry, info));
  }
  for (const ReportPage* page : {&pages_->firstPage().page(), &pages_->secondPage().page()}) {
    const auto text = [page](const char* name) { return page->Text(QLatin1String(name)); };
    EXPECT_EQ(text("QRLTM30Tit"), QStringLiteral("TM30 TEST REPORT"));
    EXPECT_EQ(text("QRLUser"), QStringLiteral("User :  Alice"));
    EXPECT_EQ(text("QRLMdl"), QStringLiteral("Model NO. :  M-100"));
    EXPECT_EQ(text("QRLLit"), QStringLiteral("Light Source :LED panel"));
    EXPECT_EQ(text("QRLTime"), QStringLiteral("Measure Time :12:30:45"));
    EXPECT_EQ(text("QRLDate"), QStringLiteral("Date2024/05/01"));
    EXPECT_EQ(text("QRLCompany"), QStringLiteral("Company:  Acme"));
    EXPECT_EQ(text("QRLAdr"), QStringLiteral("Address:  "));
    EXPECT_EQ(text("QRLTestLoc"), QStringLiteral("test location:  Lab 2"));
    EXPECT_EQ(text("labPhoneNumber"), QStringLiteral("555-0100"));
    EXPECT_EQ(text("QRMemo1"), QStringLiteral("first line\nsecond line"));
    EXPECT_EQ(text("QRlbrf"), QStringLiteral("Rf 85.3"));
    EXPECT_EQ(text("QRlbrg"), QStringLiteral("Rg 101.0"));
  }
  const TfmReportTM30_2& second = pages_->secondPage();
  const struct {
    int bin;
    const char* number;
    const char* rf;
    const char* chroma;
    const char* hue;
  } rows[] = {{1, "1", "70.0", "12.5%", "-5.0%"}, {16, "16", "85.0", "-2.5%", "-5.0%"}};
  for (const auto& row : rows) {
    EXPECT_EQ(second.BinLabel(0, row.bin).text, QLatin1String(row.number));
    EXPECT_EQ(second.BinLabel(0, row.bin).fill, Tm30Colour(kTm30HueBinColours[static_cast<std::size_t>(row.bin - 1)]));
    EXPECT_EQ(second.BinLabel(1, row.bin).text, QLatin1String(row.rf));
    EXPECT_EQ(second.BinLabel(2, row.bin).text, QLatin1String(row.chroma));
    EXPECT_EQ(second.BinLabel(3, row.bin).text, QLatin1String(row.hue));
  }
  EXPECT_TRUE(QFile::exists(out_.filePath(QStringLiteral("tm_p1.pdf"))));
  EXPECT_TRUE(QFile::exists(out_.filePath(QStringLiteral("tm_p2.pdf"))));

  // An entry loaded from a file has no time: the date and time lines stay blank.
  entry->timeText = QStringLiteral("null");
  ASSERT_TRUE(pages_->firstPage().Print(*entry, info));
  EXPECT_EQ(pages_->firstPage().page().Text(QStringLiteral("QRLDate")), QStringLiteral("Date"));
  EXPECT_EQ(pages_->firstPage().page().Text(QStringLiteral("QRLTime")), QStringLiteral("Measure Time :"));
}

TEST_F(Tm30ReportPagesTest, CaptionsComeFromTheCaptionFileExceptTheFixedLabels) {
  const QString iniPath = out_.filePath(QStringLiteral("lang.ini"));
  {
    QFile file(iniPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[DEU]\nQRLTM30Tit.Caption=TM30 PRUEFBERICHT\nQRLUser.Caption=Benutzer :\n"
               "QRLabel4.Caption=ignored\n");
  }
  const IniFile captions(iniPath);
  auto entry = Tm30Entry();
  TQRItemInfo info;
  info.FileName = out_.filePath(QStringLiteral("de"));
  info.LangCode = QStringLiteral("DEU");
  info.CaptionFile = &captions;
  info.User = QStringLiteral("Bea");
  ASSERT_TRUE(pages_->firstPage().Print(*entry, info));
  EXPECT_EQ(text1("QRLTM30Tit"), QStringLiteral("TM30 PRUEFBERICHT"));
  EXPECT_EQ(text1("QRLUser"), QStringLiteral("Benutzer :  Bea"));
  EXPECT_EQ(text1("QRLabel4"), QStringLiteral("General Color Rendition"));
}

TEST_F(Tm30ReportPagesTest, APageThatCannotBeWrittenSaysSo) {
  auto entry = Tm30Entry();
  TQRItemInfo info;
  info.FileName = out_.filePath(QStringLiteral("missing/tm"));
  EXPECT_FALSE(pages_->firstPage().Print(*entry, info));
  EXPECT_FALSE(pages_->secondPage().Print(*entry, info));
  EXPECT_FALSE(QFile::exists(QDir(platform::appDataFolder()).filePath(QStringLiteral("logReport.jpg"))));
}

TEST_F(Tm30ReportPagesTest, TheVectorGraphicHasSevenGridLinesASixthApart) {
  auto entry = Tm30Entry();
  pages_->firstPage().DrawVectorGraphic(*entry);
  const QImage picture = picture1("QRImage_vector");
  ASSERT_EQ(picture.width(), 460);
  for (const int x : {1, 77, 153, 229, 305, 381, 457}) {
    EXPECT_TRUE(near(picture.pixelColor(x, 5), kGrey, 12)) << x;
    EXPECT_TRUE(near(picture.pixelColor(5, x), kGrey, 12)) << x;
  }
  EXPECT_TRUE(near(picture.pixelColor(40, 5), Qt::white, 12));
}

TEST_F(Tm30ReportPagesTest, TheDistortionGraphicKeepsOnlyTheInnerPolygon) {
  // Along bin 1's direction: the reference circle lies 153 pixels from the centre; a pixel 115
  // pixels out lies inside it but outside test points at half its size.
  const double angle = 0.5 * 2.0 * 3.14159265358979 / 16.0;
  const QPoint probe(230 + static_cast<int>(115 * std::cos(angle)), 230 - static_cast<int>(115 * std::sin(angle)));
  const QPoint centre(230, 230);
  const QPoint outside(455, 455);
  for (const auto& [scale, probeGrey] : {std::pair{1.2f, false}, std::pair{0.5f, true}}) {
    auto entry = Tm30Entry(scale);
    pages_->firstPage().DrawDistortionGraphic(*entry);
    const QImage picture = picture1("QRImage_graphics");
    EXPECT_EQ(near(picture.pixelColor(probe), kGrey, 12), probeGrey) << scale;
    EXPECT_TRUE(near(picture.pixelColor(centre), Qt::white, 12)) << scale;
    EXPECT_TRUE(near(picture.pixelColor(outside), kGrey, 0)) << scale;
  }
}

TEST_F(Tm30ReportPagesTest, SpectrumAndPlotShowTheEntry) {
  auto entry = Tm30Entry();
  pages_->firstPage().DrawSpectrum(*entry);
  const ChartSeries& spectrum = pages_->firstPage().spectrumSeries();
  ASSERT_EQ(spectrum.points.size(), 401u);
  EXPECT_EQ(spectrum.points.front().x(), 380.0);
  EXPECT_EQ(spectrum.points.back().x(), 780.0);
  EXPECT_DOUBLE_EQ(spectrum.points[170].y(), 3.0);  // normalised 1 x the peak value
  EXPECT_FALSE(picture1("imgSpectrum").isNull());
  pages_->firstPage().DrawRfRgPlot(*entry);
  EXPECT_EQ(picture1("QRImage_Plot").size(), QSize(500, 460));
}

TEST_F(Tm30ReportPagesTest, BarChartsOfTheSecondPage) {
  auto entry = Tm30Entry();
  TfmReportTM30_2& second = pages_->secondPage();
  second.DrawSampleChart(*entry);
  ASSERT_EQ(second.chart().items().size(), 99u);
  EXPECT_EQ(second.chart().items()[20].colour, QColor(255, 183, 88));  // sample 21 is (286, 183, 88)
  EXPECT_EQ(second.chart().items()[20].label, QStringLiteral("CES21"));
  EXPECT_FALSE(second.chart().marksVisible());
  second.DrawChromaChart(*entry);
  ASSERT_EQ(second.chart().items().size(), 16u);
  EXPECT_EQ(second.chart().items()[0].label, QStringLiteral("12.5"));
  EXPECT_EQ(second.chart().items()[15].x, 16.0);
  second.DrawRfhjChart(*entry);
  EXPECT_EQ(second.chart().items()[3].label, QStringLiteral("73.0"));
  EXPECT_EQ(second.chart().leftAxis.maximum, 100.0);
  EXPECT_FALSE(second.page().Find(QStringLiteral("QRImage_16"))->picture.isNull());
}

// Both pages filled with the widest values a result and a run can hold.
TEST_F(Tm30ReportPagesTest, EveryTextStaysInItsBoxAndClearOfTheOthers) {
  TQRItemInfo info = WorstCaseInfo(out_.filePath(QStringLiteral("worst")));
  info.LangCode = QStringLiteral("ENG");
  info.CaptionFile = &captions_;
  for (const WorstCase& worst : WorstCaseEntries()) {
    SCOPED_TRACE(worst.name);
    pages_->firstPage().Print(*worst.entry, info);
    pages_->secondPage().Print(*worst.entry, info);
    ExpectTextsInTheirBoxesAndApart(pages_->firstPage().page());
    ExpectTextsInTheirBoxesAndApart(pages_->secondPage().page());
  }
}

// Chroma shifts of alternating sign and of one sign, each mark on its own side of its bar and
// clear of its neighbours'.
TEST_F(Tm30ReportPagesTest, ChromaShiftMarksKeepApart) {
  auto entry = MakeReportEntry();
  for (const float sign : {1.0f, -1.0f}) {
    for (int j = 0; j < kTm30HueBins; ++j)
      entry->result->tm30.localChromaShift[j] = (j % 2 == 0 ? sign : -sign) * (0.123f + 0.01f * static_cast<float>(j));
    pages_->secondPage().DrawChromaChart(*entry);
    ExpectTextsInTheirBoxesAndApart(pages_->secondPage().page());
    const ReportItem* mark = pages_->secondPage().page().Find(QStringLiteral("QRLabelMarkQRImage_CS_0"));
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->text, sign > 0 ? QStringLiteral("12.3") : QStringLiteral("-12.3"));
  }
}

TEST_F(Tm30ReportPagesTest, ASpectrumPeaksWhereTheCaptionsPutItsWavelength) {
  for (const MeterLine& meter : kMeterLines) {
    SCOPED_TRACE(meter.start);
    auto entry = MakeReportEntry();
    PutNarrowLine(*entry, meter.start, meter.end, meter.line);
    pages_->firstPage().DrawSpectrum(*entry);
    ExpectLineAtItsCaption(pages_->firstPage().page(), QStringLiteral("imgSpectrum"), meter.line);
  }
}

}  // namespace
}  // namespace orva::testing
