// The LOG page as a user works it on the main window with a simulated meter under a lamp: clicks,
// keys typed into the boxes and the real modal boxes answered with a click.
// The engine first: it names members "slots", which Qt's headers define away.
#include "app/periodic/chk_tank_q.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "app/brand.h"
#include "connect_support.h"
#include "damaged_tables.h"
#include "data/files/file_bytes.h"
#include "data/files/log_table_file.h"
#include "data/items/number_separators.h"
#include "data/queues/queue_entry.h"
#include "instrument/sim/sim_light_source.h"
#include "instrument/sim/sim_sensor_model.h"
#include "logging/frame_log.h"
#include "logging/trend_chart_painter.h"
#include "modal_answers.h"
#include "typed_box.h"

namespace orva::testing {
namespace {

template <class T>
T& widget(const QObject& owner, const char* name) {
  T* found = owner.findChild<T*>(QLatin1String(name));
  if (!found) ADD_FAILURE() << "no " << name;
  return *found;
}

void click(QWidget& target) { QTest::mouseClick(&target, Qt::LeftButton); }

// Into the box with a click, as the user enters it before a key.
void enter(QComboBox& box) {
  QApplication::setActiveWindow(box.window());
  if (!QTest::qWaitForWindowActive(box.window())) ADD_FAILURE() << "the window is not active";
  QTest::mouseClick(box.lineEdit(), Qt::LeftButton);
}

// A choice from the box's list as the user makes it: a click opens the list, a click on the row
// takes it. A box that is disabled opens no list.
void pickFromList(QComboBox& box, int row) {
  QStyleOptionComboBox option;
  option.initFrom(&box);
  option.editable = box.isEditable();
  const QRect arrow = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &box);
  QTest::mouseClick(&box, Qt::LeftButton, {}, arrow.center());
  QAbstractItemView& list = *box.view();
  if (!QTest::qWaitFor([&] { return list.isVisible(); }, 500)) return;
  const QRect item = list.visualRect(list.model()->index(row, 0));
  // The list takes no release as quick as a double click after it opened; a click it let pass
  // the user makes again.
  for (int click = 0; click < 3 && list.isVisible(); ++click) {
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, item.center());
  }
  EXPECT_FALSE(list.isVisible()) << "the list stays open";
}

// The time a label shows ("00:01:58" or "01 day 00:00:10"), in seconds.
int shownSeconds(const QLabel& label) {
  const QStringList parts = label.text().split(u' ');
  const QTime time = QTime::fromString(parts.back(), QStringLiteral("hh:mm:ss"));
  return (parts.size() > 1 ? parts.front().toInt() * 86400 : 0) + QTime(0, 0).secsTo(time);
}

class LogRoads : public ConnectTest {
 protected:
  // One of the brand's meters, connected with Select All and Connect on the main window shown at
  // 1280 x 720 while it is dark, then under a lamp, and the LOG page shown.
  void SetUp() override {
    ConnectTest::SetUp();
    const SimMeterConfig config = brandMeter(1);
    meter_ = bridge_->plug(config);
    meter_->withOptics([&](SimOptics& optics) { optics.setSensor(SimModelSensorConfig(config)); });
    form_ = makeListedForm();
    form_->resize(1280, 720);
    form_->show();
    // On the box itself: the check box is wider than its caption.
    QTest::mouseClick(form_->MultiCheck, Qt::LeftButton, {}, QPoint(8, form_->MultiCheck->height() / 2));
    click(*form_->btnConnect);
    ASSERT_EQ(form_->connectedState(), 1);
    meter_->withOptics([](SimOptics& optics) { optics.setLight(SimPlanckianLamp(3000, 5)); });
    clickTab(*form_->pcMain->tabBar(), form_->pcMain->indexOf(form_->fsLOG));
    ASSERT_EQ(form_->pcMain->currentWidget(), form_->fsLOG);
  }

  TframeLog& log() { return *form_->frameLog(); }
  template <class T>
  T& on(const char* name) {
    return widget<T>(log(), name);
  }
  QString text(const char* key) const { return form_->GetMsg(QLatin1String(key), form_->languageCode()); }

