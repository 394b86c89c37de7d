// The TM-30 page on a simulated meter: capture, load, save, the report call, the charts and the
// vector graphic over a plain or a picture background. With ORVA_SHOTS_DIR set a picture of the
// page is kept there.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>
#include <algorithm>

#include "app/ini/ini_file.h"
#include "app/language/sp_lang.h"
#include "data/files/measure_file.h"
#include "tests/app/support/app_test_support.h"
#include "tests/view/support/scripted_page_dialogs.h"
#include "tests/view/support/simulated_meter.h"
#include "view/tm30/frm_tm30.h"
#include "view/tm30/display_image.h"
#include "view/tm30/tm30_chart.h"
#include "view/tm30/tm30_colours.h"
#include "view/tm30/tm30_reports.h"
#include "view/tm30/tm30_vector_view.h"

namespace orva::testing {
namespace {

// Stands in for the report printer and writes down what the page asks of it. Every run appends to
// the one call list here, so a test can check the order across a whole report, and the two success
// switches are read at the moment a page is printed, so they can be changed between reports.
class FakeReports final : public Tm30Reports {
 public:
  class Run final : public Tm30ReportRun {
   public:
    Run(FakeReports& owner, const QString& fileName) : owner_(owner), fileName_(fileName) {}
    void AskInformation() override { owner_.calls << QStringLiteral("ask"); }
    // Not entered in the call list, so the page may ask for the names as often as it likes without
    // upsetting the expected number of calls.
    QStringList Documents() const override { return {fileName_ + "_p1.pdf", fileName_ + "_p2.pdf"}; }
    bool PrintFirstPage(const TSPTankQItem& entry) override {
      owner_.calls << QStringLiteral("first ") + entry.name.text();
      return owner_.firstSucceeds;
    }
    bool PrintSecondPage(const TSPTankQItem& entry) override {
      owner_.calls << QStringLiteral("second ") + entry.name.text();
      return owner_.secondSucceeds;
    }

   private:
    // The run belongs to the page once StartRun has returned it, so the log and the switches live
    // in the owner, which has to outlast the run.
    FakeReports& owner_;
    QString fileName_;
  };

  // Notes the file name and the language code in one string, such as "start r.pdf ENG", and checks
  // on the spot that the page handed over a caption file.
  std::unique_ptr<Tm30ReportRun> StartRun(const QString& fileName, const QString& languageCode,
                                          const IniFile* captionFile) override {
    calls << QStringLiteral("start ") + fileName + QLatin1Char(' ') + languageCode;
    EXPECT_NE(captionFile, nullptr);
    return std::make_unique<Run>(*this, fileName);
  }

