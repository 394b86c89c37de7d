// Every page and every report of the program, shown an entry whose every quantity is not measured
// and one whose values are not numbers, infinite or huge: nothing reads -999 (nor -99900, NAN or
// INF), no value text leaves its place, no chart scale reaches down to -999, and a light without
// rendering figures gets no point on the vector graphic.
#include <QAbstractItemModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <limits>

#include "binning/frame_bin.h"
#include "binning/frame_checker.h"
#include "data/queues/bin_tank_q.h"
#include "data/queues/log_tank_q.h"
#include "logging/frame_log.h"
#include "reports/log_report_form.h"
#include "reports/orvae_report.h"
#include "reports/photon_flux/photon_flux_report.h"
#include "reports/sp_qr_item.h"
#include "reports/spectrum_test/tqra2_view.h"
#include "reports/spectrum_test/tqra2_view2.h"
#include "reports/tm30/report_tm30.h"
#include "reports/tm30/report_tm30_page2.h"
#include "reports/tm30/tm30_report_pages.h"
#include "sim_meters_window.h"
#include "tests/reports/pages/report_text_checks.h"
#include "tests/shell/connect/road_support.h"
#include "view/page/frm_view.h"
#include "view/quick/frm_basic.h"
#include "view/quick/frm_cri.h"
#include "view/quick/frm_gai.h"
#include "view/quick/frm_quick_view.h"
#include "view/record_table/frm_sp_data.h"
#include "view/record_table/sp_exp_fields.h"
#include "view/tm30/frm_tm30.h"
#include "view/tm30/tm30_chart.h"

namespace orva::testing {
namespace {

// Every float quantity of a result, the TM-30 block's included.
template <class Set>
void ForEachQuantity(ColourResult& r, Set set) {
  // set is handed each float by reference, so a caller can overwrite the values in place as well
  // as read them.
  const auto all = [&](float* values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) set(values[i]);
  };
  // Each of these arrays holds three floats; the longer ones below go with the constant that gives
  // their length.
  for (float* triple : {r.xyz, r.yxy, r.xyz10, r.yxy10, r.yuv, r.yuvPrime, r.yuvPrime10}) all(triple, 3);
  all(r.ri, kRenderingSamples);
  all(r.cqsSamples, kRenderingSamples);
  all(r.tlciSamples, kConsistencySamples);
  // The single fields are listed by hand, so a float added to ColourResult is not reached until it
  // is added here. The temperatures r.cct and r.tm30.cct and the integration time are not visited;
  // both makers below set them on their own.
  for (float* field : {&r.ra,
                       &r.cqs,
                       &r.tlci,
                       &r.gai,
                       &r.dominantWavelength,
                       &r.illuminance,
                       &r.duv,
                       &r.deltaX,
                       &r.deltaY,
                       &r.deltaUPrime,
                       &r.deltaVPrime,
                       &r.purity,
                       &r.footCandles,
                       &r.pfd,
                       &r.ppfd,
                       &r.pfdUv,
                       &r.pfdB,
                       &r.pfdG,
                       &r.pfdR,
                       &r.pfdFr,
                       &r.photopic,
                       &r.scotopic,
                       &r.spRatio,
                       &r.irradiance,
                       &r.gallilux,
                       &r.melanopic,
                       &r.mpRatio,
                       &r.flickerIndex,
                       &r.percentFlicker,
                       &r.peakWavelength,
                       &r.peakValue,
                       &r.tm30.rf,
                       &r.tm30.rg})
    set(*field);
  Tm30Block& t = r.tm30;
  all(t.sampleFidelity, kTm30Samples);
  all(t.localFidelity, kTm30HueBins);
  all(t.localChromaShift, kTm30HueBins);
  all(t.localHueShift, kTm30HueBins);
  // The two-column arrays are walked as one flat run from their first element, two floats for each
  // hue bin.
  all(&t.binDirection[0][0], 2 * kTm30HueBins);
  all(&t.normalisedTestPoint[0][0], 2 * kTm30HueBins);
}

// Owns its entry, so a Case can be moved but not copied. The name is what a failure's trace shows.
struct Case {
  const char* name;
  std::unique_ptr<TSPTankQItem> entry;
};

// Nothing measured: the light of the report entry with every quantity -999, no temperature and
// an exposure of -999.
std::unique_ptr<TSPTankQItem> NothingMeasured() {
  auto entry = MakeReportEntry();
  entry->name = QStringLiteral("nothing");
  entry->model = QStringLiteral("TZ840C");
  ColourResult& r = *entry->result;
  ForEachQuantity(r, [](float& v) { v = NotMeasured; });
  // cct is an unsigned integer and cannot hold -999, so zero stands for no temperature.
  r.cct = 0;
  r.integrationTime = -999;
  r.tm30.cct = NotMeasured;
  return entry;
}

// Not a number, both infinities and the largest floats by turns, with rendering figures.
std::unique_ptr<TSPTankQItem> Unreadable() {
  auto entry = MakeReportEntry();
  entry->name = QStringLiteral("unreadable");
  entry->model = QStringLiteral("TZ840C");
  ColourResult& r = *entry->result;
  // The finite values are a tenth of what a float can hold, about 3.4e38: they are valid floats
  // themselves, but multiplied by 100 as a float they overflow to infinity.
  const float values[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          3.4e37f, -std::numeric_limits<float>::infinity(), -3.4e37f};
  std::size_t next = 0;
  // The counter runs on from one field to the next instead of starting anew: xyz gets NaN,
  // infinity and 3.4e37, then yxy gets minus infinity, -3.4e37 and NaN again. Neighbouring values
  // thus differ in kind.
  ForEachQuantity(r, [&](float& v) { v = values[next++ % std::size(values)]; });
  r.cct = std::numeric_limits<std::uint32_t>::max();
  r.integrationTime = std::numeric_limits<std::int32_t>::max();
  r.tm30.cct = 5000.0f;
  return entry;
}

// The order is part of the contract: the test takes row 0 and the front element as the entry with
// nothing measured, and the other as the unreadable one.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  cases.push_back({"nothing measured", NothingMeasured()});
  cases.push_back({"not numbers and huge", Unreadable()});
  return cases;
}

