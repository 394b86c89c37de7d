// The two-page spectrum test report: the documents each page writes, the feature box with its
// model-dependent flicker row, the diagrams with their zoom, the CRI polar plot and bar charts,
// and the header filled once per report.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cmath>

#include "app/ini/ini_file.h"
#include "platform/qt/app_data_folder.h"
#include "reports/report_info.h"
#include "reports/spectrum_test/tqra2_view.h"
#include "reports/spectrum_test/tqra2_view2.h"
#include "tests/reports/pages/report_entry_fixture.h"
#include "tests/reports/pages/report_text_checks.h"
#include "view/spectrum/spectrum_chart_model.h"
#include "view/tm30/tm30_chart.h"

namespace orva::testing {
namespace {

// A page pixel at 72 dpi.
QPoint at72(QPoint page) { return {page.x() * 3 / 8, page.y() * 3 / 8}; }

TEST(SpectrumTestReportPaths, EachPageNamesItsOwnDocument) {
  // The page suffix goes at the very end of a name that already has .pdf; otherwise .pdf follows
  // the suffix. The fixture's name lamp therefore gives lamp_p1.pdf and lamp_p2.pdf, which the
  // document test opens.
  const struct {
    const char* fileName;
    int page;
    const char* path;
  } cases[] = {{"/reports/lamp", 1, "/reports/lamp_p1.pdf"},
               {"/reports/lamp", 2, "/reports/lamp_p2.pdf"},
               {"/reports/lamp.pdf", 1, "/reports/lamp.pdf_p1"},
               {"/reports/lamp.pdf", 2, "/reports/lamp.pdf_p2"}};
  for (const auto& c : cases)
    EXPECT_EQ(SpectrumTestSheet::PagePath(QLatin1String(c.fileName), c.page), QLatin1String(c.path))
        << c.fileName;
}

TEST(SpectrumTestReportPolar, PointsLieAtTheirIndexTimesTheRadiusFromTheCentre) {
  // Index 3 points right, and each further index turns 22.5 degrees clockwise, so 7 is at the
  // bottom, 11 at the left and 15 at the top. In a picture of 400 pixels the centre is 200 and a
  // value of 100 reaches 169 pixels. Fractions are dropped: index 0 at 100 lies at 264.7, 43.9 and
  // becomes (264, 43), and index 3 at 50 lies at 284.5 and becomes 284.
  const struct {
    int i;
    float value;
    QPoint point;
  } cases[] = {{0, 0.0f, {200, 200}},   {7, 0.0f, {200, 200}},   {15, 0.0f, {200, 200}},
               {3, 100.0f, {369, 200}}, {11, 100.0f, {31, 200}}, {7, 100.0f, {200, 369}},
               {0, 100.0f, {264, 43}},  {3, 50.0f, {284, 200}}};
  for (const auto& c : cases)
    EXPECT_EQ(TfmTQRA2View2::CriPolarPoint(c.i, c.value, 400), c.point) << c.i << " " << c.value;
  // Every point of 100 lies on the circle of 169 pixels; Ra at the top.
  for (int i = 0; i < 16; ++i) {
    const QPoint p = TfmTQRA2View2::CriPolarPoint(i, 100.0f, 400);
    // Dropping the fractions moves a point by less than one pixel each way, at most about 1.41 in
    // all, hence the tolerance of 1.5.
    EXPECT_NEAR(std::hypot(p.x() - 200, p.y() - 200), 169.0, 1.5) << i;
  }
  EXPECT_EQ(TfmTQRA2View2::CriPolarPoint(15, 100.0f, 400).y(), 31);
  // A negative index lands on the opposite side, folded back into the picture.
  EXPECT_EQ(TfmTQRA2View2::CriPolarPoint(15, -100.0f, 400).y(), 369);
}

TEST(SpectrumTestReportDiagram, MapsAndLabelsByTheSlopeOfEachIsotemperatureLine) {
  // At 512 pixels the origin sits 32 from the left and 20 above the bottom, and (1, 1) is the top
  // right corner.
  EXPECT_EQ(TfmTQRA2View::DiagramPixel(0.0, 0.0, 512, 512), QPoint(32, 492));
  EXPECT_EQ(TfmTQRA2View::DiagramPixel(1.0, 1.0, 512, 512), QPoint(512, 0));
  // The margins grow with the picture, to 64 and 40 at 1024 pixels: x is 64 + 0.5 * 960 = 544 and
  // y is 984 - 0.5 * 984 = 492.
  EXPECT_EQ(TfmTQRA2View::DiagramPixel(0.5, 0.5, 1024, 1024), QPoint(544, 492));
  // CIE 1931: 20000 K to 6667 K slope down and keep their label upright-ish; 5000 K and lower
  // slope up and are turned by half a turn more and placed on the other side.
  for (int line = 0; line < 12; ++line) {
    // In CIE 1931 the sign of the angle changes between index 2, the 6667 K line, and index 3, the
    // 5000 K line. In CIE 1976 it stays negative for all twelve lines.
    const auto label = TfmTQRA2View::IsoTemperatureLabel(line, CieMode::Cie1931, 1024, 1024);
    if (line < 3)
      EXPECT_LT(label.tenths, 0) << line;
    else
      EXPECT_GT(label.tenths, 1718) << line;
    EXPECT_LT(TfmTQRA2View::IsoTemperatureLabel(line, CieMode::Cie1976, 1024, 1024).tenths, 0) << line;
  }
  // These two lines stand on either side of the change of slope, so together they cover both ways
  // of placing a label.
  const auto cool = TfmTQRA2View::IsoTemperatureLabel(2, CieMode::Cie1931, 1024, 1024);
  const auto warm = TfmTQRA2View::IsoTemperatureLabel(3, CieMode::Cie1931, 1024, 1024);
  // The centre goes through the same mapping and picture size as the label, because the distance
  // of 70 is in pixels of the diagram.
  const QPoint coolCentre = TfmTQRA2View::DiagramPixel(0.31101, 0.32116, 1024, 1024);
  const QPoint warmCentre = TfmTQRA2View::DiagramPixel(0.3451, 0.35162, 1024, 1024);
  // Both labels stand 70 pixels from their line's centre, the cool one to the left of its line.
  EXPECT_NEAR(std::hypot(cool.at.x() - coolCentre.x(), cool.at.y() - coolCentre.y()), 70.0, 0.5);
  EXPECT_NEAR(std::hypot(warm.at.x() - warmCentre.x(), warm.at.y() - warmCentre.y()), 70.0, 0.5);
  EXPECT_LT(cool.at.x(), coolCentre.x());
  EXPECT_GT(warm.at.x(), warmCentre.x());
}

// Both pages take their header, memo, titles and file name from one TQRItemInfo, so a test can
// hand the same info to each page and expect the same header on both.
class SpectrumTestReport : public ReportFormTest {
 protected:
  void SetUp() override {
    first_ = std::make_unique<TfmTQRA2View>(nullptr, program_.path());
    second_ = std::make_unique<TfmTQRA2View2>(nullptr, program_.path());
    info_.FileName = out_.filePath(QStringLiteral("lamp"));
    info_.LangCode = QStringLiteral("ENG");
    // The info holds a pointer to the fixture's caption file, which therefore has to outlive the
    // reports made with it.
    info_.CaptionFile = &captions_;
    info_.User = QStringLiteral("Alice");
    info_.Company = QStringLiteral("Acme");
    info_.LightSource = QStringLiteral("LED");
    // The line break here is a real newline, and the memo check expects two lines from it.
    info_.Memo = QStringLiteral("first\nsecond");
    info_.Names = {QStringLiteral("CCT"), QStringLiteral("LUX"), QStringLiteral("x"), QStringLiteral("y"),
                   QStringLiteral("CRI")};
  }
  QString text1(const char* name) const { return first_->page().Text(QLatin1String(name)); }
  QString text2(const char* name) const { return second_->page().Text(QLatin1String(name)); }