  // A run of count results half a second apart, to its end.
  void countedRun(int count) {
    click(on<QToolButton>("tbtnLogManual"));
    QTest::keyClick(&on<QComboBox>("cbLogunit"), Qt::Key_Up);
    ASSERT_EQ(on<QComboBox>("cbLogunit").currentText(), QStringLiteral(" ms"));
    click(on<QRadioButton>("srbCount"));
    typeIntoBox(on<QComboBox>("cbCount"), QString::number(count));
    click(on<QToolButton>("tbtnLogGo"));
    ASSERT_EQ(log().logRunning, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log().finished(); }, 60000));
    ASSERT_EQ(log().logQueue().Entries().size(), static_cast<std::size_t>(count));
  }

  // Six results half a second apart: by count, or in three seconds.
  void sixResultsApart(bool byCount) {
    click(on<QToolButton>("tbtnLogManual"));
    QTest::keyClick(&on<QComboBox>("cbLogunit"), Qt::Key_Up);
    ASSERT_EQ(on<QComboBox>("cbLogunit").currentText(), QStringLiteral(" ms"));
    if (byCount) {
      click(on<QRadioButton>("srbCount"));
      typeIntoBox(on<QComboBox>("cbCount"), QStringLiteral("6"));
    } else {
      typeIntoBox(on<QComboBox>("cbLogTotalValue"), QStringLiteral("3"));
      QTest::keyClick(&on<QComboBox>("cbLogTotalUnit"), Qt::Key_Up);
      ASSERT_EQ(on<QComboBox>("cbLogTotalUnit").currentText(), QStringLiteral(" sec"));
    }
    ASSERT_EQ(on<QLabel>("lblTotalCounts").text(), QStringLiteral("6"));
  }

  // What the chart shows now: drawn as on the screen, with the marks that drawing placed.
  const std::vector<TrendMark>& drawnMarks() {
    TrendChart& chart = log().chart();
    chart.grab();
    return chart.ShownMarks();
  }

  ModalAnswers answers_;
  std::shared_ptr<SimMeter> meter_;
  std::unique_ptr<TForm1> form_;
};

// The X window doubles as the log reaches it, also when the user had zoomed into the old one.
TEST_F(LogRoads, AGrowingLogWidensTheChartItsZoomBarWasMovedOn) {
  QComboBox& window = on<QComboBox>("cbLogtmHMaxValue");
  QSlider& zoom = on<QSlider>("strbLogHRange");
  // The X controls are hidden; shown, they are worked as any other.
  for (QWidget* hidden : {static_cast<QWidget*>(&window), static_cast<QWidget*>(&zoom),
                          static_cast<QWidget*>(&on<QSlider>("strbLogHShift"))})
    hidden->show();
  QTest::keyClick(&window, Qt::Key_Up);
  ASSERT_EQ(window.currentText(), QStringLiteral("10"));
  for (int i = 0; i < 5; ++i) QTest::keyClick(&zoom, Qt::Key_PageUp);
  ASSERT_EQ(zoom.value(), 51);
  ASSERT_GT(log().chart().BottomAxis().minimum, 1) << "zoomed into the window of 10";

  countedRun(12);
  EXPECT_EQ(window.currentText(), QStringLiteral("20"));
  EXPECT_EQ(zoom.value(), 1);
  const TrendAxis& bottom = log().chart().BottomAxis();
  EXPECT_EQ(bottom.minimum, 1);
  EXPECT_EQ(bottom.maximum, 20) << "results 11 and 12 on the chart";
}