// The word boundaries let ordinary words such as "Information" pass, while "NaN" or "-INF"
// standing alone is caught in either case.
const QRegularExpression kNoNumber(QStringLiteral("\\b(nan|inf)\\b"),
                                   QRegularExpression::CaseInsensitiveOption);

// Whether the entry shown holds nothing measured: then no number reads below zero (an axis
// caption of a scale reaching towards -999).
enum class Values { NothingMeasured, Unreadable };

// Nothing a person reads as -999, a hundred times it, not a number or infinite.
void ExpectReadable(const QString& where, const QString& text, Values values) {
  EXPECT_FALSE(text.contains(QStringLiteral("-999"))) << where.toStdString() << ": " << text.toStdString();
  // The sign is left out, so the figure is caught whether or not a minus is printed before it.
  EXPECT_FALSE(text.contains(QStringLiteral("99900"))) << where.toStdString() << ": " << text.toStdString();
  EXPECT_FALSE(text.contains(kNoNumber)) << where.toStdString() << ": " << text.toStdString();
  bool number = false;
  // Group commas are dropped first, so "1,234" is read as 1234. A text with words in it, such as a
  // caption, does not convert and skips the range check.
  const double value = QString(text).remove(QLatin1Char(',')).toDouble(&number);
  // Nothing drawn goes below zero: no scale reaches towards -999.
  if (number && values == Values::NothingMeasured) {
    // The bound is -1 and not 0, so a small negative such as -0.5 passes while an axis caption of
    // -200 fails.
    EXPECT_GT(value, -1.0) << where.toStdString() << ": " << text.toStdString();
  }
}

// Checks the layout of a whole report page first, then sends each drawn text through the check
// above under the text's own name.
void ExpectReadable(const ReportPage& page, const std::string& report, Values values) {
  SCOPED_TRACE(report);
  ExpectTextsInTheirBoxesAndApart(page);
  for (const DrawnText& text : page.DrawnTexts()) ExpectReadable(text.name, text.text, values);
}

// The texts a widget painted stay on it and read as values.
void ExpectPaintedReadable(QWidget& widget, const PaintedTexts& texts, const char* what, Values values) {
  // Without this a widget that painted no text would pass, as the loop would have nothing to look
  // at. The texts are there only once the widget has been painted, so callers grab it first.
  ASSERT_FALSE(texts.empty()) << what;
  for (const PaintedText& text : texts) {
    EXPECT_TRUE(widget.rect().contains(text.extent))
        << what << " \"" << text.text.toStdString() << "\" leaves the chart";
    ExpectReadable(QLatin1String(what), text.text, values);
  }
}

