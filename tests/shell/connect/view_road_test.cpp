// The measurement view as a user works it, on the main window with four simulated meters and
// nothing but key presses and mouse clicks: connect all, dark calibration with the sensors
// covered at the prompt, a capture, the hidden averaged capture, the typed boxes, continuous
// capture that no road leaves and that keeps off older records, a fault and a restart, and the
// results saved, read back and reported; files refused saying why in the chosen language.
#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "connect_support.h"
#include "damaged_tables.h"
#include "menu_choice.h"
#include "road_support.h"
#include "typed_box.h"
#include "view_road_fixture.h"
#include "instrument/sim/sim_faults.h"
#include "app/settings/fm_set.h"
#include "data/files/file_bytes.h"
#include "shell/dark_form.h"
#include "tests/view/page/files/scripted_view_file_dialogs.h"
#include "view/record_table/frm_sp_data.h"
#include "view/page/frm_view.h"
#include "view/record_table/sp_exp_fields.h"
#include "view/spectrum/frm_sptm.h"
#include "view/spectrum/spectrum_chart_widget.h"

namespace orva::testing {
namespace {

constexpr int kMeters = 4;
constexpr std::uint16_t kExtendedCaptureOpcode = 0x1007;

class ViewRoad : public ViewRoadTest {
 protected:
  void SetUp() override {
    ViewRoadTest::SetUp();
    setup_.viewFileDialogs = &files_;
    plugProgramMeters(kMeters);
    form_ = makeListedForm();
    // As on a 1280 x 720 screen, whose room is the window's smallest size: five tabs fit, with
    // the scroller below them.
    form_->setMinimumSize(0, 0);
    form_->resize(1280, 640);
    form_->show();
    QApplication::processEvents();
  }
  QTableView* grid() const { return view().frmSpData1->dbgTank; }
  QTabBar* tabs() const { return form_->pcMain->tabBar(); }

  void clickTab(QWidget* page) { clickPageTab(*form_, page); }
  static void typeAndEnter(QComboBox* box, const QString& text) { typeIntoBox(*box, text); }
  void clickCell(int row, int field) {
    const QModelIndex index = grid()->model()->index(row, field);
    grid()->scrollTo(index);
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(index).center());
  }
  int rowOf(const TSPTankQItem& entry) const {
    for (int row = 0; row < grid()->model()->rowCount(); ++row)
      if (grid()->model()->index(row, kSpExpNameField).data().toString() == entry.name.text()) return row;
    return -1;
  }
  QString memoOf(const TSPTankQItem& entry) const {
    return grid()->model()->index(rowOf(entry), kSpExpMemoField).data().toString();
  }
  // A memo typed into the entry's memo cell: a click on the cell, the text, Enter.
  void typeMemo(const TSPTankQItem& entry, const QString& memo) {
    clickCell(rowOf(entry), kSpExpMemoField);
    QTest::keyClick(grid(), memo.front().toLatin1());
    auto* editor = grid()->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr) << "typing opens the cell's editor";
    QTest::keyClicks(editor, memo.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor hands its text over from the event loop.
    QApplication::processEvents();
  }

  void connectAllAndCalibrate() {
    tick(*form_->MultiCheck);
    ASSERT_TRUE(form_->MultiCheck->isChecked());
    click(form_->btnConnect);
    ASSERT_EQ(form_->connectedDevices().size(), std::size_t{kMeters});
    click(form_->btnDark);
    TfmDark* dark = form_->darkForm();
    EXPECT_EQ(dark->slbCaption->text(), QStringLiteral("Dark calibration finished."));
    click(dark->sbtnCommit);
  }