  TQRItemInfo info_;
  std::unique_ptr<TfmTQRA2View> first_;
  std::unique_ptr<TfmTQRA2View2> second_;
};

TEST_F(SpectrumTestReport, BothPagesWriteTheirDocumentsWithTheZoomedCrossAndThePolarPlot) {
  auto entry = MakeReportEntry();
  ASSERT_TRUE(first_->MakeReport(*entry, info_));
  ASSERT_TRUE(second_->MakeReport(*entry, info_));
  EXPECT_FALSE(QFile::exists(QDir(platform::appDataFolder()).filePath(QStringLiteral("logReport.jpg"))));

  const QImage page1 = CheckedPdfPage(out_.filePath(QStringLiteral("lamp_p1.pdf")), out_.path());
  ASSERT_FALSE(page1.isNull());
  // The measured point sits at the middle of each zoom, under the blue cross.
  for (const char* zoom : {"img1931Z", "img1976Z"}) {
    const QRect rect = first_->page().Find(QLatin1String(zoom))->rect;
    EXPECT_TRUE(ColourNear(page1, at72(rect.center()), Qt::blue, 2, 60)) << zoom;
  }
  // The second page is unpacked in a folder of its own, so that nothing left from the first page
  // can be taken for it.
  QTemporaryDir second;
  const QImage page2 = CheckedPdfPage(out_.filePath(QStringLiteral("lamp_p2.pdf")), second.path());
  ASSERT_FALSE(page2.isNull());
  // Ra = 82.5 puts the last point straight above the centre, 139 pixels up.
  const QRect polar = second_->page().Find(QStringLiteral("QRImage8"))->rect;
  // 0.825 * 169 is 139.4, cut to 139, so the point lies at y = 61 of the 400-pixel plot.
  EXPECT_TRUE(ColourNear(page2, at72(polar.topLeft() + QPoint(200, 200 - 139)), Qt::blue, 2, 60));
  // A place 39 page pixels nearer the centre, about 15 in the rendered page, must not be blue.
  // This shows that the colour found above belongs to the point and not to a line or area reaching
  // up from the centre.
  EXPECT_FALSE(ColourNear(page2, at72(polar.topLeft() + QPoint(200, 200 - 100)), Qt::blue, 2, 60));
}

TEST_F(SpectrumTestReport, TheFlickerRowShowsOnlyForTheModelsThatMeasureIt) {
  auto entry = MakeReportEntry();
  // Models with and without the row take turns on the same form, so the row has to be emptied
  // again as well as filled. TZ840C and TZ840A differ in their last letter, so matching on the
  // common part of the name would not do.
  const struct {
    const char* model;
    bool shown;
  } cases[] = {{"TZ840C", true}, {"TZ840A", false}, {"QEX470", true}, {"M-100", false}};
  for (const auto& c : cases) {
    entry->model = QLatin1String(c.model);
    first_->FillFeatures(*entry);
    EXPECT_EQ(text1("QRLabel44"), c.shown ? QStringLiteral("Pct Flicker") : QString()) << c.model;
    EXPECT_EQ(text1("vflk"), c.shown ? QStringLiteral(":  12.50 %") : QString()) << c.model;
  }
}

TEST_F(SpectrumTestReport, FeaturesTakeTheirFormatsAndWhatWasNotMeasuredReadsNA) {
  auto entry = MakeReportEntry();
  ColourResult& r = *entry->result;
  r.extendedModel = 0;
  // With this flag set the integration time is shown in us.
  r.microsecondExposure = 1;
  first_->FillFeatures(*entry);
  EXPECT_EQ(text1("vcct"), QStringLiteral(": 5000 K"));
  EXPECT_EQ(text1("vlux"), QStringLiteral(": 456.8 lx"));
  EXPECT_EQ(text1("vtime"), QStringLiteral(": 100 us"));
  // From here on two blanks follow the colon, where the rows above have one. The texts are
  // compared exactly, so a change of padding fails the test.
  EXPECT_EQ(text1("vx"), QStringLiteral(":  0.3456"));
  EXPECT_EQ(text1("vpty"), QStringLiteral(":  5.25%"));
  EXPECT_EQ(text1("vlp"), QStringLiteral(":  550 nm"));
  EXPECT_EQ(text1("vr9"), QStringLiteral(":  68.0"));
  r.integrationTime = -999;
  // The exposure and the rendering indices both use -999 for not measured, one as a whole number
  // and one as a float, and each N/A keeps the padding of its row.
  r.ri[0] = -999.0f;
  // This field belongs to the entry, not to the result whose field of the same name was set above.
  // With it the light reading is given in nits instead of lx, and the figure 456.8 stays.
  entry->extendedModel = 1;
  first_->FillFeatures(*entry);
  EXPECT_EQ(text1("vtime"), QStringLiteral(": N/A"));
  EXPECT_EQ(text1("vr1"), QStringLiteral(":  N/A"));
  EXPECT_EQ(text1("vlux"), QStringLiteral(": 456.8 nits"));
}

TEST_F(SpectrumTestReport, HeaderAndBasicBoxAreFilledOnceAtEveryReport) {
  auto entry = MakeReportEntry();
  // Caption and value share one label, so a report that added the value to the label's present
  // text would show Alice twice in the second round.
  for (int report = 0; report < 2; ++report) {
    ASSERT_TRUE(first_->MakeReport(*entry, info_));
    ASSERT_TRUE(second_->MakeReport(*entry, info_));
    for (const auto* page : {&first_->page(), &second_->page()}) {
      EXPECT_EQ(page->Text(QStringLiteral("QRLUser")), QStringLiteral("User :  Alice"));
      EXPECT_EQ(page->Text(QStringLiteral("QRLMdl")), QStringLiteral("Model No. :  M-100"));
      EXPECT_EQ(page->Text(QStringLiteral("QRLTime")), QStringLiteral("Measure Time :12:30:45"));
      EXPECT_EQ(page->Text(QStringLiteral("QRLDate")), QStringLiteral("Date :2024/05/01"));
      EXPECT_EQ(page->Find(QStringLiteral("QRMemo1"))->lines,
                (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
      EXPECT_EQ(page->Text(QStringLiteral("labBN1")), QStringLiteral("CCT"));
      EXPECT_EQ(page->Text(QStringLiteral("labBV1")), QStringLiteral("5000 K"));
      EXPECT_EQ(page->Text(QStringLiteral("labBV2")), QStringLiteral("456.8 lx"));
    }
  }
  EXPECT_EQ(text2("QRlbCRI"), QStringLiteral("CRI: 82.50"));
  EXPECT_EQ(text2("QRlbr9"), QStringLiteral("68.0"));
  EXPECT_EQ(second_->chart().items().size(), 24u) << "the TLCI chart, drawn last, shows its 24 patches";
}

TEST_F(SpectrumTestReport, TheSpectrumAndTheCriBarsTakeOnePointPerValue) {
  auto entry = MakeReportEntry();
  first_->DrawSpectrum(*entry);
  const ChartSeries& series = first_->spectrumSeries();
  // From 380 to 780 nm in steps of 1 nm, both ends counted, there are 401 points.
  ASSERT_EQ(series.points.size(), 401u);
  EXPECT_EQ(series.points.front().x(), 380.0);
  EXPECT_EQ(series.points.back().x(), 780.0);
  EXPECT_EQ(series.pointColours.size(), 401u);
  // Index 170 is 380 + 170 = 550 nm, so the colours must change along the curve and not be one
  // colour for the series.
  EXPECT_NE(series.pointColours.front(), series.pointColours[170]);
  // The point holds a double, and the cast brings it to the precision that the float comparison
  // works in.
  EXPECT_FLOAT_EQ(static_cast<float>(series.points[170].y()), 3.0f);

  // The bar charts of the second page share one chart object, and a DrawBars call replaces the
  // items and the axis of the chart drawn before.
  second_->DrawBars(*entry, TfmTQRA2View2::Bars::Cri);
  ASSERT_EQ(second_->chart().items().size(), 15u);
  EXPECT_EQ(second_->chart().items()[8].label, QStringLiteral("68.0"));
  // The axis ends one unit past the number of bars: 16 for the 15 CRI bars and 17 for the 16 TM-30
  // bars.
  EXPECT_EQ(second_->chart().bottomAxis.maximum, 16.0);
  second_->DrawBars(*entry, TfmTQRA2View2::Bars::Tm30);
  EXPECT_EQ(second_->chart().items().size(), 16u);
  EXPECT_EQ(second_->chart().bottomAxis.maximum, 17.0);
}

TEST_F(SpectrumTestReport, EveryPictureThePagesNeedIsThereWithoutFilesBesideTheProgram) {
  for (const char* name : {"QRImage5", "imgInfo", "imgBasic", "imgFeature", "QRImage3", "QRImage4",
                           "QRImage6", "QRImage7", "QRImage8", "QRImage9"})
    EXPECT_FALSE(first_->page().Find(QLatin1String(name))->picture.isNull()) << name;
  for (const char* name : {"QRImage5", "imgInfo", "imgBasic", "QRImage3", "QRImage4", "QRImage8"})
    EXPECT_FALSE(second_->page().Find(QLatin1String(name))->picture.isNull()) << name;
  EXPECT_TRUE(first_->page().Find(QStringLiteral("QRImage1"))->picture.isNull()) << "no Logo.jpg";
  // The diagrams are there before any report: the first report draws on them.
  auto entry = MakeReportEntry();
  // One call draws the whole diagram and its zoom, and both pictures keep their size of 360 by
  // 360.
  first_->DrawDiagram(*entry, CieMode::Cie1931);
  EXPECT_EQ(first_->page().Find(QStringLiteral("img1931"))->picture.size(), QSize(360, 360));
  EXPECT_EQ(first_->page().Find(QStringLiteral("img1931Z"))->picture.size(), QSize(360, 360));
}

// Both pages filled with the widest values a result and a run can hold.
TEST_F(SpectrumTestReport, EveryTextStaysInItsBoxAndClearOfTheOthers) {
  TQRItemInfo info = WorstCaseInfo(out_.filePath(QStringLiteral("worst")));
  // The language and captions come from the fixture, so the widest values are laid out beside the
  // same ENG captions as in the other tests.
  info.LangCode = QStringLiteral("ENG");
  info.CaptionFile = &captions_;
  for (const WorstCase& worst : WorstCaseEntries()) {
    SCOPED_TRACE(worst.name);
    // TZ840C is one of the models that show the flicker row, which brings that row into the check
    // for overlaps as well.
    worst.entry->model = QStringLiteral("TZ840C");
    first_->MakeReport(*worst.entry, info);
    second_->MakeReport(*worst.entry, info);
    ExpectTextsInTheirBoxesAndApart(first_->page());
    ExpectTextsInTheirBoxesAndApart(second_->page());
  }
}

TEST_F(SpectrumTestReport, ASpectrumPeaksWhereTheCaptionsPutItsWavelength) {
  for (const MeterLine& meter : kMeterLines) {
    SCOPED_TRACE(meter.start);
    auto entry = MakeReportEntry();
    PutNarrowLine(*entry, meter.start, meter.end, meter.line);
    // DrawSpectrum is enough to fill the picture, so no document is written. The same form draws
    // each range in turn, and its axis has to follow the new start and end.
    first_->DrawSpectrum(*entry);
    ExpectLineAtItsCaption(first_->page(), QStringLiteral("imgSpectrum"), meter.line);
  }
}

// The second page charts and lists the colour quality scale's fifteen samples and the 24 TLCI
// patches that the result keeps.
TEST_F(SpectrumTestReport, TheCqsAndTlciChartsShowTheSamplesOfTheResult) {
  auto entry = MakeReportEntry();
  // Each sample gets a value of its own, so a chart or row shifted by one place would show a wrong
  // number. The last CQS sample is 50 + 14 = 64 and the last TLCI patch 70 + 23 = 93.
  for (int i = 0; i < kRenderingSamples; ++i) entry->result->cqsSamples[i] = 50.0f + static_cast<float>(i);
  for (int i = 0; i < kConsistencySamples; ++i) entry->result->tlciSamples[i] = 70.0f + static_cast<float>(i);
  second_->DrawBars(*entry, TfmTQRA2View2::Bars::Cqs);
  ASSERT_EQ(second_->chart().items().size(), 15u);
  EXPECT_EQ(second_->chart().items()[14].y, 64.0);
  EXPECT_EQ(second_->chart().items()[0].colour, QColor(0xB5, 0x24, 0x31));
  second_->DrawBars(*entry, TfmTQRA2View2::Bars::Tlci);
  ASSERT_EQ(second_->chart().items().size(), 24u);
  EXPECT_EQ(second_->chart().items()[23].y, 93.0);
  // The marks of the TLCI chart count from 0, so the 24th patch is number 23, while the QRlbq rows
  // count from 1 and the item at index 14 is row 15.
  EXPECT_EQ(text2("QRLabelMarkimgTLCI_23"), QStringLiteral("93.0"));
  // The listed rows are filled apart from the charts, so this call has to come before their texts
  // are read.
  second_->FillSampleRows(*entry);
  EXPECT_EQ(text2("QRlbq1"), QStringLiteral("50.0"));
  EXPECT_EQ(text2("QRlbq15"), QStringLiteral("64.0"));
}

}  // namespace
}  // namespace orva::testing