// A label's text read as a value, whole on the label.
void ExpectLabelReadable(const QLabel& label, Values values) {
  ExpectReadable(label.objectName(), label.text(), values);
  // Measured in the label's own font; a text exactly as wide as the label still counts as whole.
  EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), label.width())
      << label.objectName().toStdString() << " \"" << label.text().toStdString() << "\" is cut";
}

// Where a report is written when ORVA_SHOTS_DIR asks for the pictures; else nowhere.
QString KeptPdf(const QString& name) {
  // An unset and an empty variable are treated alike, and both give kNoFileName.
  const QString folder = qEnvironmentVariable("ORVA_SHOTS_DIR");
  return folder.isEmpty() ? TspQRItem::kNoFileName : QStringLiteral("%1/%2.pdf").arg(folder, name);
}

int FieldOf(std::string_view name) {
  for (int i = 0; i < kSpExpFieldCount; ++i)
    if (kSpExpFields[static_cast<std::size_t>(i)].name == name) return i;
  // The failure is recorded but does not stop the test; index 0 is returned so that the caller
  // still has a valid column to read.
  ADD_FAILURE() << "no field " << name;
  return 0;
}

class ShownValues : public SimMetersWindowTest {
 protected:
  void SetUp() override {
    SimMetersWindowTest::SetUp();
    // Written before the form is made anew below, which replaces the one from the base SetUp.
    // Flicker, CCT and Duv are put on both the basic view and the binning page, so that each shows
    // quantities that can be missing.
    writeSettings(
        "[BASIC_INFO]\r\nCOLUMN1=Pct Flicker\r\nCOLUMN2=Flicker "
        "Idx\r\nCOLUMN3=CCT\r\nCOLUMN4=Duv\r\nCOLUMN5=LUX\r\n"
        "[BIN_INFO]\r\nCOLUMN1=Duv\r\nCOLUMN2=CCT\r\nCOLUMN3=PPFD\r\nCOLUMN4=Pct Flicker\r\nCOLUMN5=x\r\n");
    form_ = makeForm();
    showWithMeters();
  }

  // A left click on a cell of the record table.
  void clickCell(QTableView& grid, int row, int field) {
    const QModelIndex index = grid.model()->index(row, field);
    // The scroll comes first because visualRect gives the cell's place in the viewport as it is
    // now; the centre of a cell out of sight would lie outside, and the click would miss it.
    grid.scrollTo(index);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
  }

  // Names the five quantities and the language for a report and puts its file in the temporary
  // folder. CaptionFile points at the fixture's own captions_, so the result must not outlive the
  // fixture.
  TQRItemInfo info(const QString& file) {
    TQRItemInfo made = WorstCaseInfo(out_.filePath(file));
    made.Names = {QStringLiteral("Duv"), QStringLiteral("Pct Flicker"), QStringLiteral("CCT"),
                  QStringLiteral("LUX"), QStringLiteral("Flicker Idx")};
    made.LangCode = QStringLiteral("ENG");
    made.CaptionFile = &captions_;
    return made;
  }

  QTemporaryDir out_;
  IniFile captions_{shippedLanguageFile()};
};