  QStringList calls;
  bool firstSucceeds = true;
  bool secondSucceeds = true;
};

// An entry whose vector graphic is known: reference points on the unit circle at the bins'
// centres, test points at half that.
std::unique_ptr<ColourResult> KnownTm30Result() {
  // The numbers are chosen so that the labels can be worked out by hand. Bin centres lie at
  // 11.25°, 33.75° and so on to 348.75°; the local fidelities run from 70 to 85 and the chroma
  // shifts fall by 0.02 per bin, so bin 2 has -0.04.
  auto result = ColourResultCreate();
  Tm30Block& tm30 = result->tm30;
  for (int i = 0; i < kTm30HueBins; ++i) {
    const double angle = (22.5 * i + 11.25) * 3.14159265358979323846 / 180.0;
    tm30.binDirection[i][0] = static_cast<float>(std::cos(angle));
    tm30.binDirection[i][1] = static_cast<float>(std::sin(angle));
    tm30.normalisedTestPoint[i][0] = 0.5f * tm30.binDirection[i][0];
    tm30.normalisedTestPoint[i][1] = 0.5f * tm30.binDirection[i][1];
    tm30.localFidelity[i] = 70.0f + static_cast<float>(i);
    tm30.localChromaShift[i] = -0.02f * static_cast<float>(i);
  }
  // Replaces the zero the loop leaves in bin 0 with a positive shift that needs rounding: 5.37
  // percent is labelled 5.4%.
  tm30.localChromaShift[0] = 0.0537f;
  for (int i = 0; i < kTm30Samples; ++i) tm30.sampleFidelity[i] = 60.0f + 0.3f * static_cast<float>(i);
  // Both are fractional on purpose: 84.6 rounds up to 85 and 97.4 down to 97 in the label of the
  // Rf and Rg chart.
  tm30.rf = 84.6f;
  tm30.rg = 97.4f;
  // A flat spectrum across the visible range, so that a file saved from it loads again.
  SpectrumRecord& spectrum = *result->mainSpectrum;
  spectrum.start = 380.0f;
  spectrum.end = 780.0f;
  // One value per nanometre with both ends included: 780 - 380 + 1 = 401.
  spectrum.count = 401;
  spectrum.scale = 1.0f;
  std::fill(spectrum.values, spectrum.values + spectrum.count, 1.0f);
  result->peakValue = 1.0f;
  return result;
}

// Middles are tested rather than end points because several lines meet at the end points and one
// could hide the colour of another.
QPoint Between(QPoint a, QPoint b) { return (a + b) / 2; }

class Tm30PageTest : public ::testing::Test {
 protected:
  // The page is shown and its events are processed here so that the layout has given the widgets
  // their real sizes before a test reads pixels or chart rectangles. The fake reports are handed
  // over last, before any test body runs.
  Tm30PageTest()
      : language_(prompts_, shippedLanguageFile()),
        languageFile_(shippedLanguageFile()),
        page_(nullptr, &language_, languageFile_, &passSound_, &averaging_, &dialogs_) {
    page_.resize(1000, 760);
    page_.show();
    QApplication::processEvents();
    page_.SetReports(&reports_);
  }
  // Looks the text up in the same table the page was given, so the expectations follow the wording
  // of the shipped language file.
  QString message(const char* key) const { return language_.GetMsg(QLatin1String(key)); }
  // Reads the canvas of the graphic itself, whose coordinates are those Tm30VectorView::Map
  // returns, so no device pixel ratio comes in.
  QRgb pixel(QPoint at) const { return page_.ImgTM30->canvas().pixel(at); }
  // Whether a line of that colour passes through the pixel or one beside it (the 2-pixel pens
  // fall on either side of a line's exact course).
  bool drawnNear(QPoint at, QRgb colour) const {
    // Looks at the 3 × 3 block round the point. The colour must match exactly, so a blended pixel
    // does not count as a hit.
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (pixel(at + QPoint(dx, dy)) == colour) return true;
    return false;
  }
  // Files the entry in the fixture's own queue, not in the page's. Passing it to ShowEntry draws
  // it but does not make it the page's current entry, which matters to the save and report tests.
  TSPTankQItem* addKnownEntry() { return queue_.AddMeasurement(*KnownTm30Result(), u"PY310A", u"S1"); }