  ScriptedViewFileDialogs files_;
};

TEST_F(ViewRoad, ConnectCalibrateCaptureAndTheTypedBoxes) {
  connectAllAndCalibrate();
  EXPECT_EQ(boxes_.messages,
            QStringList{QStringLiteral("Cover the sensor of the meter so that no light reaches it, then press OK.")});
  boxes_.messages.clear();

  clickTab(form_->fsVIEW);
  ASSERT_EQ(form_->pcMain->currentWidget(), form_->fsVIEW);
  click(view().sbtnCapture);
  ASSERT_EQ(entries().size(), std::size_t{kMeters});
  for (const auto& entry : entries())
    EXPECT_NEAR(entry->result->cct, 2856, 60) << entry->serial.text().toStdString() << ": the lamp reads back";
  EXPECT_TRUE(boxes_.messages.isEmpty()) << boxes_.messages.join(u'|').toStdString();

  // The hidden word brings the averaged capture; a typed time is checked and given its unit.
  click(view().sbtnManual);
  ASSERT_FALSE(view().sSpeedButton2->isVisible());
  typeAndEnter(view().cbExpTime, QStringLiteral("sum up"));
  EXPECT_TRUE(view().sSpeedButton2->isVisible());
  EXPECT_TRUE(view().sComboBox1->isVisible());
  EXPECT_EQ(view().cbExpTime->currentText(), QStringLiteral("1000 us"));
  struct Typed {
    const char* text;
    const char* shown;
    std::int32_t code;
    bool refused;
  };
  // The brand's meters count exposure in microseconds.
  // "5" begins the listed "500 us" and is refused all the same.
  for (const Typed typed : {Typed{"1234", "1234 us", 1234, false}, Typed{"299", "1000 us", 1000, true},
                            Typed{"5", "1000 us", 1000, true}}) {
    boxes_.messages.clear();
    typeAndEnter(view().cbExpTime, QLatin1String(typed.text));
    EXPECT_EQ(view().cbExpTime->currentText(), QLatin1String(typed.shown)) << typed.text;
    EXPECT_EQ(view().exposureCode(), typed.code) << typed.text;
    EXPECT_EQ(boxes_.messages.size(), typed.refused ? 1 : 0) << typed.text;
  }
  click(view().sSpeedButton2);
  ASSERT_EQ(entries().size(), std::size_t{kMeters + 1});
  EXPECT_EQ(entries().back()->serial.text(), QStringLiteral("ORVA0001")) << "the first meter, averaged";
  EXPECT_NEAR(entries().back()->result->cct, 2856, 60);
  typeAndEnter(view().cbExpTime, QStringLiteral("sum nix"));
  EXPECT_FALSE(view().sSpeedButton2->isVisible());

  // The spectrum chart's absolute scale up to a typed maximum.
  TfrmSptm& chart = *view().frmSptm1;
  click(chart.components().find<QToolButton>(QStringLiteral("ssbABS")));
  typeAndEnter(chart.components().find<QComboBox>(QStringLiteral("cbSptmMaxValue")), QStringLiteral("37"));
  EXPECT_DOUBLE_EQ(chart.chart()->model().left.maximum, 37.0);
}

// A dim spectrum's absolute axis runs to a typed maximum below 1: any positive number, with a
// point or a comma, is taken with Enter; zero, negatives and what is no number are refused.
TEST_F(ViewRoad, TheSpectrumsTypedMaximumTakesPositiveDecimals) {
  clickTab(form_->fsVIEW);
  TfrmSptm& chart = *view().frmSptm1;
  click(chart.components().find<QToolButton>(QStringLiteral("ssbABS")));
  QComboBox* box = chart.components().find<QComboBox>(QStringLiteral("cbSptmMaxValue"));
  const double& axis = chart.chart()->model().left.maximum;
  const QString refusal = form_->GetMsg(QStringLiteral("M_VIEW_INPUT_POSITIVE_INTEGER"), form_->languageCode());
  struct Typed {
    const char* text;
    double axis;  // the axis's top afterwards; refused when it stays as it was
    bool refused;
  };
  for (const Typed typed : {Typed{"0.5", 0.5, false}, Typed{"0,25", 0.25, false}, Typed{"2.5", 2.5, false},
                            Typed{"37", 37, false}, Typed{"0", 37, true}, Typed{"0,0", 37, true},
                            Typed{"-2.5", 37, true}, Typed{".5", 37, true}, Typed{"1e3", 37, true},
                            Typed{"abc", 37, true}}) {
    boxes_.messages.clear();
    typeAndEnter(box, QLatin1String(typed.text));
    EXPECT_DOUBLE_EQ(axis, typed.axis) << typed.text;
    EXPECT_EQ(boxes_.messages, typed.refused ? QStringList{refusal} : QStringList{}) << typed.text;
  }
}

// A record whose peak the meter did not measure (no file can hold one: their peak is strict) is
// put into the view's queue after a capture: ABS draws no curve of it scaled by -999 or infinity,
// and FIT scales to the measured records alone.
TEST_F(ViewRoad, ARecordWithoutAMeasuredPeakIsNoPartOfTheSpectrumScale) {
  connectAllAndCalibrate();
  clickTab(form_->fsVIEW);
  click(view().sbtnCapture);
  ASSERT_EQ(entries().size(), std::size_t{kMeters});
  TfrmSptm& chart = *view().frmSptm1;
  const auto button = [&](const char* name) {
    return chart.components().find<QToolButton>(QLatin1String(name));
  };
  const double& axis = chart.chart()->model().left.maximum;
  TSPTankQItem& odd = *entries().front();
  const float measuredPeak = odd.result->peakValue;
  const float measuredScale = odd.result->mainSpectrum->scale;
  float largest = 0.0f;
  for (std::size_t i = 1; i < entries().size(); ++i) largest = std::max(largest, entries()[i]->result->peakValue);
  ASSERT_GT(largest, 0.0f);

  for (const float peak : {NotMeasured, std::numeric_limits<float>::infinity(), std::nanf("")}) {
    SCOPED_TRACE(peak);
    odd.result->peakValue = peak;
    odd.result->mainSpectrum->scale = peak;
    click(button("ssbREL"));
    click(button("ssbABS"));
    const ChartSeries* series = chart.sptm()->FindSeries(odd.name.text());
    ASSERT_NE(series, nullptr);
    EXPECT_TRUE(series->points.empty()) << "no curve scaled by the peak that was not measured";
    for (std::size_t i = 1; i < entries().size(); ++i) {
      const ChartSeries* other = chart.sptm()->FindSeries(entries()[i]->name.text());
      ASSERT_NE(other, nullptr);
      EXPECT_FALSE(other->points.empty());
    }
    click(button("ssbFIT"));
    EXPECT_FLOAT_EQ(static_cast<float>(axis), largest);
    EXPECT_TRUE(chart.sptm()->FindSeries(odd.name.text())->points.empty());
    click(button("ssbREL"));
    EXPECT_FALSE(chart.sptm()->FindSeries(odd.name.text())->points.empty()) << "relative values need no peak";
  }
  odd.result->peakValue = measuredPeak;
  odd.result->mainSpectrum->scale = measuredScale;
}

TEST_F(ViewRoad, ContinuousCaptureKeepsThePageAndOlderRecordsAndDrawsAgainAfterAFault) {
  connectAllAndCalibrate();
  clickTab(form_->fsVIEW);
  click(view().sbtnCapture);
  ASSERT_EQ(entries().size(), std::size_t{kMeters});
  // The second meter's record of that capture, with a memo.
  const TSPTankQItem& older = *entries()[1];
  typeMemo(older, QStringLiteral("older record"));
  ASSERT_EQ(memoOf(older), QStringLiteral("older record"));
  const QString olderTime = older.timeText.text();
  const std::uint32_t olderCct = older.result->cct;

  // The second meter fails the starting capture; the run starts with the other three.
  bridge_->meters()[1]->addStatusFault(
      SimStatusFault{SimStatusFaultKind::StatusWord, 0x8001, kExtendedCaptureOpcode, 0, 1});
  boxes_.messages.clear();
  QSignalSpy refreshes(grid()->model(), &QAbstractItemModel::dataChanged);
  click(view().sbtnConCapture);
  ASSERT_EQ(view().continuousCaptureRunning, 1);
  EXPECT_EQ(boxes_.messages,
            QStringList{QStringLiteral("The measurement failed, nothing was kept for: ORVA0002")});
  ASSERT_EQ(entries().size(), std::size_t{kMeters + 3});
  ASSERT_TRUE(waitForCycles(refreshes, 3, 2)) << "the run draws its cycles";
  EXPECT_EQ(memoOf(older), QStringLiteral("older record")) << "no cycle writes into an older record";
  EXPECT_EQ(older.timeText.text(), olderTime);
  EXPECT_EQ(older.result->cct, olderCct);

  // No road leaves the page while the capture runs.
  boxes_.messages.clear();
  clickTab(form_->fsLOG);
  QTest::keyClick(tabs(), Qt::Key_Down);
  click(form_->ssb_next);  // DEVICE goes out of sight, VIEW stays
  EXPECT_EQ(form_->firstVisibleTab(), 1);
  click(form_->ssb_next);  // would take VIEW out of sight
  EXPECT_EQ(form_->firstVisibleTab(), 1);
  EXPECT_TRUE(form_->pcMain->isTabVisible(form_->pcMain->indexOf(form_->fsVIEW)));
  EXPECT_EQ(form_->pcMain->currentWidget(), form_->fsVIEW);
  EXPECT_EQ(boxes_.messages, QStringList(3, QStringLiteral("A continuous capture is running. Stop it first.")));
  EXPECT_EQ(view().devices().size(), std::size_t{kMeters}) << "no page took the meters from the run";
  EXPECT_EQ(form_->connectedDevices().size(), std::size_t{kMeters});
  ASSERT_TRUE(waitForCycles(refreshes, 3, 1)) << "the run goes on";

  click(view().sbtnConCapture);
  EXPECT_EQ(view().continuousCaptureRunning, 0);
  EXPECT_TRUE(view().sbtnCapture->isEnabled());

  // A damaged answer mid-run ends it with the connection message; a new start draws again.
  click(view().sbtnConCapture);
  ASSERT_EQ(view().continuousCaptureRunning, 1);
  ASSERT_TRUE(waitForCycles(refreshes, kMeters, 1));
  boxes_.messages.clear();
  bridge_->meters()[2]->addStatusFault(SimStatusFault{SimStatusFaultKind::WrongMagic, 0, kExtendedCaptureOpcode, 0, 1});
  ASSERT_TRUE(QTest::qWaitFor([&] { return view().continuousCaptureRunning == 0; }, kMeterWait));
  EXPECT_EQ(boxes_.messages, QStringList{QStringLiteral("Connection error! Please connect your devices again.")});
  EXPECT_FALSE(view().sbtnConCapture->isChecked());
  const std::size_t beforeRestart = entries().size();
  click(view().sbtnConCapture);
  ASSERT_EQ(view().continuousCaptureRunning, 1);
  ASSERT_EQ(entries().size(), beforeRestart + kMeters);
  EXPECT_TRUE(waitForCycles(refreshes, kMeters, 2)) << "the restarted run draws its results";
  click(view().sbtnConCapture);
  EXPECT_EQ(memoOf(older), QStringLiteral("older record"));
}

TEST_F(ViewRoad, TheDeviceTreeShowsTheMeterLeftConnectedAfterAnotherPageAndTheSettings) {
  tick(*form_->MultiCheck);
  click(form_->btnConnect);
  clickTab(form_->fsBIN);  // the connection becomes one of the first meter
  clickTab(form_->tsDEVICE);
  QTimer::singleShot(0, form_.get(), [&] {
    QTest::mouseClick(form_->settingsDialog()->findChild<QPushButton*>(QStringLiteral("sButton1")), Qt::LeftButton);
  });
  click(form_->btnSetting);
  ASSERT_FALSE(form_->settingsDialog()->isVisible());

  const QTreeWidgetItem* first = form_->tvDeviceList->topLevelItem(0);
  EXPECT_EQ(first->text(0), QStringLiteral("ORVA0001(connected)"));
  EXPECT_TRUE(first->font(0).bold());
  for (int node = 1; node < kMeters; ++node)
    EXPECT_FALSE(form_->tvDeviceList->topLevelItem(node)->font(0).bold()) << node;
  EXPECT_FALSE(form_->btnConnect->isEnabled());
  EXPECT_EQ(usbSerials(form_->connectedDevices()), QStringList{QStringLiteral("SIMUSB0001")});
}

TEST_F(ViewRoad, ResultsAreSavedReadBackAndReported) {
  connectAllAndCalibrate();
  clickTab(form_->fsVIEW);
  click(view().sbtnCapture);
  ASSERT_EQ(entries().size(), std::size_t{kMeters});
  const TSPTankQItem& first = *entries()[0];
  clickCell(rowOf(first), kSpExpStateField);  // ticked

  const QString saved = QDir(home_.path()).filePath(QStringLiteral("road"));
  files_.paths = {saved};
  chooseFromMenu(*view().sbtnSaveData, "miSaveAllData2One");
  ASSERT_TRUE(QFileInfo::exists(saved + QStringLiteral(".xls")));
  files_.paths = {saved + QStringLiteral(".xls")};
  chooseFromMenu(*view().sbtnLoadData, "miLoadMultiRecoeds");
  ASSERT_EQ(entries().size(), std::size_t{kMeters + 1}) << "the ticked record read back";
  EXPECT_NEAR(entries().back()->result->cct, first.result->cct, 1.0);

  const QString report = QDir(home_.path()).filePath(QStringLiteral("road-report"));
  files_.paths = {report};
  boxes_.answers = {QStringLiteral("tester"), QStringLiteral("lamp")};
  boxes_.messages.clear();
  chooseFromMenu(*view().sbtnSaveData, "miSaveSelData2RepPDF");
  EXPECT_EQ(boxes_.messages.size(), 1) << boxes_.messages.join(u'|').toStdString();
  const QString pdf = report + QStringLiteral(".pdf");
  ASSERT_TRUE(QFileInfo::exists(pdf));
  QProcess check;
  check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
  ASSERT_TRUE(check.waitForFinished(60000));
  EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
}

// A file the view refuses says why in the language the user chose: a single file whose peak is
// not measured, and the rows of a table whose spectrum cell is a word (the other row loads).
TEST_F(ViewRoad, RefusedFilesSayWhyInTheChosenLanguage) {
  QTimer::singleShot(0, form_.get(), [&] {
    QTest::mouseClick(form_->settingsDialog()->findChild<QPushButton*>(QStringLiteral("sbtnDEU")), Qt::LeftButton);
    QTest::mouseClick(form_->settingsDialog()->findChild<QPushButton*>(QStringLiteral("sButton1")), Qt::LeftButton);
  });
  click(form_->btnSetting);
  ASSERT_EQ(form_->languageCode(), QStringLiteral("DEU"));
  clickTab(form_->fsVIEW);

  const QString single = QDir(home_.path()).filePath(QStringLiteral("na.xls"));
  std::string text = "Model Name\tTZ840C\r\nSerial Number\t1\r\nLambdaPValue(mW/m^2)\tN/A\r\n";
  for (int w = 380; w <= 780; ++w) {
    // Appended, not added up: GCC 12 at -O2 takes a sum of temporaries for a write past a string.
    text += std::to_string(w);
    text += "nm(mW/m^2)\t1\r\n";
  }
  ASSERT_TRUE(SaveFileBytes(single, text));
  files_.fileLists = {{single}};
  chooseFromMenu(*view().sbtnLoadData, "loadF2");
  EXPECT_TRUE(entries().empty());
  EXPECT_EQ(files_.warnings, QStringList{QStringLiteral("Warnung|Diese Datei kann hier nicht gelesen werden.\n") + single +
                                         QStringLiteral("\nZeile 3 enth\u00e4lt einen Wert, der keine Zahl ist: "
                                                        "LambdaPValue(mW/m^2)\tN/A")});

  const QString table = QDir(home_.path()).filePath(QStringLiteral("table.xls"));
  std::string rows = "Model Name\tSerial Number\tMemo\t";
  for (int w = 380; w <= 780; ++w) rows += std::to_string(w) + "nm(mW/m^2)\t";
  rows += "\r\n";
  for (const char* memo : {"good", "word"}) {
    rows += std::string("TZ840C\t1\t") + memo + "\t";
    for (int w = 380; w <= 780; ++w) rows += (w == 501 && memo[0] == 'w' ? std::string("abc") : std::to_string(w - 300)) + "\t";
    rows += "\r\n";
  }
  ASSERT_TRUE(SaveFileBytes(table, rows));
  files_.warnings.clear();
  files_.paths = {table};
  chooseFromMenu(*view().sbtnLoadData, "miLoadMultiRecoeds");
  ASSERT_EQ(entries().size(), 1u);
  EXPECT_EQ(entries()[0]->memo.text(), QStringLiteral("good"));
  EXPECT_EQ(files_.warnings, QStringList{QStringLiteral("Warnung|Diese Zeilen der Datei wurden nicht geladen:\n") + table +
                                         QStringLiteral("\nZeile 3, Spalte 125 (501 nm) enth\u00e4lt einen Wert, der "
                                                        "keine Zahl ist: abc")});
}

// A table the view wrote, loaded back damaged: a file refused whole says why after its path, and a
// last row cut short is left out saying why while the other loads.
// A table an older program wrote has no flicker columns: its records read N/A there, not 0.
TEST_F(ViewRoad, ATableWithoutFlickerColumnsShowsTheFlickerAsNotApplicable) {
  connectAllAndCalibrate();
  clickTab(form_->fsVIEW);
  click(view().sbtnCapture);
  ASSERT_EQ(entries().size(), std::size_t{kMeters});
  clickCell(rowOf(*entries()[0]), kSpExpStateField);
  const QString saved = QDir(home_.path()).filePath(QStringLiteral("flicker"));
  files_.paths = {saved};
  chooseFromMenu(*view().sbtnSaveData, "miSaveAllData2One");
  const std::string written = ReadFileBytes(saved + QStringLiteral(".xls")).value_or("");
  ASSERT_NE(written.find("Pct Flicker\t"), std::string::npos);
  const QString older = QDir(home_.path()).filePath(QStringLiteral("older.xls"));
  ASSERT_TRUE(SaveFileBytes(older, WithoutColumn(WithoutColumn(written, "Pct Flicker"), "Flicker Idx")));

  files_.paths = {older};
  chooseFromMenu(*view().sbtnLoadData, "miLoadMultiRecoeds");
  ASSERT_EQ(entries().size(), std::size_t{kMeters + 1});
  const QAbstractItemModel& table = *grid()->model();
  const int row = rowOf(*entries().back());
  ASSERT_GE(row, 0);
  int checked = 0;
  for (int field = kSpExpFirstValueField; field < kSpExpFieldCount; ++field) {
    const std::string_view name = kSpExpFields[static_cast<std::size_t>(field)].name;
    if (name != "Pct Flicker" && name != "Flicker Idx") continue;
    EXPECT_EQ(table.index(row, field).data().toString(), QStringLiteral("N/A")) << name;
    ++checked;
  }
  EXPECT_EQ(checked, 2);
}

TEST_F(ViewRoad, ADamagedTableSaysWhyItOrItsRowIsRefused) {
  connectAllAndCalibrate();
  clickTab(form_->fsVIEW);
  click(view().sbtnCapture);
  ASSERT_EQ(entries().size(), std::size_t{kMeters});
  clickCell(rowOf(*entries()[0]), kSpExpStateField);
  clickCell(rowOf(*entries()[1]), kSpExpStateField);
  const QString saved = QDir(home_.path()).filePath(QStringLiteral("written"));
  files_.paths = {saved};
  chooseFromMenu(*view().sbtnSaveData, "miSaveAllData2One");
  const std::string written = ReadFileBytes(saved + QStringLiteral(".xls")).value_or("");
  ASSERT_EQ(std::count(written.begin(), written.end(), '\n'), 3) << "the titles and two rows";

  const auto msg = [this](const char* key) { return form_->GetMsg(QLatin1String(key), form_->languageCode()); };
  const std::string titles = written.substr(0, written.find("\r\n"));
  const auto column600 = std::count(titles.begin(), titles.begin() + static_cast<std::ptrdiff_t>(titles.find("600nm")), '\t') + 1;
  struct Case {
    const char* file;
    std::string text;
    QString why;
  };
  const Case refusedWhole[] = {
      {"semicolons.xls", WithSemicolons(written), msg("M_READ_SEMICOLONS")},
      {"unicode.xls", AsUtf16(written), msg("M_READ_TABLE_WORKBOOK")},
      {"deleted-column.xls", WithoutColumn(written, "600nm(mW/m^2)"),
       msg("M_READ_SPECTRUM_TITLES").arg(QString::number(column600), QStringLiteral("601nm(mW/m^2)"), QStringLiteral("600"))},
  };
  for (const Case& c : refusedWhole) {
    SCOPED_TRACE(c.file);
    const QString path = QDir(home_.path()).filePath(QString::fromLatin1(c.file));
    ASSERT_TRUE(SaveFileBytes(path, c.text));
    files_.warnings.clear();
    files_.paths = {path};
    chooseFromMenu(*view().sbtnLoadData, "miLoadMultiRecoeds");
    EXPECT_EQ(entries().size(), std::size_t{kMeters});
    EXPECT_EQ(files_.warnings, QStringList{msg("M_WARNING") + u'|' + msg("M_LOG_LOAD_WRONG_FILE") + u'\n' + path + u'\n' + c.why});
  }

  const QString cut = QDir(home_.path()).filePath(QStringLiteral("cut.xls"));
  ASSERT_TRUE(SaveFileBytes(cut, LastRowCut(written, "700nm(mW/m^2)")));
  files_.warnings.clear();
  files_.paths = {cut};
  chooseFromMenu(*view().sbtnLoadData, "miLoadMultiRecoeds");
  EXPECT_EQ(entries().size(), std::size_t{kMeters + 1}) << "the whole row";
  EXPECT_EQ(files_.warnings, QStringList{msg("M_WARNING") + u'|' + msg("M_READ_ROWS_REFUSED") + u'\n' + cut + u'\n' +
                                         msg("M_READ_NO_LINE_END").arg(QStringLiteral("3"))});
}

}  // namespace
}  // namespace orva::testing