// A refused Y limit, typed or picked, comes back to what the box held when the user entered it.
TEST_F(LogRoads, ARefusedYLimitComesBackToWhatTheBoxHeldWhenEntered) {
  click(on<QRadioButton>("srbABS"));
  QComboBox& maximum = on<QComboBox>("cbLogtmMaxValue");
  QComboBox& minimum = on<QComboBox>("cbLogtmMinValue");
  ASSERT_EQ(maximum.currentText(), QStringLiteral("1"));
  const QString maxRefused = text("M_WARNING") + u'|' + text("M_CHK_MAX_MUST_MORETHAN_MIN");

  // Typed, and refused: not above the minimum.
  typeIntoBox(maximum, QStringLiteral("0"));
  EXPECT_EQ(answers_.boxes, QStringList{maxRefused});
  EXPECT_EQ(maximum.currentText(), QStringLiteral("1"));
  EXPECT_EQ(log().chart().LeftAxis().maximum, 1);

  // A typed maximum, then one picked from the list below the minimum.
  typeIntoBox(maximum, QStringLiteral("37"));
  typeIntoBox(minimum, QStringLiteral("5"));
  answers_.boxes.clear();
  enter(maximum);
  QTest::keyClick(&maximum, Qt::Key_Up);
  EXPECT_EQ(answers_.boxes, QStringList{maxRefused});
  EXPECT_EQ(maximum.currentText(), QStringLiteral("37"));
  EXPECT_EQ(log().chart().LeftAxis().maximum, 37);
  EXPECT_EQ(log().chart().LeftAxis().minimum, 5);
}

// A count over the limit is taken as a longer interval; emptied then, the box gets back the
// count it held when entered, not the one over the limit, which would lengthen the interval again.
TEST_F(LogRoads, AnEmptiedCountComesBackToTheCountTheBoxHeldWhenEntered) {
  click(on<QRadioButton>("srbCount"));
  QComboBox& count = on<QComboBox>("cbCount");
  ASSERT_EQ(count.currentText(), QStringLiteral("10"));
  typeIntoBox(count, QStringLiteral("20000"));
  ASSERT_EQ(count.currentText(), QStringLiteral("10000"));
  ASSERT_EQ(on<QLabel>("lblInterval").text(), QStringLiteral("2  min"));
  answers_.boxes.clear();

  QTest::keyClick(&count, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&count, Qt::Key_Backspace);
  QTest::keyClick(&count, Qt::Key_Return);
  EXPECT_EQ(answers_.boxes,
            QStringList{text("M_CONFIRMATION") + u'|' + text("M_VIEW_INPUT_POSITIVE_INTEGER")});
  EXPECT_EQ(count.currentText(), QStringLiteral("10"));
  EXPECT_EQ(on<QLabel>("lblTotalCounts").text(), QStringLiteral("10"));
  EXPECT_EQ(on<QLabel>("lblInterval").text(), QStringLiteral("2  min"));
}