  ScratchDataHome home_;
  ScriptedPrompts prompts_;
  ScriptedPageDialogs dialogs_;
  FakeReports reports_;
  TSpLang language_;
  IniFile languageFile_;
  std::uint8_t passSound_ = 1;
  std::int32_t averaging_ = 1;
  // Declared after the dialogs, reports, language and settings it is given pointers or references
  // to: members are destroyed in reverse order, so the page goes before they do. Moving it up
  // would leave it holding them too long.
  TfrmTM30 page_;
  TSPTankQMgr queue_;
};

// Goes from no meter to two captures in a row. Without a device the page only shows a message;
// with one it beeps once, files the entry and fills all four charts.
TEST_F(Tm30PageTest, CapturesWithTheMeterAndShowsEveryChart) {
  page_.Capture();
  EXPECT_EQ(dialogs_.messages, QStringList{message("M_DEV_CONNECT_FIRST")});
  EXPECT_EQ(page_.currentEntry(), nullptr);

  SimulatedMeter meter;
  page_.SetDevice(meter.plug("TM30A", SimWhiteLed(5)), 1);
  page_.Capture();
  ASSERT_NE(page_.currentEntry(), nullptr);
  const Tm30Block& tm30 = page_.currentEntry()->result->tm30;
  EXPECT_GT(tm30.rf, 50.0f);
  EXPECT_EQ(dialogs_.beeps, 1);
  ASSERT_EQ(page_.chartRfRg->items().size(), 1u);
  EXPECT_EQ(page_.chartRfRg->items()[0].label,
            QStringLiteral("(%1, %2)").arg(std::lround(tm30.rf)).arg(std::lround(tm30.rg)));
  ASSERT_EQ(page_.chartRfhj->items().size(), 16u);
  EXPECT_DOUBLE_EQ(page_.chartRfhj->items()[3].y, tm30.localFidelity[3]);
  // Items count from 0 but are plotted from 1: item 3 stands at x = 4, and item 9 below is
  // labelled CES10.
  EXPECT_EQ(page_.chartRfhj->items()[3].x, 4.0);
  ASSERT_EQ(page_.Chart1->items().size(), 99u);
  EXPECT_EQ(page_.Chart1->items()[9].label, QStringLiteral("CES10"));
  EXPECT_EQ(page_.Chart1->items()[9].colour, QColor(255, 131, 99));
  EXPECT_EQ(page_.chartCS->items().size(), 16u);

  // A new capture replaces the entry on show, which leaves the queue.
  const QString first = page_.currentEntry()->name.text();
  // The name was copied out beforehand because the first entry leaves the queue during this
  // capture, and a pointer kept to it could not be relied on.
  page_.Capture();
  ASSERT_NE(page_.currentEntry(), nullptr);
  EXPECT_NE(page_.currentEntry()->name.text(), first);
  EXPECT_EQ(page_.queue().Entries().size(), 1u);
}

// Covers two ways for a capture to fail, each with its own message. In both the queue has to stay
// empty, so that no entry full of zeros passes for a measurement.
TEST_F(Tm30PageTest, AMissingSensorHeadOrAFailedCaptureFilesNothing) {
  SimulatedMeter meter;
  page_.SetDevice(meter.plug("TM30H", SimWhiteLed(5), {}, "TZ310A"), 1);
  // Taken off only after plugging, so the device is already open and the capture itself has to
  // notice that the head is gone.
  meter.setHeadAttached(false);
  page_.Capture();
  EXPECT_EQ(dialogs_.messages,
            QStringList{QStringLiteral("Sensor is not connected. Please check it first.")});
  EXPECT_TRUE(page_.queue().Entries().empty());

  // A record no longer open: the capture fails, and no zero result is shown as measured.
  dialogs_.messages.clear();
  // A bare context that the device manager never opened: the pointer is not null, so the page gets
  // past its check for a missing device and fails in the measurement.
  auto gone = std::make_shared<DeviceContext>();
  page_.SetDevice(gone, 1);
  page_.Capture();
  EXPECT_EQ(dialogs_.messages, QStringList{QStringLiteral("The measurement failed.")});
  EXPECT_EQ(page_.currentEntry(), nullptr);
  EXPECT_TRUE(page_.queue().Entries().empty());
}

TEST_F(Tm30PageTest, AnOverExposedCaptureWarnsAndStaysShown) {
  SimulatedMeter meter;
  page_.SetDevice(meter.plug("TM30X", SimWhiteLed(5000)), 1);
  // Automatic exposure could adapt to the light, so the test goes to manual and picks the last
  // time in the list, under a light set at 5000 where the other tests use 5.
  page_.sbtnManualClick();
  page_.cbExpTime->setCurrentIndex(page_.cbExpTime->count() - 1);
  page_.Capture();
  // The "|cancel" at the end is how the scripted dialogs note that the warning was asked for with
  // a Cancel button.
  EXPECT_EQ(dialogs_.warnings,
            QStringList{message("M_WARNING") + QStringLiteral("|TM30X is over exposure.|cancel")});
  EXPECT_NE(page_.currentEntry(), nullptr);
}

// In automatic mode the exposure code is 13; in manual mode it is the number in the box, in the
// unit the list shows. The list depends on the device, and its length tells which one is in use:
// 23, 42 or 35 entries here.
TEST_F(Tm30PageTest, ExposureListsAndCodes) {
  EXPECT_TRUE(page_.automaticExposure());
  EXPECT_EQ(page_.GetExposureCode(), 13);
  EXPECT_EQ(page_.cbExpTime->count(), 23);
  EXPECT_EQ(page_.cbExpTime->currentText(), QStringLiteral("100 ms"));
  page_.sbtnManualClick();
  EXPECT_TRUE(page_.cbExpTime->isEnabled());
  EXPECT_EQ(page_.GetExposureCode(), 100);
  // The box takes typed text as well: a time that is not picked from the list and has no unit
  // behind it still gives its number.
  page_.cbExpTime->setEditText(QStringLiteral("250"));
  EXPECT_EQ(page_.GetExposureCode(), 250);

  // Comes while the page is in manual mode, which is what makes the check for automatic mode below
  // mean something.
  page_.SetDevice(nullptr, 0);
  EXPECT_EQ(page_.cbExpTime->count(), 42);
  EXPECT_EQ(page_.cbExpTime->itemText(41), QStringLiteral("20000 ms"));
  EXPECT_TRUE(page_.automaticExposure()) << "a new meter starts in automatic mode";

  auto microseconds = std::make_shared<DeviceContext>();
  // Turns the list to microseconds: the entry shown is "1000 us", and the manual code is then
  // 1000, not 1 for the same time in milliseconds.
  microseconds->microsecondExposure = 1;
  page_.SetDevice(microseconds, 1);
  EXPECT_EQ(page_.cbExpTime->count(), 35);
  EXPECT_EQ(page_.cbExpTime->currentText(), QStringLiteral("1000 us"));
  page_.sbtnManualClick();
  EXPECT_EQ(page_.GetExposureCode(), 1000);
  page_.ClearDevice();
  EXPECT_EQ(page_.meter().device, nullptr);
  EXPECT_EQ(page_.cbExpTime->count(), 23);
}

TEST_F(Tm30PageTest, TheVectorGraphicDrawsBothPolygonsAndTheArrowsOverAPlainBackground) {
  // The file does not exist, which gives the plain white background instead of a picture.
  page_.LoadBackground(home_.filePath(QStringLiteral("no such picture.jpg")));
  const QSize display = page_.ImgTM30->size();
  // The first grid line lies at a sixth of the side, so with more than 100 pixels it falls at 16
  // or beyond and leaves the pixel at (10, 10) to the background.
  ASSERT_GT(display.width(), 100);
  EXPECT_EQ(display.width(), display.height());
  // Before a spectrum: background and grid only.
  EXPECT_EQ(pixel(QPoint(10, 10)), qRgb(255, 255, 255));
  const Tm30VectorView& view = page_.vectorView();

  TSPTankQItem* entry = addKnownEntry();
  page_.ShowEntry(*entry);
  const Tm30Block& tm30 = entry->result->tm30;
  const auto map = [&](const float(&p)[2]) { return view.Map(p[0], p[1]); };
  // Three bins are sampled round the circle. For each, one point is checked on the blue reference
  // polygon, one on the red test polygon and one on the arrow joining the two.
  for (int i : {0, 5, 11}) {
    const int n = (i + 1) % kTm30HueBins;
    EXPECT_TRUE(drawnNear(Between(map(tm30.binDirection[i]), map(tm30.binDirection[n])), qRgb(0, 0, 255)))
        << i;
    EXPECT_TRUE(drawnNear(Between(map(tm30.normalisedTestPoint[i]), map(tm30.normalisedTestPoint[n])),
                          qRgb(255, 0, 0)))
        << i;
    // The arrow's middle lies at radius 0.75, between the test polygon at 0.5 or less and the
    // reference polygon at about 0.98 or more, so neither outline can cover it.
    EXPECT_TRUE(
        drawnNear(Between(map(tm30.binDirection[i]), map(tm30.normalisedTestPoint[i])), qRgb(0, 255, 170)))
        << i;
  }
  EXPECT_EQ(pixel(QPoint(10, 10)), qRgb(255, 255, 255));
}

TEST_F(Tm30PageTest, APictureBackgroundIsFittedUnderTheGraphic) {
  QImage picture(300, 300, QImage::Format_RGB32);
  picture.fill(QColor(200, 30, 40));
  // PNG keeps colours without loss, so the pixels can be compared exactly after loading.
  const QString path = home_.filePath(QStringLiteral("tm30image.png"));
  ASSERT_TRUE(picture.save(path));
  page_.LoadBackground(path);
  EXPECT_EQ(pixel(QPoint(10, 10)), qRgb(200, 30, 40));
  // Checks the far corner too: the 300-pixel picture has to be scaled to reach across the whole
  // display, not just laid in at the top left.
  const int right = page_.ImgTM30->width() - 3;
  EXPECT_EQ(pixel(QPoint(right, right)), qRgb(200, 30, 40));
  EXPECT_EQ(page_.vectorView().Origin(), QPoint(0, 0));
}

TEST_F(Tm30PageTest, DraggingATallPictureMovesItWithinItsLimits) {
  QImage picture(300, 600, QImage::Format_RGB32);
  picture.fill(QColor(0, 90, 0));
  // The yellow band marks the top of the picture. Scaled to the display it is a fifteenth of the
  // side high, about 23 pixels at 350, so the pixel at (5, 2) is yellow only when the top is in
  // view.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 300; ++x) picture.setPixelColor(x, y, QColor(250, 250, 0));
  const QString path = home_.filePath(QStringLiteral("tall.png"));
  ASSERT_TRUE(picture.save(path));
  page_.LoadBackground(path);
  const int side = page_.ImgTM30->width();
  const Tm30VectorView& view = page_.vectorView();
  // Fitted to the width the picture is twice as high as the display; dragged up all the way,
  // then down all the way, its top shows again.
  page_.ImgTM30MouseDown(QPoint(20, side - 5));
  // A drag of about six display heights, where there is room for one: the scaled picture is 2 ×
  // side high and the display takes up one side, so the offset stops at side.
  page_.ImgTM30MouseMove(QPoint(20, -5 * side));
  EXPECT_FLOAT_EQ(view.offsetY(), static_cast<float>(side));
  EXPECT_EQ(pixel(QPoint(5, 5)), qRgb(0, 90, 0));
  page_.ImgTM30MouseMove(QPoint(20, 5 * side));
  EXPECT_FLOAT_EQ(view.offsetY(), 0.0f);
  EXPECT_EQ(pixel(QPoint(5, 2)), qRgb(250, 250, 0));
  page_.ImgTM30MouseUp();
  page_.ImgTM30MouseMove(QPoint(20, -5 * side));
  EXPECT_FLOAT_EQ(view.offsetY(), 0.0f) << "no drag after the button is up";
}

// Checks the label texts against the known entry, then which chart each radio button brings up,
// then the button that switches the marks.
TEST_F(Tm30PageTest, ChromaShiftInPercentWithOneDecimalMarksTheRadioButtonsAndTheMarkToggle) {
  page_.ShowEntry(*addKnownEntry());
  const Tm30ChartItem& shift = page_.chartCS->items()[0];
  // Compared with a tolerance because 0.0537 is stored as a float before it is turned into
  // percent.
  EXPECT_NEAR(shift.y, 5.37, 1e-5);
  EXPECT_EQ(shift.label, QStringLiteral("5.4%"));
  EXPECT_EQ(page_.chartCS->items()[2].label, QStringLiteral("-4.0%"));
  EXPECT_EQ(page_.chartRfhj->items()[15].label, QStringLiteral("85.0"));
  EXPECT_EQ(page_.chartRfRg->items()[0].label, QStringLiteral("(85, 97)"));

  EXPECT_EQ(page_.charts->currentWidget(), page_.chartRfRg);
  page_.components().find<QRadioButton>(QStringLiteral("rbCS"))->click();
  EXPECT_EQ(page_.charts->currentWidget(), page_.chartCS);
  page_.components().find<QRadioButton>(QStringLiteral("rbRfhj"))->click();
  EXPECT_EQ(page_.charts->currentWidget(), page_.chartRfhj);

  // Puts one series out of step with the others, so the click can show that it reverses each one
  // rather than setting them all alike.
  page_.chartCS->SetMarksVisible(false);
  page_.sButton1Click();
  EXPECT_FALSE(page_.chartRfhj->marksVisible());
  EXPECT_TRUE(page_.chartCS->marksVisible()) << "each series toggles on its own";
  EXPECT_FALSE(page_.chartRfRg->marksVisible());
}

TEST_F(Tm30PageTest, TheBarsAreDrawnInTheirBinColours) {
  page_.ShowEntry(*addKnownEntry());
  // Brings the chart to the front first, since the stack opens on the Rf and Rg chart and only the
  // widget in front is on show.
  page_.components().find<QRadioButton>(QStringLiteral("rbRfhj"))->click();
  const QImage chart = page_.chartRfhj->grab().toImage();
  for (int bar : {0, 7, 15}) {
    const QPoint centre = page_.chartRfhj->ItemRect(bar).center();
    // ItemRect is in widget units and the grabbed image in device pixels, hence the factor: at a
    // ratio of 2, the point (40, 50) is read at (80, 100).
    EXPECT_EQ(QColor(chart.pixel(centre * chart.devicePixelRatio())), Tm30Colour(kTm30HueBinColours[bar]))
        << bar;
  }
  const QImage samples = page_.Chart1->grab().toImage();
  const QPoint tenth = page_.Chart1->ItemRect(9).center();
  EXPECT_EQ(QColor(samples.pixel(tenth * samples.devicePixelRatio())), QColor(255, 131, 99));
}

// The save menu item is answered with a bare name; the file written is that name with ".xls", and
// it is replaced only after an OK to the question that names it.
TEST_F(Tm30PageTest, SavingReplacesAFileOnlyAfterAnOk) {
  SimulatedMeter meter;
  page_.SetDevice(meter.plug("TM30S", SimWhiteLed(5)), 1);
  page_.Capture();
  ASSERT_NE(page_.currentEntry(), nullptr);
  const QString written = home_.filePath(QStringLiteral("lamp.xls"));
  ASSERT_TRUE(writeFile(written, "old"));
  // Triggered through the menu action rather than by calling the handler, so the connection
  // between the two is tested as well.
  auto* save = page_.components().find<QAction>(QStringLiteral("tbtnTranSave"));
  ASSERT_NE(save, nullptr);

  dialogs_.paths = {home_.filePath(QStringLiteral("lamp"))};
  dialogs_.overwriteAnswers = {false};
  save->trigger();
  EXPECT_EQ(dialogs_.questions,
            QStringList{message("M_WARNING") + QLatin1Char('|') + message("M_BIN_SAVE_OVERWRITE") + written + "?"});
  // After Cancel the old content is still there and no message follows, neither of success nor of
  // failure.
  EXPECT_EQ(readFile(written), QByteArray("old"));
  EXPECT_TRUE(dialogs_.messages.isEmpty());

  // Each answer is used up when given, so both the path and the reply have to be supplied again
  // for the second try.
  dialogs_.paths = {home_.filePath(QStringLiteral("lamp"))};
  dialogs_.overwriteAnswers = {true};
  save->trigger();
  EXPECT_EQ(dialogs_.questions.size(), 2);
  EXPECT_NE(readFile(written), QByteArray("old"));
  EXPECT_EQ(dialogs_.messages, QStringList{message("M_BIN_SAVE_DONE")});
}

TEST_F(Tm30PageTest, SavesTheEntryAsADataFileAndLoadsItBack) {
  page_.tbtnTranSaveClick();
  EXPECT_EQ(dialogs_.messages, QStringList{message("M_BIN_SAVE_FAIL")}) << "nothing measured";
  // With nothing measured the failure comes at once; no filter was noted, so the file dialog never
  // opened.
  EXPECT_TRUE(dialogs_.filters.isEmpty());

  SimulatedMeter meter;
  page_.SetDevice(meter.plug("TM30S", SimWhiteLed(5)), 1);
  page_.Capture();
  ASSERT_NE(page_.currentEntry(), nullptr);
  const float rf = page_.currentEntry()->result->tm30.rf;
  dialogs_.messages.clear();
  // The ending given is not kept: "tm30.pdf" is written as "tm30.xls".
  dialogs_.paths = {home_.filePath(QStringLiteral("tm30.pdf"))};
  page_.tbtnTranSaveClick();
  EXPECT_EQ(dialogs_.messages, QStringList{message("M_BIN_SAVE_DONE")});
  EXPECT_EQ(dialogs_.filters, QStringList{QString()});
  const QString saved = home_.filePath(QStringLiteral("tm30.xls"));
  ASSERT_TRUE(QFile::exists(saved));

  dialogs_.paths = {saved};
  page_.sbtnLoadDataClick();
  ASSERT_NE(page_.currentEntry(), nullptr);
  // Tells a loaded entry from a captured one. It also takes the captured entry's place, so the
  // queue still holds one.
  EXPECT_EQ(page_.currentEntry()->measured, 0);
  EXPECT_NEAR(page_.currentEntry()->result->tm30.rf, rf, 0.05);
  EXPECT_EQ(page_.queue().Entries().size(), 1u);

  // A failed write says so.
  dialogs_.messages.clear();
  dialogs_.paths = {home_.filePath(QStringLiteral("no folder/tm30"))};
  page_.tbtnTranSaveClick();
  EXPECT_EQ(dialogs_.messages, QStringList{message("M_BIN_SAVE_FAIL")});

  // A file of neither kind: the warning with why, and no entry on show.
  const QString wrong = home_.filePath(QStringLiteral("wrong.txt"));
  ASSERT_TRUE(writeFile(wrong, "not a data file"));
  dialogs_.paths = {wrong};
  page_.sbtnLoadDataClick();
  ASSERT_EQ(dialogs_.warnings.size(), 1);
  EXPECT_EQ(dialogs_.warnings.last(), message("M_WARNING") + QLatin1Char('|') + message("M_LOG_LOAD_WRONG_FILE") +
                                          QLatin1Char('\n') + message("M_READ_NO_LINE_END").arg(1));
  // A failed load does not bring the previous entry back: the page is left with no current entry
  // and an empty queue.
  EXPECT_EQ(page_.currentEntry(), nullptr);
  EXPECT_TRUE(page_.queue().Entries().empty());

  // Cancelled dialogs change nothing.
  page_.sbtnLoadDataClick();
  page_.tbtnTranSaveClick();
  EXPECT_EQ(dialogs_.messages.last(), message("M_BIN_SAVE_FAIL"));
}

TEST_F(Tm30PageTest, TheReportRunsBothPagesAndSucceedsOnlyWhenBoth) {
  // No spectrum: the information dialog still comes, then the failure.
  dialogs_.paths = {home_.filePath(QStringLiteral("r.pdf"))};
  page_.miLogSaveReportClick();
  EXPECT_EQ(
      reports_.calls,
      (QStringList{QStringLiteral("start ") + home_.filePath(QStringLiteral("r.pdf")) + " ENG", "ask"}));
  EXPECT_EQ(dialogs_.messages, QStringList{message("M_BIN_SAVE_FAIL")});
  EXPECT_EQ(dialogs_.filters, QStringList{QStringLiteral("PDF files (*.pdf;)|*.pdf;")});

  TSPTankQItem* entry = addKnownEntry();
  struct Case {
    bool first, second;
    const char* message;
  };
  const Case cases[] = {
      {true, true, "M_BIN_SAVE_DONE"}, {false, true, "M_BIN_SAVE_FAIL"}, {true, false, "M_BIN_SAVE_FAIL"}};
  // Without a current entry the page prints nothing; this page's current entry comes from
  // captures and loads, so load a saved copy of the known entry.
  const QString file = home_.filePath(QStringLiteral("known.xls"));
  // SaveMeasureFile writes the entry directly, without the page or its dialogs, so no message or
  // filter is noted for it.
  ASSERT_TRUE(SaveMeasureFile(file, *entry, {}));
  dialogs_.paths = {file};
  page_.sbtnLoadDataClick();
  ASSERT_NE(page_.currentEntry(), nullptr);
  for (const Case& c : cases) {
    reports_.calls.clear();
    dialogs_.messages.clear();
    reports_.firstSucceeds = c.first;
    reports_.secondSucceeds = c.second;
    dialogs_.paths = {home_.filePath(QStringLiteral("r.pdf"))};
    page_.miLogSaveReportClick();
    // Start, ask, first and second: four calls even when the first page fails, so the second is
    // still printed and only the final message tells the difference.
    EXPECT_EQ(reports_.calls.size(), 4) << reports_.calls.join(QLatin1Char(',')).toStdString();
    // value() returns an empty string past the end of the list, so a missing call shows up as a
    // failed comparison instead of stopping the run.
    EXPECT_EQ(reports_.calls.value(2), QStringLiteral("first ") + page_.currentEntry()->name.text());
    EXPECT_EQ(reports_.calls.value(3), QStringLiteral("second ") + page_.currentEntry()->name.text());
    EXPECT_EQ(dialogs_.messages, QStringList{message(c.message)}) << c.first << c.second;
  }
  // The save dialog keeps the filter of the last report; a cancelled report runs nothing.
  reports_.calls.clear();
  // The path of the last case has been used up, so this dialog counts as cancelled and not even
  // the start of a run is noted.
  page_.miLogSaveReportClick();
  EXPECT_TRUE(reports_.calls.isEmpty());
  page_.tbtnTranSaveClick();
  EXPECT_EQ(dialogs_.filters.last(), QStringLiteral("PDF files (*.pdf;)|*.pdf;"));
}

// Uses its own small language file to show where each caption comes from: the chosen language
// first, then ENG, as for sbtnAuto. A speed button found in neither, like sbtnManual, shows
// "TsSpeedButton".
TEST(Tm30PageCaptions, SpeedButtonsAndMenuItemsFromTheLanguageFile) {
  ScratchDataHome home;
  const QString path = home.filePath(QStringLiteral("lang.ini"));
  ASSERT_TRUE(writeFile(path,
                        "[DEU]\r\nsbtnCapture.Caption=Jetzt\\nmessen\r\ntbtnTranSave.Caption=Datei\r\n"
                        "rbCS.Caption=Chroma\r\n[ENG]\r\nsbtnAuto.Caption=Auto\r\n"));
  IniFile languageFile(path);
  ScriptedPageDialogs dialogs;
  TfrmTM30 page(nullptr, nullptr, languageFile, nullptr, nullptr, &dialogs);
  page.LoadLanguage(QStringLiteral("DEU"));
  // In the file the caption holds a backslash and an n as two characters; on the button they have
  // become a line break.
  EXPECT_EQ(page.languageCode(), QStringLiteral("DEU"));
  EXPECT_EQ(page.components().find<QToolButton>(QStringLiteral("sbtnCapture"))->text(),
            QStringLiteral("Jetzt\nmessen"));
  EXPECT_EQ(page.components().find<QToolButton>(QStringLiteral("sbtnAuto"))->text(), QStringLiteral("Auto"));
  EXPECT_EQ(page.components().find<QToolButton>(QStringLiteral("sbtnManual"))->text(),
            QStringLiteral("TsSpeedButton"));
  EXPECT_EQ(page.components().find<QAction>(QStringLiteral("tbtnTranSave"))->text(), QStringLiteral("Datei"));
  // The DEU section does have a caption for rbCS, yet the radio button keeps its built-in text.
  EXPECT_EQ(page.components().find<QRadioButton>(QStringLiteral("rbCS"))->text(),
            QStringLiteral("Chroma Shift"));
}

// The two pixel checks run every time; the pictures are written only when the environment variable
// names a folder.
TEST_F(Tm30PageTest, PageWithAMeasuredWhiteLed) {
  const QString folder = qEnvironmentVariable("ORVA_SHOTS_DIR");
  SimulatedMeter meter;
  page_.SetDevice(meter.plug("TM30P", SimWhiteLed(5)), 1);
  page_.Capture();
  ASSERT_NE(page_.currentEntry(), nullptr);
  const QImage shot = page_.grab().toImage();
  // The plain background where the image sits, and the blue diamond of (Rf, Rg).
  const QPoint inImage = page_.ImgTM30->mapTo(&page_, QPoint(10, 10));
  EXPECT_EQ(QColor(shot.pixel(inImage * shot.devicePixelRatio())), QColor(Qt::white));
  // Converted from the chart's coordinates to the page's, because the whole page was grabbed and
  // not the chart alone.
  const QPoint diamond = page_.chartRfRg->mapTo(&page_, page_.chartRfRg->ItemRect(0).center());
  EXPECT_EQ(QColor(shot.pixel(diamond * shot.devicePixelRatio())), QColor(0, 0, 255));
  if (!folder.isEmpty()) {
    QDir().mkpath(folder);
    shot.save(folder + QStringLiteral("/tm30_page.png"));
    // The page opens on the Rf and Rg chart, so each of the other two is selected before its
    // picture is taken.
    page_.components().find<QRadioButton>(QStringLiteral("rbRfhj"))->click();
    page_.grab().save(folder + QStringLiteral("/tm30_page_rfhj.png"));
    page_.components().find<QRadioButton>(QStringLiteral("rbCS"))->click();
    page_.grab().save(folder + QStringLiteral("/tm30_page_cs.png"));
  }
}

}  // namespace
}  // namespace orva::testing
