// The log report form: five trend charts with their ranges, the header filled once per report,
// the first entry's spectrum, and the page written as a PDF that qpdf and poppler accept.
#include <gtest/gtest.h>

#include <cmath>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/ini/ini_file.h"
#include "data/queues/log_tank_q.h"
#include "platform/qt/app_data_folder.h"
#include "reports/log_report_form.h"
#include "reports/report_info.h"
#include "tests/reports/pages/report_entry_fixture.h"
#include "tests/reports/pages/report_text_checks.h"
#include "view/spectrum/spectrum_chart_model.h"

namespace orva::testing {
namespace {

// Gives each test a form, an empty log with a fixed clock and a header callback that needs no
// user. The log supplies the entries, date, time and spectrum, while the trend values are handed
// to PrintLog separately, so a test has to keep both at the same count.
class LogReport : public ReportFormTest {
 protected:
  void SetUp() override {
    form_ = std::make_unique<TlogReportForm>(nullptr, nullptr, captions_, program_.path());
    // PrintLog calls this to have the header filled in. It counts its calls and keeps the language
    // code it was given, so a test can tell that it ran once and after the language was set. It
    // captures this, so the form must not call it after the fixture is gone.
    form_->SetInformationStep([this](TQRItemInfo& info) {
      ++asked_;
      info.User = QStringLiteral("Alice");
      info.LightSource = QStringLiteral("LED panel");
      info.Company = QStringLiteral("Acme");
      info.Memo = QStringLiteral("first line\nsecond line");
      info.PhoneNumber = QStringLiteral("555-0100");
      seenCode_ = info.LangCode;
    });
  }

  // A log of `count` results of the report entry's result, its spectrum starting at `start`.
  void fillLog(int count, float start = 380.0f) {
    // The same result is added each time, so the entries do not differ in their values;
    // differences between points come from series() alone. The spectrum spans 400 nm, by default
    // 380 to 780.
    auto entry = MakeReportEntry();
    entry->result->mainSpectrum->start = start;
    entry->result->mainSpectrum->end = start + 400.0f;
    for (int i = 0; i < count; ++i) log_.AddMeasurement(*entry->result, u"M-100", u"12345678");
  }

  static std::array<LogReportSeries, TlogReportForm::kCharts> series(int count) {
    std::array<LogReportSeries, TlogReportForm::kCharts> all;
    const char* names[] = {"CCT", "LUX", "550nm", "x", "Duv"};
    const char* units[] = {" K", " lx", "", "", ""};
    for (std::size_t k = 0; k < all.size(); ++k) {
      all[k].name = QLatin1String(names[k]);
      all[k].unit = QLatin1String(units[k]);
      // Only the first chart rises: three entries give 5000, 5010 and 5020. The others are flat at
      // 0.5, which also tests a range of zero height.
      for (int i = 0; i < count; ++i) all[k].values.push_back(k == 0 ? 5000.0f + 10.0f * i : 0.5f);
    }
    return all;
  }

  QString text(const char* name) const { return form_->page().Text(QLatin1String(name)); }