// A key on the interval's unit offers the units of an exposure typed without Enter; the total
// time the user set stays.
TEST_F(LogRoads, AKeyOnTheIntervalUnitTakesTheTypedExposureAndKeepsTheTotalTime) {
  click(on<QToolButton>("tbtnLogManual"));
  QComboBox& unit = on<QComboBox>("cbLogunit");
  ASSERT_NE(unit.findText(QStringLiteral(" ms")), -1) << "offered at 1000 us";
  ASSERT_EQ(unit.currentText(), QStringLiteral(" sec"));
  typeIntoBox(on<QComboBox>("cbLogTotalValue"), QStringLiteral("5"));
  QTest::keyClick(&on<QComboBox>("cbLogTotalUnit"), Qt::Key_Down);
  ASSERT_EQ(on<QComboBox>("cbLogTotalUnit").currentText(), QStringLiteral(" hour"));

  // 500 ms typed without Enter (the brand's meters count in microseconds), then the unit one down.
  QComboBox& exposure = on<QComboBox>("cbExpTime");
  enter(exposure);
  QTest::keyClick(&exposure, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(&exposure, QStringLiteral("500000"));
  QTest::keyClick(&unit, Qt::Key_Down);

  EXPECT_EQ(unit.findText(QStringLiteral(" ms")), -1) << "no milliseconds beside 500 ms";
  EXPECT_EQ(unit.currentText(), QStringLiteral(" min"));
  EXPECT_EQ(on<QComboBox>("cbLogTotalValue").currentText(), QStringLiteral("5"));
  EXPECT_EQ(on<QComboBox>("cbLogTotalUnit").currentText(), QStringLiteral(" hour"));
  EXPECT_EQ(on<QLabel>("lblInterval").text(), QStringLiteral("1  min"));
  EXPECT_EQ(on<QLabel>("lblTotalCounts").text(), QStringLiteral("300"));
  EXPECT_EQ(on<QLabel>("lblTotaltime").text(), QStringLiteral("04:59:00"));
  EXPECT_TRUE(answers_.boxes.isEmpty()) << answers_.boxes.join(u',').toStdString();
}

// A setting the user works while a run goes: a key on it, a choice from its list, a click.
enum class Touch { Key, Pick, Click };

struct RunTouch {
  const char* name;
  bool byCount;
  const char* control;
  Touch touch;
};

class SettingsTouchedDuringARun : public LogRoads, public ::testing::WithParamInterface<RunTouch> {
 protected:
  void touch(const RunTouch& c) {
    if (c.touch == Touch::Click) return click(on<QToolButton>(c.control));
    QComboBox& box = on<QComboBox>(c.control);
    if (c.touch == Touch::Key) return QTest::keyClick(&box, Qt::Key_Down);
    pickFromList(box, (box.currentIndex() + 1) % box.count());
  }
};

// The run ends with the results it started for, however the settings are worked meanwhile, and
// the window closes afterwards.
TEST_P(SettingsTouchedDuringARun, LeaveTheRunItsCount) {
  const RunTouch& c = GetParam();
  sixResultsApart(c.byCount);
  click(on<QToolButton>("tbtnLogGo"));
  ASSERT_EQ(log().logRunning, 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return log().dataset().RowCount() >= 2; }, 10000));
  touch(c);
  EXPECT_TRUE(QTest::qWaitFor([&] { return log().finished(); }, 10000)) << "the run never ended";
  EXPECT_EQ(log().dataset().RowCount(), 6);
  EXPECT_EQ(log().logRunning, 0);
  EXPECT_TRUE(form_->close());
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SettingsTouchedDuringARun,
    ::testing::Values(RunTouch{"TimedUnitKey", false, "cbLogunit", Touch::Key},
                      RunTouch{"TimedUnitPick", false, "cbLogunit", Touch::Pick},
                      RunTouch{"TimedTotalKey", false, "cbLogTotalValue", Touch::Key},
                      RunTouch{"TimedTotalPick", false, "cbLogTotalValue", Touch::Pick},
                      RunTouch{"TimedTotalUnitKey", false, "cbLogTotalUnit", Touch::Key},
                      RunTouch{"TimedTotalUnitPick", false, "cbLogTotalUnit", Touch::Pick},
                      RunTouch{"TimedAutoExposure", false, "tbtnLogAuto", Touch::Click},
                      RunTouch{"CountedUnitKey", true, "cbLogunit", Touch::Key},
                      RunTouch{"CountedUnitPick", true, "cbLogunit", Touch::Pick},
                      RunTouch{"CountedAutoExposure", true, "tbtnLogAuto", Touch::Click}),
    [](const ::testing::TestParamInfo<RunTouch>& info) { return std::string(info.param.name); });

// A stopped run whose interval or total time is changed resumes counting down the new time,
// not the new time less what the run had used before it stopped.
struct NewTime {
  const char* name;
  const char* control;
  int countdownBase;  // the new run's seconds, and the one or two the page adds
};

class ATimeChangedWhileStopped : public LogRoads, public ::testing::WithParamInterface<NewTime> {};

TEST_P(ATimeChangedWhileStopped, IsCountedDownFromTheResume) {
  const NewTime& c = GetParam();
  click(on<QToolButton>("tbtnLogManual"));
  ASSERT_EQ(on<QLabel>("lblInterval").text(), QStringLiteral("1  sec"));
  ASSERT_EQ(on<QLabel>("lblTotalCounts").text(), QStringLiteral("60"));
  click(on<QToolButton>("tbtnLogGo"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return log().dataset().RowCount() >= 6; }, 15000));
  click(on<QToolButton>("tbtnLogStop"));
  ASSERT_EQ(log().logRunning, 0);
  const int before = log().dataset().RowCount();

  QTest::keyClick(&on<QComboBox>(c.control), Qt::Key_Down);
  QElapsedTimer sinceResume;
  sinceResume.start();
  click(on<QToolButton>("tbtnLogGo"));
  ASSERT_EQ(log().logRunning, 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return log().dataset().RowCount() > before; }, 5000));
  QTest::qWait(300);
  const int remaining = shownSeconds(on<QLabel>("lblRemain"));
  const double resumed = static_cast<double>(sinceResume.elapsed()) / 1000;
  EXPECT_LE(remaining, c.countdownBase - 1) << "a second went by before the first result";
  EXPECT_GE(remaining, c.countdownBase - resumed - 1) << "the time before the stop is counted again";
  click(on<QToolButton>("tbtnLogStop"));
}

