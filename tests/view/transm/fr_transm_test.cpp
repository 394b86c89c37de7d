// The transmittance page on a simulated meter: template and inspection captures, the range and
// band controls with their messages, saving and loading the table file, clearing, the device
// range and the captions.
#include "view/transm/fr_transm.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest/QTest>
#include <cctype>
#include <string>
#include <vector>

#include "app/ini/ini_file.h"
#include "app/language/sp_lang.h"
#include "instrument/device/sensor_head.h"
#include "tests/app/support/app_test_support.h"
#include "tests/view/support/scripted_page_dialogs.h"
#include "tests/view/support/simulated_meter.h"
#include "view/spectrum/sp_exp_sptm.h"
#include "view/spectrum/spectrum_chart_widget.h"
#include "view/spectrum/wavelength_color.h"

namespace orva::testing {
namespace {

// A context with only its wavelength limits filled in. It serves the tests that check range rules,
// where no capture is made; tests that need spectra plug in a SimulatedMeter instead.
std::shared_ptr<DeviceContext> MeterOfRange(int start, int end) {
  auto device = std::make_shared<DeviceContext>();
  device->startWavelength = start;
  device->endWavelength = end;
  return device;
}

// A transmittance table file written by hand: rows A, B and Ratio over start ... end.
QByteArray TableFile(int start, int end, float a, float b) {
  // The header and each of the rows have one tab-terminated cell per nanometre, both ends
  // included, so a column stands for the same wavelength in every line.
  QString text = QStringLiteral("Wavelength(nm)\t");
  for (int nm = start; nm <= end; ++nm) text += QStringLiteral("%1nm(mW/m^2)\t").arg(nm);
  const auto row = [&](const char* name, float value) {
    text += QLatin1String("\n") + QLatin1String(name) + QLatin1Char('\t');
    for (int nm = start; nm <= end; ++nm) text += QString::number(value) + QLatin1Char('\t');
  };
  row("A", a);
  row("B", b);
  // The ratio is a percentage of the first row: with a = 2 and b = 1 it is 100 * 1 / 2 = 50 in
  // every column.
  row("Ratio", 100.0f * b / a);
  text += QStringLiteral("\nmemo");
  // The two mark bytes come first, then the text's UTF-16 units copied in the machine's own byte
  // order, which matches the mark on a little-endian host. The explicit length 2 keeps the array
  // to the mark alone, and each unit takes two bytes, hence size() * 2.
  QByteArray bytes("\xFF\xFE", 2);
  bytes += QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  return bytes;
}

// Shared fixture. The page is given the addresses of language_, passSound_, averaging_ and
// dialogs_, so it is declared after them: members are built in order of declaration and destroyed
// in reverse, which lets the page go first. A new member that the page points to belongs above
// page_.
class TransmPageTest : public ::testing::Test {
 protected:
  TransmPageTest()
      : language_(prompts_, shippedLanguageFile()),
        languageFile_(shippedLanguageFile()),
        page_(&language_, languageFile_, &passSound_, &averaging_, &dialogs_) {
    // The drag tests turn wavelengths into chart pixels and one test reads a pixel from a grab, so
    // the page is given a fixed size and shown before a test body runs.
    page_.resize(1000, 760);
    page_.show();
  }
  QString message(const char* key) const { return language_.GetMsg(QLatin1String(key)); }
  QString label() const { return page_.transmit_value->text(); }
  // Only fills in the two edits. Nothing is checked or averaged until the test calls
  // tbtnRangeSureClick, which corrects the range, or ShowRangeMean, which takes the edits as they
  // are.
  void setRange(const char* start, const char* end) {
    page_.edtwave_start->setText(QLatin1String(start));
    page_.edtwave_end->setText(QLatin1String(end));
  }
  // Template flat 2.0, inspection flat 1.0, automatic exposure, no noise.
  void captureBoth(SimulatedMeter& meter) {
    // The order matters: the device is set before a capture, and the light is changed between the
    // two captures so that they differ. The result is 100 * 1.0 / 2.0 = 50 percent at each
    // wavelength, and without noise the tests can demand tight tolerances.
    page_.SetDevice(meter.plug("TRANS1", FlatLight(2.0), [](SimSensorConfig& sensor) { sensor.noise = 0; }),
                    1);
    page_.tbtnTemplateClick();
    meter.setLight(FlatLight(1.0));
    page_.tbtnInspectionClick();
  }