  // The fixed time makes the header's date and time predictable: 2024/05/01 and 12:30:45.
  TLogTankQMgr log_{QueueServices{[] { return QDateTime(QDate(2024, 5, 1), QTime(12, 30, 45)); }}};
  std::unique_ptr<TlogReportForm> form_;
  int asked_ = 0;
  QString seenCode_;
};

TEST_F(LogReport, WritesOnePdfPageWithTheTrendsAndRemovesItsPicture) {
  fillLog(3);
  form_->ApplyLanguage(QStringLiteral("ENG"));
  const QString pdf = out_.filePath(QStringLiteral("log.pdf"));
  ASSERT_TRUE(form_->PrintLog(series(3), log_, pdf, QStringLiteral("ENG"), &captions_));
  EXPECT_EQ(asked_, 1);
  EXPECT_EQ(seenCode_, QStringLiteral("ENG"));
  // The picture is a temporary file in the data folder and must be gone once the report is
  // written.
  EXPECT_FALSE(QFile::exists(QDir(platform::appDataFolder()).filePath(QStringLiteral("logReport.jpg"))));

  const QImage page = CheckedPdfPage(pdf, out_.path());
  ASSERT_FALSE(page.isNull());
  // The flat fifth trend (brown) runs across the middle of its chart; 72 dpi is 0.375 of a page pixel.
  const QRect chart5 = form_->page().Find(QStringLiteral("QRImage5"))->rect;
  // The plot leaves 16 pixels free above and 48 below. In a chart 200 high the middle is 16 + (200
  // - 64) / 2 = 84 pixels below its top.
  const int middle = chart5.top() + 16 + (chart5.height() - 16 - 48) / 2;
  const QColor brown(0x80, 0x40, 0x00);
  // Multiplied before dividing, because 3 / 8 on its own is 0 in integer arithmetic.
  const int x = chart5.center().x() * 3 / 8;
  EXPECT_TRUE(ColourNear(page, {x, middle * 3 / 8}, brown, 3, 70));
  // Checks against a false hit: near the top of the same chart, away from the flat line, there
  // must be no brown.
  EXPECT_FALSE(ColourNear(page, {x, (chart5.top() + 20) * 3 / 8}, brown, 3, 70));
}

TEST_F(LogReport, RangesUnitsAndTheHeaderComeOutOnceAtEveryReport) {
  fillLog(3);
  // The same form prints twice. If a caption were added to a label that is already filled, the
  // second round would show it double.
  for (int report = 0; report < 2; ++report) {
    ASSERT_TRUE(form_->PrintLog(series(3), log_, out_.filePath(QStringLiteral("r%1.pdf").arg(report)),
                                QStringLiteral("ENG"), &captions_));
    // The text gives the smallest and the largest value of the trend. The unit is passed as " K",
    // which accounts for the space after the bracket.
    EXPECT_EQ(text("labValue1"), QStringLiteral("CCT : 5000 ~ 5020 ( K )"));
    EXPECT_EQ(text("labValue2"), QStringLiteral("LUX : 0.5000 ~ 0.5000 ( lx )"));
    // A wavelength takes the spectrum's unit whatever it was given.
    EXPECT_EQ(text("labValue3"), QStringLiteral("550nm : 0.5000 ~ 0.5000 ( mW/m^2 )"));
    // An empty unit drops the brackets altogether.
    EXPECT_EQ(text("labValue4"), QStringLiteral("x : 0.5000 ~ 0.5000"));
    EXPECT_EQ(text("QRLUser"), QStringLiteral("User :  Alice"));
    EXPECT_EQ(text("QRLCompany"), QStringLiteral("Company:  Acme"));
    EXPECT_EQ(text("QRLLit"), QStringLiteral("Light Source :LED panel"));
    EXPECT_EQ(text("QRLMdl"), QStringLiteral("Model No. :  M-100"));
    EXPECT_EQ(text("QRLDate"), QStringLiteral("Date :2024/05/01"));
    EXPECT_EQ(text("QRLTime"), QStringLiteral("Measure Time :12:30:45"));
    EXPECT_EQ(text("labPhoneNumber"), QStringLiteral("555-0100"));
    EXPECT_EQ(form_->page().Find(QStringLiteral("QRMemo1"))->lines,
              (QStringList{QStringLiteral("first line"), QStringLiteral("second line")}));
  }
  // The last trend drawn is the fifth, one point per entry.
  EXPECT_EQ(form_->logSeries().points.size(), 3u);
  // A TColor has red in its lowest byte, so 0x004080 is red 0x80, green 0x40, blue 0: the brown
  // looked for in the PDF.
  EXPECT_EQ(form_->logSeries().colour, 0x004080u);
}

TEST_F(LogReport, OneEntryGivesOnePointChartsAndTheSpectrumOfThatEntry) {
  fillLog(1);
  ASSERT_TRUE(form_->PrintLog(series(1), log_, out_.filePath(QStringLiteral("one.pdf")),
                              QStringLiteral("ENG"), &captions_));
  // A single value is both ends of its range.
  EXPECT_EQ(text("labValue1"), QStringLiteral("CCT : 5000 ~ 5000 ( K )"));
  EXPECT_EQ(form_->logSeries().points.size(), 1u);
  form_->DrawSpectrum(*log_.Entries().front());
  const ChartSeries& spectrum = form_->spectrumSeries();
  // One point per nanometre with both ends included: 780 - 380 + 1 = 401. Index 170 is therefore
  // 380 + 170 = 550 nm.
  ASSERT_EQ(spectrum.points.size(), 401u);
  EXPECT_EQ(spectrum.points.front().x(), 380.0);
  EXPECT_EQ(spectrum.points.back().x(), 780.0);
  // The peak at 550 nm in mW/m2 per nm: the normalised value times the peak value.
  EXPECT_FLOAT_EQ(static_cast<float>(spectrum.points[170].y()), 3.0f);
  EXPECT_EQ(text("QRLabelimgSpectrum_Title"), QStringLiteral("mWm-2"));
  EXPECT_EQ(text("QRLabelimgSpectrum_BottomTitle"), QStringLiteral("wavelength(nm)"));
}

TEST_F(LogReport, TheTitleFollowsTheLanguageAndAnUnwritableFileIsAFailure) {
  // The title changes at once, without a report being printed.
  form_->ApplyLanguage(QStringLiteral("ENG"));
  EXPECT_EQ(text("LanglabTitle"), QStringLiteral("LOG REPORT"));
  EXPECT_EQ(form_->languageCode(), QStringLiteral("ENG"));

  fillLog(2);
  // The folder does not exist, so the PDF cannot be opened. The temporary picture must be removed
  // on this path as well.
  EXPECT_FALSE(form_->PrintLog(series(2), log_, out_.filePath(QStringLiteral("no-such-folder/log.pdf")),
                               QStringLiteral("ENG"), &captions_));
  EXPECT_FALSE(QFile::exists(QDir(platform::appDataFolder()).filePath(QStringLiteral("logReport.jpg"))));
  // A log without entries is refused, and no empty PDF is left behind.
  TLogTankQMgr empty;
  EXPECT_FALSE(form_->PrintLog(series(0), empty, out_.filePath(QStringLiteral("empty.pdf")),
                               QStringLiteral("ENG"), &captions_));
  EXPECT_FALSE(QFile::exists(out_.filePath(QStringLiteral("empty.pdf"))));
}

TEST_F(LogReport, EveryPictureTheFormShowsIsThereWithoutAnyFileBesideTheProgram) {
  for (const char* name : {"imgLogo", "imgInfo", "QRImage7", "QRImage18"}) {
    const ReportItem* item = form_->page().Find(QLatin1String(name));
    ASSERT_NE(item, nullptr) << name;
    EXPECT_FALSE(item->picture.isNull()) << name;
  }
  // The optional logo stays empty without "Logo.jpg".
  EXPECT_TRUE(form_->page().Find(QStringLiteral("QRImage6"))->picture.isNull());
}

// The widest header the dialog takes and trends of values as small and as large as a log holds.
TEST_F(LogReport, EveryTextStaysInItsBoxAndClearOfTheOthers) {
  // Replaces the callback from SetUp. Copying the fields one by one leaves the rest of the record,
  // such as the language code, as PrintLog set it.
  form_->SetInformationStep([](TQRItemInfo& info) {
    const TQRItemInfo worst = WorstCaseInfo(QString());
    info.User = worst.User;
    info.LightSource = worst.LightSource;
    info.Memo = worst.Memo;
    info.Company = worst.Company;
    info.Address = worst.Address;
    info.Postcode = worst.Postcode;
    info.Location = worst.Location;
    info.PhoneNumber = worst.PhoneNumber;
  });
  for (const WorstCase& worst : WorstCaseEntries()) {
    SCOPED_TRACE(worst.name);
    // A new log for each case, so that entries of the case before do not mix in.
    TLogTankQMgr log;
    for (int i = 0; i < 40; ++i) log.AddMeasurement(*worst.entry->result, u"TZ840B SUPREME", u"SN1234567");
    auto all = series(40);
    for (int i = 0; i < 40; ++i) {
      // Over 40 entries this falls from 100000 to 61000, the next rises from 6287.2 to about
      // 6301.6, the fourth has no measured value at all, and the fifth goes from about -0.0015 to
      // 0.0024, crossing zero.
      all[1].values[static_cast<std::size_t>(i)] = 100000.0f - 1000.0f * i;
      all[2].values[static_cast<std::size_t>(i)] = 6287.2f + 0.37f * i;
      all[3].values[static_cast<std::size_t>(i)] = NotMeasured;
      all[4].values[static_cast<std::size_t>(i)] = -0.0015331427f + 0.0001f * i;
    }
    ASSERT_TRUE(form_->PrintLog(all, log, out_.filePath(QStringLiteral("worst.pdf")), QStringLiteral("ENG"), &captions_));
    ExpectTextsInTheirBoxesAndApart(form_->page());
  }
}

// The value axes read as "#,##0.####": grouped thousands, at most four decimals.
TEST_F(LogReport, AxisCaptionsReadInTheGroupedPattern) {
  fillLog(3);
  auto all = series(3);
  all[1].values = {100000.0f, 120000.0f, 150000.0f};
  all[4].values = {-0.0015331427f, 0.0f, 0.0021f};
  ASSERT_TRUE(form_->PrintLog(all, log_, out_.filePath(QStringLiteral("axes.pdf")), QStringLiteral("ENG"), &captions_));
  QStringList lux, duv;
  for (const DrawnText& text : form_->page().DrawnTexts()) {
    if (text.name.startsWith(QStringLiteral("QRLabelQRImage2_Y"))) lux << text.text;
    if (text.name.startsWith(QStringLiteral("QRLabelQRImage5_Y"))) duv << text.text;
  }
  ASSERT_FALSE(lux.isEmpty());
  ASSERT_FALSE(duv.isEmpty());
  // The pattern below also accepts short numbers without a comma, so this makes sure that a
  // grouped one was really among the captions.
  EXPECT_TRUE(lux.join(QString()).contains(QLatin1Char(','))) << lux.join(QLatin1Char(' ')).toStdString();
  // 1,234.5 passes, while 1234.5 fails for its missing comma and 0.12345 for its fifth decimal.
  const QRegularExpression grouped(QStringLiteral("^-?\\d{1,3}(,\\d{3})*(\\.\\d{1,4})?$"));
  for (const QString& caption : lux + duv) EXPECT_TRUE(grouped.match(caption).hasMatch()) << caption.toStdString();
}

// Each value axis reads as a scale: captions at whole steps of 1, 2 or 5 times a power of ten,
// with no more decimals than the step has, in one type size, each centred on its tick (evenly
// apart).
TEST_F(LogReport, ValueAxesReadAsRoundStepsInOneSize) {
  fillLog(40);
  auto all = series(40);
  for (int i = 0; i < 40; ++i) {
    // A span of about 14 on top of 6287 is the hard case: the step has to suit the span, not the
    // size of the values.
    all[1].values[static_cast<std::size_t>(i)] = 6287.2f + 0.37f * static_cast<float>(i);
    all[2].values[static_cast<std::size_t>(i)] = 100000.0f - 1000.0f * static_cast<float>(i);
    all[4].values[static_cast<std::size_t>(i)] = -0.0015331427f + 0.0001f * static_cast<float>(i);
  }
  ASSERT_TRUE(form_->PrintLog(all, log_, out_.filePath(QStringLiteral("steps.pdf")), QStringLiteral("ENG"), &captions_));
  for (int k = 1; k <= TlogReportForm::kCharts; ++k) {
    SCOPED_TRACE(k);
    std::vector<const ReportItem*> captions;
    // Hidden captions are left out, as they would upset the even spacing checked below.
    for (const ReportItem& item : form_->page().items())
      if (item.visible && item.name.startsWith(QStringLiteral("QRLabelQRImage%1_Y").arg(k))) captions.push_back(&item);
    ASSERT_GE(captions.size(), 3u);
    std::vector<double> values;
    std::vector<int> centres;
    for (const ReportItem* caption : captions) {
      values.push_back(QString(caption->text).remove(QLatin1Char(',')).toDouble());
      const TextLayout layout = LayOutText(*caption);
      EXPECT_EQ(layout.font.pixelSize(), LayOutText(*captions.front()).font.pixelSize()) << caption->text.toStdString();
      centres.push_back(layout.extent.center().y());
    }
    const double step = values[1] - values[0];
    // The largest power of ten not above the step: 20 gives 10 and a mantissa of 2. The small
    // addition keeps a step like 0.001 from dropping to the next lower power when its logarithm
    // comes out a hair under -3. The absolute value allows for captions that run downwards.
    const double power = std::pow(10.0, std::floor(std::log10(std::fabs(step)) + 1e-9));
    const double mantissa = std::fabs(step) / power;
    EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-6 || std::fabs(mantissa - 2) < 1e-6 || std::fabs(mantissa - 5) < 1e-6)
        << "step " << step;
    // A step of 0.002 allows 3 decimals; a step of 20 allows none.
    const int decimals = std::max(0, -static_cast<int>(std::floor(std::log10(std::fabs(step)) + 1e-9)));
    for (std::size_t i = 0; i < values.size(); ++i) {
      const QString& text = captions[i]->text;
      const qsizetype point = text.indexOf(QLatin1Char('.'));
      // Without a point there are no decimals. In 0.002 the point is at index 1 of 5 characters,
      // leaving 5 - 1 - 1 = 3.
      EXPECT_LE(point < 0 ? 0 : text.size() - point - 1, decimals) << text.toStdString();
      // Each caption is a whole multiple of the step, so the scale starts at a round value and not
      // merely at the lowest measurement.
      EXPECT_NEAR(values[i] / step, std::round(values[i] / step), 1e-6) << text.toStdString();
      if (i > 0) {
        EXPECT_NEAR(values[i] - values[i - 1], step, std::fabs(step) * 1e-6) << text.toStdString();
        // Centres are whole pixels, so evenly spaced ticks may differ by one after rounding.
        EXPECT_NEAR(centres[i] - centres[i - 1], centres[1] - centres[0], 1) << text.toStdString();
      }
    }
  }
}

TEST_F(LogReport, ASpectrumPeaksWhereTheCaptionsPutItsWavelength) {
  // Each meter has its own wavelength range. A narrow line at a known wavelength must be drawn
  // where the axis captions place it, which fails if the curve and the captions are scaled by
  // different ranges.
  for (const MeterLine& meter : kMeterLines) {
    SCOPED_TRACE(meter.start);
    auto entry = MakeReportEntry();
    PutNarrowLine(*entry, meter.start, meter.end, meter.line);
    // Made inside the loop, so that front() is the entry of this meter and not of the one before.
    TLogTankQMgr log{QueueServices{[] { return QDateTime(QDate(2024, 5, 1), QTime(12, 30, 45)); }}};
    log.AddMeasurement(*entry->result, u"M-100", u"12345678");
    form_->DrawSpectrum(*log.Entries().front());
    ExpectLineAtItsCaption(form_->page(), QStringLiteral("imgSpectrum"), meter.line);
  }
}

}  // namespace
}  // namespace orva::testing