INSTANTIATE_TEST_SUITE_P(Settings, ATimeChangedWhileStopped,
                         ::testing::Values(
                             // Every two seconds for a minute: 58 s from the first result to the last.
                             NewTime{"Interval", "cbLogInterval", 58 + 1},
                             // Every second for two minutes.
                             NewTime{"TotalValue", "cbLogTotalValue", 119 + 1},
                             // Every second for an hour.
                             NewTime{"TotalUnit", "cbLogTotalUnit", 3599 + 2}),
                         [](const ::testing::TestParamInfo<NewTime>& info) { return std::string(info.param.name); });

// A stopped run resumed by Start while the keyboard is in a setting's box, the box only entered
// or with a choice of its list typed without Enter: Start disables the box and the focus leaves
// it, which counts nothing again. The run measures what it owed, at its interval.
struct FocusAtResume {
  const char* name;
  bool byCount;
  const char* box;
  bool typed;  // the text of the box's next item typed over its own
};

class AResumeWithTheFocusInABox : public LogRoads, public ::testing::WithParamInterface<FocusAtResume> {};

TEST_P(AResumeWithTheFocusInABox, MeasuresWhatTheRunOwed) {
  const FocusAtResume& c = GetParam();
  sixResultsApart(c.byCount);
  click(on<QToolButton>("tbtnLogGo"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return log().dataset().RowCount() >= 2; }, 10000));
  click(on<QToolButton>("tbtnLogStop"));
  ASSERT_EQ(log().logRunning, 0);
  const int before = log().dataset().RowCount();

  QComboBox& box = on<QComboBox>(c.box);
  enter(box);
  if (c.typed) {
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&box, box.itemText((box.currentIndex() + 1) % box.count()));
  }
  ASSERT_TRUE(box.lineEdit()->hasFocus());
  const QString owed = on<QLabel>("lblRemainCounts").text();
  const QString total = on<QLabel>("lblTotalCounts").text();
  const QString interval = on<QLabel>("lblInterval").text();
  ASSERT_GT(owed.toInt(), 0);
  click(on<QToolButton>("tbtnLogGo"));
  ASSERT_EQ(log().logRunning, 1);
  EXPECT_EQ(log().scheduler().repeatCount, owed.toUInt());
  EXPECT_EQ(log().remainingCount(), owed.toInt());
  EXPECT_EQ(on<QLabel>("lblRemainCounts").text(), owed);
  EXPECT_EQ(on<QLabel>("lblTotalCounts").text(), total);
  EXPECT_EQ(on<QLabel>("lblInterval").text(), interval);
  EXPECT_TRUE(QTest::qWaitFor([&] { return log().finished(); }, 10000)) << "the run never ended";
  EXPECT_EQ(log().dataset().RowCount(), before + owed.toInt());
  EXPECT_EQ(log().logRunning, 0);
  EXPECT_TRUE(form_->close());
}

INSTANTIATE_TEST_SUITE_P(Runs, AResumeWithTheFocusInABox,
                         ::testing::Values(FocusAtResume{"CountedInTheCount", true, "cbCount", false},
                                           FocusAtResume{"CountedTypedCount", true, "cbCount", true},
                                           FocusAtResume{"CountedInTheInterval", true, "cbLogInterval", false},
                                           FocusAtResume{"CountedTypedInterval", true, "cbLogInterval", true},
                                           FocusAtResume{"CountedTypedExposure", true, "cbExpTime", true},
                                           FocusAtResume{"TimedInTheInterval", false, "cbLogInterval", false},
                                           FocusAtResume{"TimedTypedInterval", false, "cbLogInterval", true},
                                           FocusAtResume{"TimedInTheTotal", false, "cbLogTotalValue", false},
                                           FocusAtResume{"TimedTypedTotal", false, "cbLogTotalValue", true},
                                           FocusAtResume{"TimedTypedExposure", false, "cbExpTime", true}),
                         [](const ::testing::TestParamInfo<FocusAtResume>& info) {
                           return std::string(info.param.name);
                         });