  // Declared first, so the scratch folder is set up before the other members and outlives them.
  ScratchDataHome home_;
  ScriptedPrompts prompts_;
  // Takes the place of the real dialogs: tests queue answers in paths and overwriteAnswers, and
  // read back what the page asked or said from messages, warnings, questions and filters. The
  // lists grow until a test clears them, which is why some tests clear messages before a step.
  ScriptedPageDialogs dialogs_;
  TSpLang language_;
  IniFile languageFile_;
  std::uint8_t passSound_ = 0;
  std::int32_t averaging_ = 1;
  TfrTransm page_;
};

TEST_F(TransmPageTest, StartsWithTheStaticRangeAndNothingToSave) {
  EXPECT_EQ(page_.edtwave_start->text(), QStringLiteral("360"));
  EXPECT_EQ(page_.edtwave_end->text(), QStringLiteral("760"));
  EXPECT_TRUE(page_.srbStatic_range->isChecked());
  EXPECT_FALSE(page_.cbwid->isEnabled());
  EXPECT_FALSE(page_.edtCenter->isEnabled());
  EXPECT_EQ(page_.halfWidth(), 1);
  EXPECT_EQ(page_.cbChkExpTime->currentText(), QStringLiteral("100 ms"));
  EXPECT_EQ(label(), QStringLiteral("0.00%"));
  // With nothing captured the save ends in the failure message. The empty filter list below shows
  // that it stops before a file dialog is opened.
  page_.tbtnTranSaveClick();
  EXPECT_EQ(dialogs_.messages, QStringList{message("M_BIN_SAVE_FAIL")});
  EXPECT_TRUE(dialogs_.filters.isEmpty());
  // No meter has been set, so the capture is refused with a message of its own, appended after the
  // one from the save.
  page_.tbtnTemplateClick();
  EXPECT_EQ(dialogs_.messages.last(), message("M_DEV_CONNECT_FIRST"));
}

TEST_F(TransmPageTest, TemplateAndInspectionGiveHalfTheLight) {
  SimulatedMeter meter;
  captureBoth(meter);
  ASSERT_TRUE(dialogs_.messages.isEmpty()) << dialogs_.messages.join(QLatin1Char('|')).toStdString();
  // The queue holds the captured spectra by name, and Find gives null for a name it lacks; both
  // pointers are therefore asserted before their colours are read.
  const TSPTankQItem* templ = page_.queue().Find(page_.templateName());
  const TSPTankQItem* inspection = page_.queue().Find(page_.inspectionName());
  ASSERT_NE(templ, nullptr);
  ASSERT_NE(inspection, nullptr);
  EXPECT_EQ(templ->color, 255u);
  EXPECT_EQ(inspection->color, 65280u);
  EXPECT_TRUE(page_.computed());
  // The meter covers 350 to 780 nm; every point of the area reads half.
  ASSERT_EQ(page_.area().size(), 431u);
  EXPECT_EQ(page_.area().front().wavelength, 350);
  for (const TransmitPoint& point : page_.area())
    ASSERT_NEAR(point.percent, 50.0f, 0.01f) << point.wavelength;
  EXPECT_EQ(page_.edtwave_start->text(), QStringLiteral("350"));
  EXPECT_EQ(label(), QStringLiteral("50.00%"));

  // Both spectra on the comparison chart in their colours; the area in the rainbow.
  const TSpExpSptm& compare = page_.comparePainter();
  ASSERT_NE(compare.FindSeries(page_.templateName()), nullptr);
  EXPECT_EQ(compare.FindSeries(page_.templateName())->colour, 255u);
  EXPECT_EQ(compare.FindSeries(page_.inspectionName())->colour, 65280u);
  const ChartSeries& area = page_.areaSeries();
  EXPECT_TRUE(area.active);
  // One point per nanometre with both ends included: 780 - 350 + 1 = 431. Index i stands for 350 +
  // i nm, so index 150 is 500 nm.
  ASSERT_EQ(area.points.size(), 431u);
  EXPECT_EQ(area.pointColours[150], WavelengthToColor(500.0f));
  EXPECT_NEAR(area.points[150].y(), 50.0, 0.01);

  // A second inspection is compared with the same template.
  meter.setLight(FlatLight(0.5));
  // The new inspection replaces the old one, so the queue stays at two entries, and the stored
  // template is reused: 100 * 0.5 / 2.0 = 25 percent.
  page_.tbtnInspectionClick();
  EXPECT_EQ(page_.queue().Entries().size(), 2u);
  EXPECT_EQ(label(), QStringLiteral("25.00%"));
}

TEST_F(TransmPageTest, DraggingAMarkLineMovesItsEditAndTheMean) {
  SimulatedMeter meter;
  captureBoth(meter);
  const SpectrumChartModel& chart = page_.Chart_area->model();
  EXPECT_TRUE(page_.markLinesActive());
  EXPECT_EQ(page_.startMark(), 350);
  EXPECT_EQ(page_.endMark(), 780);
  // All the moves keep this height, so only the horizontal position changes during the drags.
  const int y = chart.PixelY(50.0);
  page_.Chart_areaMouseDown(chart.PixelX(350.0), y);
  // The half nanometre aims at the middle of a step, so that going to a whole pixel and back still
  // gives 500 and does not slip to 499. The other drag targets use the same offset.
  page_.Chart_areaMouseMove(chart.PixelX(500.5), y);
  EXPECT_EQ(page_.startMark(), 500);
  EXPECT_EQ(page_.edtwave_start->text(), QStringLiteral("500"));
  EXPECT_EQ(label(), QStringLiteral("50.00%"));
  // Dragged below the meter's start, the mean cannot be taken.
  page_.Chart_areaMouseMove(chart.PixelX(340.5), y);
  EXPECT_EQ(label(), QStringLiteral("range error!"));
  // A press away from both lines lets go of the one being dragged. The next move must then change
  // nothing, so the mark keeps the 340 it had reached.
  page_.Chart_areaMouseDown(0, 0);
  page_.Chart_areaMouseMove(chart.PixelX(600.5), y);
  EXPECT_EQ(page_.startMark(), 340) << "a dropped line stays";

  // The moving band: picked with a click inside it, dragged by its centre.
  page_.srbDynamic_move->click();
  // The band is first put at a known centre. With the starting half width of 1 it covers 499 to
  // 501 nm, so the press at 500.5 falls inside it.
  page_.edtCenter->setText(QStringLiteral("500"));
  page_.tbtnCenterSureClick();
  page_.Chart_areaMouseDown(chart.PixelX(500.5), y);
  page_.Chart_areaMouseMove(chart.PixelX(620.5), y);
  EXPECT_EQ(page_.bandObject().band().centre, 620);
  EXPECT_EQ(page_.edtCenter->text(), QStringLiteral("620"));
  EXPECT_EQ(label(), QStringLiteral("50.00%"));
}

TEST_F(TransmPageTest, PageWithBothSpectraAndTheTransmittance) {
  SimulatedMeter meter;
  page_.SetDevice(meter.plug("TRANS3", SimWhiteLed(5), [](SimSensorConfig& sensor) { sensor.noise = 0; }), 1);
  page_.tbtnTemplateClick();
  SimLightSource filtered = SimWhiteLed(5);
  // The factor climbs from 0.2 at the first sample to just under 0.8 at the last, so the
  // transmittance rises across the spectrum and the filled area gets a sloping top.
  for (std::size_t i = 0; i < filtered.spectrum.size(); ++i)
    filtered.spectrum[i] *=
        0.2 + 0.6 * static_cast<double>(i) / static_cast<double>(filtered.spectrum.size());
  meter.setLight(filtered);
  page_.tbtnInspectionClick();
  ASSERT_TRUE(page_.computed());
  const QImage shot = page_.grab().toImage();
  // The rainbow area at 620 nm, a little below its top (the area is partly transparent over the
  // chart's dark background): red above green and blue.
  const SpectrumChartModel& chart = page_.Chart_area->model();
  // The ratio array starts at the meter's first wavelength, 350 nm, so 620 nm is at index 270.
  const double percent = page_.spectra().ratio[620 - 350];
  // Half of the ratio's percentage gives a height between the base of the area and its curve. The
  // point is then mapped from the chart's coordinates to the page's, because the grab covers the
  // whole page.
  const QPoint inArea =
      page_.Chart_area->mapTo(&page_, QPoint(chart.PixelX(620.0), chart.PixelY(percent * 0.5)));
  // On a scaled display the grabbed image has more pixels than the widget has coordinates, so the
  // point is multiplied by the device pixel ratio before the pixel is read.
  const QColor colour(shot.pixel(inArea * shot.devicePixelRatio()));
  EXPECT_GT(colour.red(), colour.green() + 40);
  EXPECT_GT(colour.red(), colour.blue() + 40);
  // The picture is written only when the variable names a folder; an ordinary run leaves no file
  // behind.
  const QString folder = qEnvironmentVariable("ORVA_SHOTS_DIR");
  if (!folder.isEmpty()) {
    QDir().mkpath(folder);
    shot.save(folder + QStringLiteral("/transmittance_page.png"));
  }
}

TEST_F(TransmPageTest, RangeConfirmationKeepsTheRangeWithinTheDevice) {
  page_.SetDevice(MeterOfRange(360, 780), 1);
  struct Case {
    const char *start, *end, *shownStart, *shownEnd;
  };
  // Each end outside 360 to 780 is moved to the nearest limit by itself: 359 becomes 360 while 700
  // stays, and 900 becomes 780 while 380 stays. A reversed pair is not swapped; both ends go back
  // to the full device range.
  const Case cases[] = {
      {"400", "399", "360", "780"},  // an end before the start
      {"359", "700", "360", "700"},
      {"380", "900", "380", "780"},
      {"400", "500", "400", "500"},
  };
  for (const Case& c : cases) {
    setRange(c.start, c.end);
    page_.tbtnRangeSureClick();
    EXPECT_EQ(page_.edtwave_start->text(), QLatin1String(c.shownStart)) << c.start << "-" << c.end;
    EXPECT_EQ(page_.edtwave_end->text(), QLatin1String(c.shownEnd)) << c.start << "-" << c.end;
    // The mark lines must follow the corrected edits, not the typed text, or the chart would show
    // another range than the one averaged.
    EXPECT_EQ(page_.startMark(), page_.edtwave_start->text().toInt());
    EXPECT_EQ(page_.endMark(), page_.edtwave_end->text().toInt());
  }
  // Correcting a range is silent. Messages are kept for text that cannot be read as a whole
  // number.
  EXPECT_TRUE(dialogs_.messages.isEmpty());
  // Left as dragging can leave them, the edits give no mean.
  for (const auto& [start, end] : {std::pair{"400", "399"}, std::pair{"359", "700"}}) {
    setRange(start, end);
    // Called directly, this skips the correction made by the confirm button, so a reversed range
    // or one that starts 1 nm below the meter reaches the mean and shows the error text.
    page_.ShowRangeMean();
    EXPECT_EQ(label(), QStringLiteral("range error!"));
  }
}

TEST_F(TransmPageTest, TextThatIsNoWholeNumberIsRefusedInEveryBox) {
  page_.SetDevice(MeterOfRange(360, 780), 1);
  const QString refused = message("M_VIEW_INPUT_POSITIVE_INTEGER");
  // One bad edit is enough to refuse the pair, whichever side it is on. The last case has digits
  // only but is larger than a 32-bit int can hold (2147483647), so it is refused like the others.
  for (const auto& [start, end] : {std::pair{"400", "abc"}, std::pair{"400", "500.5"},
                                   std::pair{"4,5", "500"}, std::pair{"400", "99999999999"}}) {
    dialogs_.messages.clear();
    setRange(start, end);
    page_.tbtnRangeSureClick();
    EXPECT_EQ(dialogs_.messages, QStringList{refused}) << start << "-" << end;
  }
  page_.srbDynamic_move->click();
  dialogs_.messages.clear();
  page_.edtCenter->setText(QStringLiteral("99999999999999"));
  page_.tbtnCenterSureClick();
  // The first confirmation failed on the centre. Now the centre is valid and the width is not, so
  // the second refusal comes from the width box, giving two messages in all.
  page_.edtCenter->setText(QStringLiteral("500"));
  page_.cbwid->setEditText(QStringLiteral("5.5"));
  page_.tbtnCenterSureClick();
  EXPECT_EQ(dialogs_.messages, (QStringList{refused, refused}));
}

TEST_F(TransmPageTest, TheBandMeanWithItsCentreAndWidthControls) {
  page_.SetDevice(MeterOfRange(360, 780), 1);
  page_.srbDynamic_move->click();
  EXPECT_EQ(page_.rangeMode(), 1);
  EXPECT_TRUE(page_.cbwid->isEnabled());
  EXPECT_FALSE(page_.edtwave_start->isEnabled());
  // The two modes exclude each other: switching to the band turns the mark lines and range edits
  // off and the band series on. The end of this test switches back and checks the reverse.
  EXPECT_FALSE(page_.markLinesActive());
  EXPECT_TRUE(page_.bandObject().band().series->active);

  // 365 ± 10 reaches below the meter's start.
  page_.cbwid->setEditText(QStringLiteral("10"));
  // Setting the text alone does not change the half width; the key handler is what reads and
  // applies it.
  page_.cbwidKeyDown();
  page_.edtCenter->setText(QStringLiteral("365"));
  page_.tbtnCenterSureClick();
  EXPECT_EQ(page_.edtCenter->text(), QStringLiteral("500")) << "a centre too near the edge goes back to 500";
  // Called directly to get past the centre's correction: 365 - 10 = 355 lies below 360, so the
  // mean has no data for part of the band.
  page_.ShowBandMean(365, 10);
  EXPECT_EQ(label(), QStringLiteral("range error!"));

  // A trailing unit is accepted and dropped, so the edit afterwards shows the bare number.
  page_.edtCenter->setText(QStringLiteral("600 nm"));
  page_.tbtnCenterSureClick();
  EXPECT_EQ(page_.edtCenter->text(), QStringLiteral("600"));
  EXPECT_EQ(page_.bandObject().band().centre, 600);
  // Nothing has been captured, so the arrays hold zeros. A band inside the device range then gives
  // a mean of zero and no range error.
  EXPECT_EQ(label(), QStringLiteral("0.00%"));
  // Drawn point by point (21), then its two ends again.
  const std::vector<QPointF>& band = page_.bandObject().band().series->points;
  ASSERT_EQ(band.size(), 23u);
  EXPECT_EQ(band.front(), QPointF(590, 100));
  EXPECT_EQ(band.back(), QPointF(610, 100));

  struct Case {
    const char* typed;
    const char* shown;
    int halfWidth;
    bool refused;
  };
  // A refused half width falls back to 1, not to the value held before. 50 is still accepted while
  // 60 and 0 are not, and "20 nm" loses its unit as the centre does.
  const Case cases[] = {{"60", "1", 1, true},
                        {"0", "1", 1, true},
                        {"abc", "1", 1, true},
                        {"50", "50", 50, false},
                        {"20 nm", "20", 20, false}};
  for (const Case& c : cases) {
    dialogs_.messages.clear();
    page_.cbwid->setEditText(QLatin1String(c.typed));
    page_.cbwidKeyDown();
    EXPECT_EQ(page_.cbwid->currentText(), QLatin1String(c.shown)) << c.typed;
    EXPECT_EQ(page_.halfWidth(), c.halfWidth) << c.typed;
    EXPECT_EQ(dialogs_.messages, c.refused ? QStringList{QStringLiteral("Out of range.")} : QStringList())
        << c.typed;
  }
  // Picking from the list takes a different path from typing: the closing of the list applies the
  // choice, here the entry at index 2, which is 10.
  page_.cbwid->setCurrentIndex(2);
  page_.cbwidCloseUp();
  EXPECT_EQ(page_.halfWidth(), 10);

  page_.srbStatic_range->click();
  EXPECT_EQ(page_.rangeMode(), 0);
  EXPECT_TRUE(page_.markLinesActive());
  EXPECT_FALSE(page_.bandObject().band().series->active);
}

TEST_F(TransmPageTest, SavesTheTableFileAndLoadsItBackToTheSameMean) {
  SimulatedMeter meter;
  captureBoth(meter);
  page_.sMemoBin->setText(QStringLiteral("filter 7"));
  // The dialog answers with another extension on purpose: the page replaces ".txt", and the file
  // is read back below as "transm.xls".
  dialogs_.paths = {home_.filePath(QStringLiteral("transm.txt"))};
  page_.tbtnTranSaveClick();
  EXPECT_EQ(dialogs_.filters, QStringList{QStringLiteral("Excel files (*.xls;)|*.xls;")});
  EXPECT_EQ(dialogs_.messages, QStringList{message("M_BIN_SAVE_DONE")});
  const QByteArray bytes = readFile(home_.filePath(QStringLiteral("transm.xls")));
  ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
  // Decoding starts after the two mark bytes, and the remaining byte count is halved because the
  // function counts 16-bit units.
  const QString text =
      QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
  EXPECT_TRUE(text.startsWith(QStringLiteral("Wavelength(nm)\t350nm(mW/m^2)\t")));
  for (const char* row : {"\nA\t", "\nB\t", "\nRatio\t", "\nfilter 7"})
    EXPECT_TRUE(text.contains(QLatin1String(row))) << row;

  // Loaded into a fresh page, the same mean.
  ScriptedPageDialogs dialogs;
  // A second page without a meter, with null for the sound and averaging settings and with dialogs
  // of its own, so that its messages do not mix with those of the saving page.
  TfrTransm loaded(&language_, languageFile_, nullptr, nullptr, &dialogs);
  dialogs.paths = {home_.filePath(QStringLiteral("transm.xls"))};
  loaded.sbtnLoadDataClick();
  EXPECT_TRUE(dialogs.warnings.isEmpty());
  EXPECT_EQ(loaded.deviceStart(), 350);
  EXPECT_EQ(loaded.deviceEnd(), 780);
  // Loaded spectra enter the queue under fixed names, apart from the names used for captures.
  ASSERT_NE(loaded.queue().Find(u"load_template"), nullptr);
  ASSERT_NE(loaded.queue().Find(u"load_inspection"), nullptr);
  // The mean reads the two edits, so they are set to the loaded range before it is taken.
  loaded.edtwave_start->setText(QStringLiteral("350"));
  loaded.edtwave_end->setText(QStringLiteral("780"));
  loaded.ShowRangeMean();
  EXPECT_EQ(loaded.transmit_value->text(), QStringLiteral("50.00%"));

  // A failed write says so.
  dialogs_.messages.clear();
  // The parent folder does not exist, so the file cannot be opened for writing and the failure
  // message must appear in place of the success one.
  dialogs_.paths = {home_.filePath(QStringLiteral("no folder/transm"))};
  page_.tbtnTranSaveClick();
  EXPECT_EQ(dialogs_.messages, QStringList{message("M_BIN_SAVE_FAIL")});
}

// The dialog is answered with a bare name; the file written is that name with ".xls", and it is
// replaced only after an OK to the question that names it.
TEST_F(TransmPageTest, TheSaveButtonReplacesAFileOnlyAfterAnOk) {
  SimulatedMeter meter;
  captureBoth(meter);
  const QString written = home_.filePath(QStringLiteral("filter.xls"));
  // The old content lets the test tell a file left alone from one that was replaced.
  ASSERT_TRUE(writeFile(written, "old"));
  auto* save = page_.findChild<QToolButton*>(QStringLiteral("tbtnTranSave"));
  ASSERT_NE(save, nullptr);

  dialogs_.paths = {home_.filePath(QStringLiteral("filter"))};
  dialogs_.overwriteAnswers = {false};
  // A real click on the button, so the connection between button and handler is tested along with
  // the handler.
  QTest::mouseClick(save, Qt::LeftButton);
  // The question names the final path with ".xls", not the bare name typed in the dialog, because
  // that is the file at risk. The recorder joins title and text with a bar.
  EXPECT_EQ(dialogs_.questions,
            QStringList{message("M_WARNING") + QLatin1Char('|') + message("M_BIN_SAVE_OVERWRITE") + written + "?"});
  EXPECT_EQ(readFile(written), QByteArray("old"));
  // Declining is not a failure, so neither the success nor the failure message is shown.
  EXPECT_TRUE(dialogs_.messages.isEmpty());

  dialogs_.paths = {home_.filePath(QStringLiteral("filter"))};
  dialogs_.overwriteAnswers = {true};
  QTest::mouseClick(save, Qt::LeftButton);
  EXPECT_EQ(dialogs_.questions.size(), 2);
  EXPECT_TRUE(readFile(written).startsWith("\xFF\xFE"));
  EXPECT_EQ(dialogs_.messages, QStringList{message("M_BIN_SAVE_DONE")});
}

TEST_F(TransmPageTest, FilesAndMetersWhoseRangeTheArraysCannotHoldAreRefused) {
  const QString wide = home_.filePath(QStringLiteral("wide.xls"));
  // From -300 to 800 nm there are 1101 points, more than the tables hold. The warning below gives
  // the limit, kTransmitTablePoints, and the refused file leaves nothing in the queue.
  ASSERT_TRUE(writeFile(wide, TableFile(-300, 800, 2.0f, 1.0f)));
  dialogs_.paths = {wide};
  page_.sbtnLoadDataClick();
  EXPECT_EQ(dialogs_.warnings, QStringList{message("M_WARNING") + QLatin1Char('|') + message("M_LOG_LOAD_WRONG_FILE") +
                                           QLatin1Char('\n') +
                                           message("M_READ_WAVELENGTH_ORDER").arg(kTransmitTablePoints)});
  EXPECT_TRUE(page_.queue().Entries().empty());

  // 360 to 800 nm: it fits.
  const QString fits = home_.filePath(QStringLiteral("fits.xls"));
  ASSERT_TRUE(writeFile(fits, TableFile(360, 800, 2.0f, 1.0f)));
  dialogs_.paths = {fits};
  page_.sbtnLoadDataClick();
  EXPECT_EQ(page_.deviceEnd(), 800);
  setRange("360", "800");
  page_.ShowRangeMean();
  EXPECT_EQ(label(), QStringLiteral("50.00%"));

  dialogs_.messages.clear();
  // From 300 to 1400 nm there are again 1101 points. The meter is refused with one message and is
  // not kept, and the page goes on with the range of the file loaded before, 360 to 800.
  page_.SetDevice(MeterOfRange(300, 1400), 1);
  ASSERT_EQ(dialogs_.messages.size(), 1);
  EXPECT_EQ(page_.meter().device, nullptr);
  EXPECT_EQ(page_.deviceStart(), 360) << "the range stays";
}

TEST_F(TransmPageTest, ACaptureAfterALoadClearsEverythingFirst) {
  const QString file = home_.filePath(QStringLiteral("t.xls"));
  ASSERT_TRUE(writeFile(file, TableFile(350, 780, 4.0f, 1.0f)));
  dialogs_.paths = {file};
  page_.sbtnLoadDataClick();
  ASSERT_EQ(page_.queue().Entries().size(), 2u);
  SimulatedMeter meter;
  page_.SetDevice(meter.plug("TRANS2", FlatLight(1.0), [](SimSensorConfig& sensor) { sensor.noise = 0; }), 1);
  // Only the inspection is captured. Had the loaded template of 4.0 stayed, this would give 25
  // percent; since both loaded entries are dropped first, one entry remains and the mean is zero.
  page_.tbtnInspectionClick();
  ASSERT_EQ(page_.queue().Entries().size(), 1u);
  EXPECT_EQ(page_.queue().Entries().front()->name.text(), page_.inspectionName());
  EXPECT_FLOAT_EQ(page_.spectra().reference[100], 0.0f) << "the loaded template is gone";
  EXPECT_EQ(label(), QStringLiteral("0.00%"));
}

TEST_F(TransmPageTest, ClearEmptiesTheArraysAndTheQueueButKeepsTheRange) {
  SimulatedMeter meter;
  captureBoth(meter);
  page_.ssb_clearClick();
  EXPECT_TRUE(page_.queue().Entries().empty());
  EXPECT_TRUE(page_.area().empty());
  EXPECT_EQ(label(), QStringLiteral("0.00%"));
  EXPECT_FLOAT_EQ(page_.spectra().reference[10], 0.0f);
  EXPECT_FLOAT_EQ(page_.spectra().ratio[10], 0.0f);
  EXPECT_EQ(page_.deviceStart(), 350);
  // After clearing, the page is as unready to save as at its start, although the device range is
  // still known.
  page_.tbtnTranSaveClick();
  EXPECT_EQ(dialogs_.messages.last(), message("M_BIN_SAVE_FAIL"));
}

TEST_F(TransmPageTest, TypedExposureTimes) {
  struct Case {
    std::uint8_t illuminance;
    const char* typed;
    const char* shown;
    bool refused;
  };
  // The illuminance flag passed to SetDevice picks the upper limit: 1000 ms is the last accepted
  // value with 1, and 20000 ms with 0. Each limit is tested together with the value just above it.
  // A refused entry shows 100 ms again.
  const Case cases[] = {{1, "1000", "1000 ms", false},
                        {1, "1001", "100 ms", true},
                        {1, "5", "100 ms", true},
                        {0, "20000", "20000 ms", false},
                        {0, "20001", "100 ms", true}};
  for (const Case& c : cases) {
    // Each case sets the flag anew, without a device, and switches to manual exposure before
    // typing, so no case depends on the one before.
    page_.SetDevice(nullptr, c.illuminance);
    page_.tbtnTranManualClick();
    dialogs_.messages.clear();
    page_.cbChkExpTime->setEditText(QLatin1String(c.typed));
    page_.cbChkExpTimeKeyDown();
    EXPECT_EQ(page_.cbChkExpTime->currentText(), QLatin1String(c.shown)) << c.typed;
    EXPECT_EQ(dialogs_.messages.size(), c.refused ? 1 : 0) << c.typed;
    if (!c.refused) {
      EXPECT_EQ(page_.exposureCode(), QString::fromLatin1(c.typed).toInt());
    }
  }
  auto microseconds = MeterOfRange(380, 780);
  microseconds->microsecondExposure = 1;
  // With a meter that counts in microseconds the unit and the fallback change: 200 is refused and
  // the box returns to 1000 us.
  page_.SetDevice(microseconds, 1);
  page_.cbChkExpTime->setEditText(QStringLiteral("200"));
  page_.cbChkExpTimeKeyDown();
  EXPECT_EQ(page_.cbChkExpTime->currentText(), QStringLiteral("1000 us"));
  EXPECT_EQ(dialogs_.messages.last(), message("M_VIEW_WRONG_EXPORE_TIME"));
}

// A comparison on a meter of every simulated model, saved with the page's button and loaded by a
// click on the load button of a page that has no meter and so no end of its own.
class TransmModelFile : public TransmPageTest, public ::testing::WithParamInterface<std::string> {
 protected:
  // Finds the button by object name and clicks it, so the button's wiring is tested too. The
  // assertion inside returns from this helper only; the calling test goes on, and its own later
  // checks have to stop it.
  static void click(const TfrTransm& page, const char* button) {
    auto* found = page.findChild<QToolButton*>(QLatin1String(button));
    ASSERT_NE(found, nullptr) << button;
    QTest::mouseClick(found, Qt::LeftButton);
  }
};

TEST_P(TransmModelFile, IsSavedAndLoadedBackWhole) {
  // The lookup result is dereferenced without a check, which holds because the parameters are
  // taken from the same list of model profiles.
  const SimModelProfile model = *SimFindModelProfile(GetParam());
  const int start = static_cast<int>(model.identity.startWavelength);
  const int end = static_cast<int>(model.identity.endWavelength);
  SimulatedMeter meter;
  const std::shared_ptr<DeviceContext> device =
      meter.plug("TRANSM", FlatLight(2.0), [](SimSensorConfig& sensor) { sensor.noise = 0; }, GetParam().c_str());
  // A detachable sensor head on a protocol too old to be asked about it: no capture is allowed.
  if (!DevIsSensorConnected(device.get())) GTEST_SKIP() << "the page cannot capture on this meter";
  page_.SetDevice(device, 1);
  // SetDevice may turn a meter away and leave the device null; stopping here prints the page's own
  // message as the reason.
  ASSERT_NE(page_.meter().device, nullptr) << dialogs_.messages.join(u'|').toStdString();
  click(page_, "tbtnTemplate");
  meter.setLight(FlatLight(1.0));
  click(page_, "tbtnInspection");
  ASSERT_EQ(page_.area().size(), static_cast<std::size_t>(end - start + 1))
      << dialogs_.messages.join(u'|').toStdString();
  // A bare name again; the page adds ".xls", and the load below asks for that full name.
  dialogs_.paths = {home_.filePath(QStringLiteral("model"))};
  click(page_, "tbtnTranSave");
  ASSERT_EQ(dialogs_.messages, QStringList{message("M_BIN_SAVE_DONE")});

  ScriptedPageDialogs dialogs;
  TfrTransm loaded(&language_, languageFile_, nullptr, nullptr, &dialogs);
  loaded.show();
  dialogs.paths = {home_.filePath(QStringLiteral("model.xls"))};
  click(loaded, "sbtnLoadData");
  ASSERT_TRUE(dialogs.warnings.isEmpty()) << dialogs.warnings.join(u'|').toStdString();
  EXPECT_EQ(loaded.deviceStart(), start);
  EXPECT_EQ(loaded.deviceEnd(), end);
  const TransmitTable& saved = page_.spectra();
  const TransmitTable& read = loaded.spectra();
  // Index 0 is the model's start and end - start is its last wavelength, so the loop includes
  // both. The comparison allows only a few units in the last place of a float, so the file has to
  // keep enough digits to restore the values.
  for (int i = 0; i <= end - start; ++i) {
    ASSERT_FLOAT_EQ(read.reference[i], saved.reference[i]) << start + i << " nm";
    ASSERT_FLOAT_EQ(read.sample[i], saved.sample[i]) << start + i << " nm";
    ASSERT_FLOAT_EQ(read.ratio[i], saved.ratio[i]) << start + i << " nm";
  }
  ASSERT_EQ(loaded.area().size(), page_.area().size());
  // The last point shows that the loading page took its end from the file, since it had no meter
  // to supply one.
  EXPECT_EQ(loaded.area().back().wavelength, end);
}

// Builds the parameter list from the profiles themselves, so a newly added model is tested without
// a change here.
std::vector<std::string> SimulatedModels() {
  std::vector<std::string> names;
  for (const SimModelProfile& model : SimModelProfiles()) names.emplace_back(model.name);
  return names;
}

INSTANTIATE_TEST_SUITE_P(EveryModel, TransmModelFile, ::testing::ValuesIn(SimulatedModels()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name;
                           // GoogleTest does not accept spaces or punctuation such as hyphens in
                           // these names, so only letters and digits are kept. Names must also be
                           // unique: two models that differ in punctuation alone would collide.
                           // The cast is needed because isalnum is undefined for negative char
                           // values.
                           for (const char c : info.param)
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

TEST(TransmPageCaptions, ByClassWithTheirSkippedPrefixes) {
  ScratchDataHome home;
  const QString path = home.filePath(QStringLiteral("lang.ini"));
  ASSERT_TRUE(
      writeFile(path,
                "[DEU]\r\nsgbRange.Caption=Bereich\r\ntbtnTemplate.Caption=Vor\\nlage\r\n"
                "tbtnRangeSure.Caption=nie\r\ntransmit_value.Caption=nie\r\nslCenter.Caption=Mitte\r\n"
                "srbDynamic_move.Caption=Band\r\n"));
  IniFile languageFile(path);
  ScriptedPageDialogs dialogs;
  // Built without a language object; the captions come from the small file alone, through
  // LoadLanguage.
  TfrTransm page(nullptr, languageFile, nullptr, nullptr, &dialogs);
  page.LoadLanguage(QStringLiteral("DEU"));
  EXPECT_EQ(page.components().find<QGroupBox>(QStringLiteral("sgbRange"))->title(),
            QStringLiteral("Bereich"));
  // A caption missing from the file leaves the control's built-in text in place.
  EXPECT_EQ(page.components().find<QGroupBox>(QStringLiteral("sgbResult"))->title(),
            QStringLiteral("TsGroupBox"));
  // The backslash and n written in the file become a real line break in the caption.
  EXPECT_EQ(page.components().find<QToolButton>(QStringLiteral("tbtnTemplate"))->text(),
            QStringLiteral("Vor\nlage"));
  // The file does have a caption for this button and for transmit_value, yet both keep their text:
  // the loader skips them, so a translation cannot overwrite the displayed result.
  EXPECT_EQ(page.components().find<QToolButton>(QStringLiteral("tbtnRangeSure"))->text(),
            QStringLiteral("OK"));
  EXPECT_EQ(page.transmit_value->text(), QStringLiteral("0.00%"));
  EXPECT_EQ(page.components().find<QLabel>(QStringLiteral("slCenter"))->text(), QStringLiteral("Mitte"));
  EXPECT_EQ(page.srbDynamic_move->text(), QStringLiteral("Band"));
}

}  // namespace
}  // namespace orva::testing