// One long walk with the same two entries: the view page, the TM-30, binning and checker pages,
// the reports, and last the log report. The record table filled at the start is read again for the
// reports, so its rows must stay as they are until then.
TEST_F(ShownValues, NoPageAndNoReportShowsANumberThatWasNotMeasured) {
  std::vector<Case> cases = Cases();
  TfrmView& view = *form_->frmView();
  // A fatal failure inside showPage would only return from that call; the macro makes it end this
  // test too.
  ASSERT_NO_FATAL_FAILURE(showPage(*form_, form_->fsVIEW));
  for (Case& c : cases)
    view.ShowNewRecord(*view.queue().AddMeasurement(*c.entry->result, c.entry->model.text(), u"SN1"));
  QTableView& grid = *view.frmSpData1->dbgTank;
  // The entries were added in the order of cases, so a row number is also an index into cases. The
  // loops below depend on that.
  ASSERT_EQ(grid.model()->rowCount(), 2);
  TfrmQuickView& quick = *view.frmQuickView1;

  for (int row = 0; row < 2; ++row) {
    SCOPED_TRACE(cases[static_cast<std::size_t>(row)].name);
    const Values values = row == 0 ? Values::NothingMeasured : Values::Unreadable;
    // The record table.
    for (int field = kSpExpFirstValueField; field < kSpExpFieldCount; ++field)
      ExpectReadable(QStringLiteral("record table"), grid.model()->index(row, field).data().toString(),
                     values);
    // The quick views of the row clicked.
    clickCell(grid, row, kSpExpNameField);
    click(widget<QRadioButton>(quick, "srbBASIC"));
    // Reads the labels of the five columns chosen in the settings; they must fit as well as be
    // readable.
    for (int i = 0; i < TfrmBasic::kItems; ++i) ExpectLabelReadable(*quick.basic()->valueLabel(i), values);
    click(widget<QRadioButton>(quick, "srbCRI"));
    TfrmCRI& cri = *quick.findChild<TfrmCRI*>();
    // Painting is what fills paintedTexts, so the grab has to come after the row click and before
    // the check.
    cri.grab();
    ExpectPaintedReadable(cri, cri.paintedTexts(), "CRI bars", values);
    const bool nothing = row == 0;
    for (int i = 0; i < 15; ++i)
      if (nothing) {
        // Bars are numbered from 0 and the samples from R1. An unmeasured sample must have no
        // width at all, not a bar drawn towards -999.
        EXPECT_EQ(cri.barRect(i).width(), 0) << "R" << i + 1 << " has a bar";
      }
    click(widget<QRadioButton>(quick, "srbGAI"));
    if (nothing) {
      // The point needs both CRI and GAI, so with neither measured there must be none, rather than
      // one at the edge of the graph.
      EXPECT_FALSE(quick.findChild<TfrmGAI*>()->point()) << "a point without CRI and GAI";
    }
    click(widget<QRadioButton>(quick, "srbCIR2"));
    // This view is only painted, with no check on its texts; the CRI view is then chosen again for
    // the kept picture.
    quick.grab();
    click(widget<QRadioButton>(quick, "srbCRI"));
    KeepShot(form_->grab().toImage(), QStringLiteral("shown-view-%1").arg(row));
  }

  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // c refers to the element inside the vector, so comparing addresses tells which of the two
    // entries this is.
    const bool nothing = &c == &cases.front();
    const Values values = nothing ? Values::NothingMeasured : Values::Unreadable;
    // The TM-30 page: no point, no vectors, no bars, no scale from what was not measured.
    TfrmTM30& tm30 = *form_->frmTM30();
    tm30.resize(1200, 800);
    tm30.ShowEntry(*c.entry);
    for (Tm30Chart* chart : {tm30.chartRfRg, tm30.Chart1, tm30.chartRfhj, tm30.chartCS}) {
      // Each chart gets a fixed size before it is painted, because the extents checked next are
      // compared with its rectangle.
      chart->resize(500, 400);
      chart->grab();
      for (const PaintedText& text : chart->paintedTexts()) {
        EXPECT_TRUE(chart->rect().contains(text.extent)) << text.text.toStdString() << " leaves the chart";
        ExpectReadable(QStringLiteral("TM-30 page chart"), text.text, values);
      }
      if (nothing) {
        // The lower end of the left axis must lie above -999, so an unmeasured value cannot have
        // stretched the scale that far down even where no caption shows it.
        EXPECT_GT(chart->LeftRange().first, -999.0);
      }
    }
    KeepShot(tm30.grab().toImage(), QStringLiteral("shown-tm30-page-%1").arg(nothing ? 0 : 1));
    if (nothing) {
      // Having no items is the right result here: a point at -999 would be off the chart and could
      // go unnoticed in a picture.
      EXPECT_TRUE(tm30.chartRfRg->items().empty()) << "no Rf and Rg point";
      EXPECT_FALSE(tm30.vectorsShown());
    }

    // The binning and checker pages.
    TBinTankQMgr bins;
    // The binning page takes an entry from a queue of its own type, so the result is added to one
    // first; the checker below takes the case's entry directly.
    form_->frameBin()->ShowValues(*bins.AddMeasurement(*c.entry->result, c.entry->model.text(), u"SN1"));
    for (int n = 1; n <= 5; ++n)
      ExpectLabelReadable(widget<QLabel>(*form_->frameBin(), QStringLiteral("slValue%1").arg(n).toLatin1()),
                          values);
    form_->frameChecker()->ShowValues(*c.entry);
    // The expression matches the whole object name, "sVal" and then digits only. These labels are
    // checked for their text but not for their width.
    for (QLabel* value :
         form_->frameChecker()->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^sVal\\d+$"))))
      ExpectReadable(value->objectName(), value->text(), values);
  }

  // The reports, with the record table's cells where a report takes them.
  const std::array<QString, 5> names = {QStringLiteral("CCT"), QStringLiteral("Duv"),
                                        QStringLiteral("Pct Flicker"), QStringLiteral("LUX"),
                                        QStringLiteral("CRI")};
  // The reports are made once and serve both entries, so the second one is printed on forms that
  // have already held the first. A text left over from the first would show up in its checks.
  TspQRItem single(nullptr, programFolder_.path());
  TspQRItemPPF ppf(nullptr, programFolder_.path());
  TspQRItemPPF_dravo dravo(nullptr, programFolder_.path());
  TfmOrvaeReport1 multi(nullptr, programFolder_.path());
  TfmTQRA2View test1(nullptr, programFolder_.path());
  TfmTQRA2View2 test2(nullptr, programFolder_.path());
  Tm30ReportPages tm30Pages(programFolder_.path());
  for (int row = 0; row < 2; ++row) {
    const Case& c = cases[static_cast<std::size_t>(row)];
    SCOPED_TRACE(c.name);
    const Values values = row == 0 ? Values::NothingMeasured : Values::Unreadable;
    // The peak wavelength cells come from the table as displayed text, so a bad value there would
    // carry over into the reports. The row is the one that holds the same entry.
    const ReportRowCells cells{QString(), grid.model()->index(row, FieldOf("LambdaP")).data().toString(),
                               grid.model()->index(row, FieldOf("LambdaPV")).data().toString()};
    // A PDF is asked for only when pictures are kept. The checks read the page in memory and so
    // work either way.
    single.Save(*c.entry, cells, KeptPdf(QStringLiteral("shown-single-%1").arg(row)), names,
                QStringLiteral("Ann"), QStringLiteral("Lamp"), 1);
    ExpectReadable(single.page(), "single", values);
    // The casts give both reports the type of their common base, which the braced list needs to
    // have one element type.
    for (PhotonFluxReport* flux :
         {static_cast<PhotonFluxReport*>(&ppf), static_cast<PhotonFluxReport*>(&dravo)}) {
      flux->Save(*c.entry, cells, TspQRItem::kNoFileName, names, QStringLiteral("Ann"),
                 QStringLiteral("Lamp"), 1);
      ExpectReadable(flux->page(), "photon flux " + flux->objectName().toStdString(), values);
    }
    const TQRItemInfo about = info(QStringLiteral("report%1").arg(row));
    // These two return whether the report was made, and stopping on false keeps the checks below
    // from reading a page that was not filled.
    ASSERT_TRUE(test1.MakeReport(*c.entry, about));
    ASSERT_TRUE(test2.MakeReport(*c.entry, about));
    ExpectReadable(test1.page(), "spectrum test, first page", values);
    ExpectReadable(test2.page(), "spectrum test, second page", values);
    tm30Pages.firstPage().Print(*c.entry, about);
    tm30Pages.secondPage().Print(*c.entry, about);
    ExpectReadable(tm30Pages.firstPage().page(), "TM-30, first page", values);
    ExpectReadable(tm30Pages.secondPage().page(), "TM-30, second page", values);
    const TQRItemInfo multiInfo = info(QStringLiteral("multi%1").arg(row));
    // The same entry goes into the first two places, so the report has more than one column to lay
    // out; the table is filled once both are in.
    multi.SetItem(*c.entry, multiInfo, 0);
    multi.SetItem(*c.entry, multiInfo, 1);
    multi.FillTable(multiInfo);
    ExpectReadable(multi.page(), "multi-spectrum", values);
    KeepShot(multi.page().Render(), QStringLiteral("shown-multi-%1").arg(row));
    // Comes after the checks and the kept picture, which need the filled page, and before the next
    // row, which starts again at place 0.
    multi.Clear();
    KeepShot(single.page().Render(), QStringLiteral("shown-single-%1").arg(row));
    KeepShot(test2.page().Render(), QStringLiteral("shown-test2-%1").arg(row));
    KeepShot(tm30Pages.firstPage().page().Render(), QStringLiteral("shown-tm30-%1").arg(row));
  }
  // The log report: a log with measured entries between the others, and one of nothing measured.
  auto measured = MakeReportEntry();
  struct Log {
    const char* name;
    // Points into cases, which must therefore not grow or shrink while the logs are in use.
    const Case* other;
    bool withMeasured;
  };
  const Log logs[] = {{"measured and nothing measured", &cases[0], true},
                      {"measured and unreadable", &cases[1], true},
                      {"nothing measured", &cases[0], false}};
  // The position here decides the chart and its label: Duv at index 0 is read back as labValue1,
  // LUX at index 4 as labValue5.
  const char* const quantities[TlogReportForm::kCharts] = {"Duv", "CCT", "CRI", "Pct Flicker", "LUX"};
  TlogReportForm logReport(nullptr, nullptr, captions_, programFolder_.path());
  // The step is given an empty function, so the information goes on to the report unchanged and
  // nothing waits for input.
  logReport.SetInformationStep([](TQRItemInfo&) {});
  for (const Log& log : logs) {
    SCOPED_TRACE(log.name);
    TLogTankQMgr entries;
    for (int i = 0; i < 12; ++i) {
      // Gives the measured entries a small range: -0.00055 when i % 3 is 0 and -0.00075 when it is
      // 2. The value for remainder 1 is not used, since that turn always takes the other entry.
      measured->result->duv = -0.00055f - 0.0001f * static_cast<float>(i % 3);
      // In a mixed log entries 1, 4, 7 and 10 are the other kind, so each of them stands between
      // measured ones; in the last log all twelve are.
      const bool other = !log.withMeasured || i % 3 == 1;
      entries.AddMeasurement(other ? *log.other->entry->result : *measured->result, u"TZ840C", u"SN1");
    }
    std::array<LogReportSeries, TlogReportForm::kCharts> series;
    for (int k = 0; k < TlogReportForm::kCharts; ++k) {
      // Each series takes one value from every entry in log order, twelve in all, so the same
      // position in each of the five series belongs to the same entry.
      series[static_cast<std::size_t>(k)].name = QLatin1String(quantities[k]);
      for (const auto& entry : entries.Entries())
        series[static_cast<std::size_t>(k)].values.push_back(
            TframeLog::ReportValue(*entry, QLatin1String(quantities[k])));
    }
    const QString pdf = out_.filePath(QStringLiteral("log.pdf"));
    // All three logs use the same path, so the file of the log before is removed first.
    QFile::remove(pdf);
    ASSERT_TRUE(logReport.PrintLog(series, entries, pdf, QStringLiteral("ENG"), &captions_));
    ExpectReadable(logReport.page(), "log report",
                   log.other == &cases[0] ? Values::NothingMeasured : Values::Unreadable);
    if (log.withMeasured) {
      const QString duv = logReport.page().Text(QStringLiteral("labValue1"));
      // The label gives the lowest and highest measured Duv. With the values above it must end at
      // -0.0005, so an unmeasured entry has not widened the range. The last digit of the low end,
      // from -0.00075, is left open because it depends on rounding.
      EXPECT_TRUE(duv.startsWith(QStringLiteral("Duv : -0.000")) &&
                  duv.endsWith(QStringLiteral(" ~ -0.0005")))
          << duv.toStdString();
    } else {
      // With no measured entry there is no range to give, so each of the five labels must say N/A
      // instead of showing -999 at both ends.
      for (int k = 1; k <= TlogReportForm::kCharts; ++k)
        EXPECT_TRUE(
            logReport.page().Text(QStringLiteral("labValue%1").arg(k)).endsWith(QStringLiteral(" : N/A")));
    }
    // log refers to the array's own element, so the difference of the addresses is its index, 0 to
    // 2, and each picture gets its own name.
    KeepShot(logReport.page().Render(), QStringLiteral("shown-log-%1").arg(static_cast<int>(&log - logs)));
  }
}

}  // namespace
}  // namespace orva::testing