// A total typed without Enter is counted once the user works the total's unit or the exposure,
// whether or not that changes them.
struct Recount {
  const char* name;
  std::function<void(QComboBox& unit, QComboBox& exposure)> touch;
};

class ATypedTotal : public LogRoads, public ::testing::WithParamInterface<Recount> {};

TEST_P(ATypedTotal, IsCountedOnceTheUserWorksTheUnitOrTheExposure) {
  click(on<QToolButton>("tbtnLogManual"));
  QComboBox& total = on<QComboBox>("cbLogTotalValue");
  enter(total);
  QTest::keyClick(&total, Qt::Key_A, Qt::ControlModifier);
  // Not one of the list's numbers, which the box would choose once it loses the focus.
  QTest::keyClicks(&total, QStringLiteral("11"));
  ASSERT_EQ(on<QLabel>("lblTotalCounts").text(), QStringLiteral("60")) << "not counted before Enter";

  QComboBox& unit = on<QComboBox>("cbLogTotalUnit");
  GetParam().touch(unit, on<QComboBox>("cbExpTime"));
  EXPECT_EQ(unit.currentText(), QStringLiteral(" min"));
  EXPECT_EQ(on<QLabel>("lblTotalCounts").text(), QStringLiteral("660"));
  EXPECT_EQ(on<QLabel>("lblTotaltime").text(), QStringLiteral("00:10:59"));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ATypedTotal,
    ::testing::Values(Recount{"AKeyOnTheUnitThatMovesNothing",
                              [](QComboBox& unit, QComboBox&) { QTest::keyClick(&unit, Qt::Key_X); }},
                      Recount{"TheUnitsListClosedOnItsChoice",
                              [](QComboBox& unit, QComboBox&) { pickFromList(unit, unit.currentIndex()); }},
                      Recount{"AKeyInTheExposure", [](QComboBox&, QComboBox& exposure) {
                                enter(exposure);
                                QTest::keyClick(&exposure, Qt::Key_End);
                              }}),
    [](const ::testing::TestParamInfo<Recount>& info) { return std::string(info.param.name); });

// A count over 10000 in counter mode: the interval grows in its unit, as the timer mode's does,
// and the count is what then spans the time asked for, less than an interval short of it.
struct OverLimit {
  const char* name;
  const char* exposureButton;
  int unitStepsUp;
  const char* count;
  const char* interval;
  const char* unit;
  const char* limitedCount;
  const char* totalTime;
  std::uint32_t intervalMs;
};

class CountsOverTheLimit : public LogRoads, public ::testing::WithParamInterface<OverLimit> {};

TEST_P(CountsOverTheLimit, KeepTheirTimeWithALongerInterval) {
  const OverLimit& c = GetParam();
  click(on<QToolButton>(c.exposureButton));
  for (int i = 0; i < c.unitStepsUp; ++i) QTest::keyClick(&on<QComboBox>("cbLogunit"), Qt::Key_Up);
  click(on<QRadioButton>("srbCount"));
  typeIntoBox(on<QComboBox>("cbCount"), QString::fromLatin1(c.count));

  EXPECT_EQ(on<QComboBox>("cbCount").currentText(), QString::fromLatin1(c.limitedCount));
  EXPECT_EQ(on<QComboBox>("cbLogInterval").currentText(), QString::fromLatin1(c.interval));
  EXPECT_EQ(on<QComboBox>("cbLogunit").currentText(), QString::fromLatin1(c.unit));
  EXPECT_EQ(on<QLabel>("lblInterval").text(),
            QString::fromLatin1(c.interval) + u' ' + QString::fromLatin1(c.unit));
  EXPECT_EQ(on<QLabel>("lblTotalCounts").text(), QString::fromLatin1(c.limitedCount));
  EXPECT_EQ(on<QLabel>("lblRemainCounts").text(), QString::fromLatin1(c.limitedCount));
  EXPECT_EQ(on<QLabel>("lblTotaltime").text(), QString::fromLatin1(c.totalTime));

  click(on<QToolButton>("tbtnLogGo"));
  ASSERT_EQ(log().logRunning, 1);
  EXPECT_EQ(log().scheduler().intervalMs, c.intervalMs);
  EXPECT_EQ(log().scheduler().repeatCount, QString::fromLatin1(c.limitedCount).toUInt());
  click(on<QToolButton>("tbtnLogStop"));
  EXPECT_EQ(answers_.unexpected, 0);
}

INSTANTIATE_TEST_SUITE_P(Runs, CountsOverTheLimit,
                         ::testing::Values(
                             // 19999 minutes asked; automatic exposure starts at 1 min.
                             OverLimit{"TwentyThousandAtOneMinute", "tbtnLogAuto", 0, "20000", "2", " min",
                                       "10000", "13 day 21:18:00", 120000},
                             // Manual exposure starts at 1 sec; one step up is the 500 ms of " ms".
                             OverLimit{"ThirtyThousandAtOneSecond", "tbtnLogManual", 0, "30000", "3", " sec",
                                       "10000", "08:19:57", 3000},
                             OverLimit{"TwentyThousandAtHalfASecond", "tbtnLogManual", 1, "20000", "1000",
                                       " ms", "10000", "02:46:39", 1000}),
                         [](const ::testing::TestParamInfo<OverLimit>& info) {
                           return std::string(info.param.name);
                         });

// The marks of the series from the second one on: each such series shown has labels, and no label
// covers another or leaves the plot.
void expectApartAndEverySeriesLabelled(TframeLog& log, const std::vector<TrendMark>& marks) {
  const QRect plot = TrendPlotArea(log.chart().rect());
  std::map<const TrendSeries*, int> labels;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    ++labels[marks[i].series];
    EXPECT_TRUE(plot.contains(marks[i].box)) << marks[i].text.toStdString();
    for (std::size_t j = i + 1; j < marks.size(); ++j)
      EXPECT_FALSE(marks[i].box.intersects(marks[j].box))
          << marks[i].series->title.toStdString() << " " << marks[i].text.toStdString() << " and "
          << marks[j].series->title.toStdString() << " " << marks[j].text.toStdString();
  }
  const std::vector<TrendSeries*>& series = log.chart().Series();
  int marked = 0;
  for (std::size_t n = 1; n < series.size(); ++n) {
    if (!series[n]->active) continue;
    ++marked;
    EXPECT_GE(labels[series[n]], 2) << series[n]->title.toStdString();
  }
  EXPECT_EQ(marked, 4) << "y, u', v' and CCT";
  EXPECT_EQ(labels.count(series.front()), 0u) << "none on the first series";
}

TEST_F(LogRoads, TheMarksOfAShortLogStandApart) {
  countedRun(10);
  click(on<QToolButton>("ssbMark"));
  ASSERT_TRUE(on<QToolButton>("ssbMark").isChecked());
  expectApartAndEverySeriesLabelled(log(), drawnMarks());

  click(on<QToolButton>("ssbMark"));
  EXPECT_TRUE(drawnMarks().empty());
}

// Half an hour of results half a second apart, the light drifting slowly, written as a log file.
QString halfHourLog(const QTemporaryDir& folder) {
  std::vector<std::unique_ptr<TLogTankQItem>> entries;
  for (int i = 0; i < 3600; ++i) {
    auto entry = NewQueueEntry<TLogTankQItem>();
    entry->name = QString::number(i + 1).rightJustified(4, u'0');
    entry->measured = 1;
    entry->timeText = QStringLiteral("2024/05/01_12:%1:%2")
                          .arg(i / 120, 2, 10, QLatin1Char('0'))
                          .arg(i / 2 % 60, 2, 10, QLatin1Char('0'));
    ColourResult& r = *entry->result;
    const double drift = std::sin(i / 300.0);
    r.yxy[1] = static_cast<float>(0.44 + 0.01 * drift);
    r.yxy[2] = static_cast<float>(0.40 + 0.008 * drift);
    r.yuvPrime[1] = static_cast<float>(0.25 + 0.005 * drift);
    r.yuvPrime[2] = static_cast<float>(0.52 + 0.004 * drift);
    r.cct = static_cast<float>(3000 + 150 * drift);
    r.illuminance = 500;
    entries.push_back(std::move(entry));
  }
  const QString path = folder.filePath(QStringLiteral("half-hour.xls"));
  EXPECT_TRUE(CreateLogFile(path, entries, 0, NumberSeparatorsOf(QLocale::system())));
  return path;
}

TEST_F(LogRoads, TheMarksOfALongLogAreThinnedAndStandApart) {
  QTemporaryDir folder;
  answers_.then(openFile(halfHourLog(folder)));
  click(on<QToolButton>("tbtnLoadLog"));
  ASSERT_EQ(log().logQueue().Entries().size(), 3600u);
  click(on<QToolButton>("ssbMark"));
  const std::vector<TrendMark>& marks = drawnMarks();
  expectApartAndEverySeriesLabelled(log(), marks);
  EXPECT_LT(marks.size(), 200u) << "thinned";
}

// A log the program wrote, loaded back damaged: a file refused whole says why after its path and
// never that the log was loaded; a last row cut short is left out saying why while the others load.
TEST_F(LogRoads, ADamagedLogSaysWhyItOrItsRowIsRefused) {
  countedRun(3);
  QTemporaryDir folder;
  const QString saved = folder.filePath(QStringLiteral("written.xls"));
  ASSERT_TRUE(CreateLogFile(saved, log().logQueue().Entries(), 1, NumberSeparatorsOf(QLocale::system())));
  const std::string written = ReadFileBytes(saved).value_or("");
  click(on<QToolButton>("tbtnDeleteLog"));
  ASSERT_TRUE(log().logQueue().Entries().empty());

  const std::string titles = written.substr(0, written.find("\r\n"));
  const auto column600 = std::count(titles.begin(), titles.begin() + static_cast<std::ptrdiff_t>(titles.find("600nm")), '\t') + 1;
  struct Case {
    const char* file;
    std::string text;
    QString why;
  };
  const Case refusedWhole[] = {
      {"semicolons.xls", WithSemicolons(written), text("M_READ_SEMICOLONS")},
      {"unicode.xls", AsUtf16(written), text("M_READ_TABLE_WORKBOOK")},
      {"deleted-column.xls", WithoutColumn(written, "600nm(mW/m^2)"),
       text("M_READ_SPECTRUM_TITLES").arg(QString::number(column600), QStringLiteral("601nm(mW/m^2)"), QStringLiteral("600"))},
  };
  const QString title = QString::fromLatin1(kProductTitle) + u'|';
  for (const Case& c : refusedWhole) {
    SCOPED_TRACE(c.file);
    const QString path = folder.filePath(QString::fromLatin1(c.file));
    ASSERT_TRUE(SaveFileBytes(path, c.text));
    answers_.boxes.clear();
    answers_.then(openFile(path));
    click(on<QToolButton>("tbtnLoadLog"));
    EXPECT_TRUE(log().logQueue().Entries().empty());
    EXPECT_EQ(answers_.boxes, QStringList{title + text("M_LOG_LOAD_WRONG_FILE") + u'\n' + path + u'\n' + c.why});
  }

  const QString cut = folder.filePath(QStringLiteral("cut.xls"));
  ASSERT_TRUE(SaveFileBytes(cut, LastRowCut(written, "700nm(mW/m^2)")));
  answers_.boxes.clear();
  answers_.then(openFile(cut));
  click(on<QToolButton>("tbtnLoadLog"));
  EXPECT_EQ(log().logQueue().Entries().size(), 2u) << "the whole rows";
  EXPECT_EQ(answers_.boxes, (QStringList{title + text("M_LOG_LOAD_SUCCESS"),
                                         title + text("M_READ_ROWS_REFUSED") + u'\n' + cut + u'\n' +
                                             text("M_READ_NO_LINE_END").arg(QStringLiteral("4"))}));
}

}  // namespace
}  // namespace orva::testing
