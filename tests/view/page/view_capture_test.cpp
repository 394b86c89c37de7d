// The measurement view's single and averaged captures on simulated meters, through its buttons
// and boxes: no meter, one meter drawn everywhere, several meters with an over-exposed one, the
// exposure list and typed times, the hidden averaged capture.
#include <QLabel>
#include <algorithm>
#include <mutex>

#include "app/tasks/measure_device.h"
#include "tests/view/page/view_page_fixture.h"
#include "view/cie/sp_exp_cie.h"
#include "view/quick/frm_basic.h"
#include "view/quick/frm_quick_view.h"
#include "view/record_table/sp_exp_cds.h"
#include "view/spectrum/sp_exp_sptm.h"

namespace orva::testing {
namespace {

// The millisecond meter and the microsecond meter of these tests.
constexpr const char* kMillisecondModel = "JB311";
constexpr const char* kMicrosecondModel = "PY310A";

void quiet(SimSensorConfig& sensor) { sensor.noise = 0; }

double highestPoint(const ChartSeries& series) {
  double highest = 0;
  for (const QPointF& point : series.points) highest = std::max(highest, point.y());
  return highest;
}

class ViewCapture : public ViewPageTest {
 protected:
  const CiePoint* point(TSpExpCIE* painter, const QString& name) const { return painter->FindPoint(name); }
};

TEST_F(ViewCapture, WithoutAMeterNothingIsMeasuredAndTheUserIsToldToConnect) {
  page_.sbtnCapture->click();
  EXPECT_EQ(boxes_.messages, QStringList{message("M_DEV_CONNECT_FIRST")});
  EXPECT_EQ(page_.CaptureOnce(), nullptr);
  EXPECT_EQ(boxes_.messages.size(), 2);
  EXPECT_TRUE(page_.queue().Entries().empty());
  EXPECT_EQ(rows(), 0);
  EXPECT_EQ(boxes_.beeps, 0);
  // An empty list is no list.
  const TfrmView::DeviceList none;
  hand(none);
  page_.sbtnCapture->click();
  EXPECT_EQ(boxes_.messages.last(), message("M_DEV_CONNECT_FIRST"));
}

TEST_F(ViewCapture, OneMeterGivesRowZeroOneLineAtOneACrossOnEachDiagramTheBasicValuesAndOneBeep) {
  hand({meters_.plug("ONE1", kMillisecondModel, SimWhiteLed(5), quiet)});
  page_.sbtnCapture->click();
  ASSERT_TRUE(boxes_.messages.isEmpty()) << boxes_.messages.join(QLatin1Char('|')).toStdString();
  ASSERT_EQ(rows(), 1);
  EXPECT_EQ(rowName(0), QStringLiteral("0000"));
  EXPECT_EQ(cell(0, kSpExpSnField).toString(), QStringLiteral("ONE1"));
  const TSPTankQItem* entry = page_.queue().Find(u"0000");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(page_.currentEntry(), entry);
  EXPECT_EQ(page_.queue().latestEntries[0], entry);

  const ChartSeries* line = page_.sptm()->FindSeries(QStringLiteral("0000"));
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->active);
  EXPECT_NEAR(highestPoint(*line), 1.0, 1e-6);
  EXPECT_EQ(page_.sptm()->series().size(), 1u);

  for (TSpExpCIE* painter : {page_.cie1931(), page_.cie1976()}) {
    const CiePoint* cross = point(painter, QStringLiteral("0000"));
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(cross->shown, 1);
  }
  EXPECT_NEAR(point(page_.cie1931(), QStringLiteral("0000"))->first, entry->result->yxy[1], 1e-6);

  const TfrmBasic* basic = page_.frmQuickView1->basic();
  EXPECT_EQ(basic->valueLabel(0)->text(), QStringLiteral("%1K").arg(entry->result->cct));
  EXPECT_EQ(basic->valueLabel(1)->text(), QString::number(entry->result->yxy[1], 'f', 4));
  EXPECT_EQ(boxes_.beeps, 1);
  EXPECT_TRUE(boxes_.warnings.isEmpty());
}

TEST_F(ViewCapture, ThreeMetersMakeThreeEntriesTheLastCurrentAndOneBoxForTheOverExposedOne) {
  // The second meter's light fills its sensor beyond full scale at the manual 100 ms.
  hand({meters_.plug("M1", kMillisecondModel, SimWhiteLed(5), quiet),
        meters_.plug("M2", kMillisecondModel, SimWhiteLed(50000), quiet),
        meters_.plug("M3", kMillisecondModel, SimWhiteLed(5), quiet)});
  page_.sbtnManual->click();
  ASSERT_FALSE(page_.sbtnAuto->isChecked());
  page_.sbtnCapture->click();
  ASSERT_EQ(rows(), 3);
  EXPECT_EQ(page_.queue().Entries().size(), 3u);
  EXPECT_EQ(boxes_.warnings,
            QStringList{message("M_WARNING") + QStringLiteral("|M2 is over exposure.|cancel")});
  EXPECT_EQ(boxes_.beeps, 1);
  EXPECT_EQ(page_.currentEntry(), page_.queue().Find(u"0002"));
  for (int i = 0; i < 3; ++i) {
    const QString name = QStringLiteral("000%1").arg(i);
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(page_.queue().latestEntries[static_cast<std::size_t>(i)], page_.queue().Find(name));
    EXPECT_EQ(page_.sptm()->FindSeries(name)->active, i == 2) << "only the last stays drawn";
    EXPECT_EQ(page_.cie1931()->FindPoint(name)->shown, i == 2 ? 1 : 0);
  }
}

TEST_F(ViewCapture, AMeterThatFailsIsReportedAndNothingOfItIsQueuedDrawnOrBeepedFor) {
  hand({meters_.plug("GONE", kMillisecondModel, SimWhiteLed(5), quiet)});
  meters_.pull("GONE");
  EXPECT_EQ(page_.CaptureOnce(), nullptr);
  EXPECT_EQ(boxes_.messages, QStringList{message("M_VIEW_CAPTURE_FAILED") + QStringLiteral(" GONE")});
  EXPECT_TRUE(page_.queue().Entries().empty());
  EXPECT_EQ(rows(), 0);
  EXPECT_TRUE(page_.sptm()->series().empty());
  EXPECT_EQ(boxes_.beeps, 0);
  EXPECT_TRUE(boxes_.warnings.isEmpty());
}

TEST_F(ViewCapture, ASensorHeadMissingOnAnyMeterStopsTheCaptureBeforeAnythingIsMeasured) {
  const auto plain = meters_.plug("P1", kMillisecondModel, SimWhiteLed(5), quiet);
  const auto headed = meters_.plug("H1", "RU310A", SimWhiteLed(5), quiet);
  meters_.setHeadAttached("H1", false);
  hand({plain, headed});
  page_.sbtnCapture->click();
  EXPECT_EQ(boxes_.messages, QStringList{QStringLiteral("Sensor is not connected. Please check it first.")});
  EXPECT_TRUE(page_.queue().Entries().empty());
  EXPECT_EQ(boxes_.beeps, 0);
  meters_.setHeadAttached("H1", true);
  boxes_.messages.clear();
  page_.sbtnCapture->click();
  EXPECT_EQ(rows(), 2) << boxes_.messages.join(QLatin1Char('|')).toStdString();
}

// The second meter is still busy with another task for longer than the page waits: it gets no
// entry and a message, keeps its flicker analyser, and its late measurement writes only into
// storage of its own (the records of the capture are gone by then).
TEST_F(ViewCapture, AMeterSlowerThanTheTimeOutGetsNoEntryAndItsLateMeasurementTouchesNothingOfThePage) {
  const auto quick = meters_.plug("FAST", kMillisecondModel, SimWhiteLed(5), quiet);
  const auto slow = meters_.plug("SLOW", kMillisecondModel, SimWhiteLed(5), quiet);
  hand({quick, slow});
  page_.sbtnCapture->click();
  ASSERT_EQ(rows(), 2);
  const FlickerAnalyzer* quickAnalyser = quick->flickerDriver.analyzer.get();
  const FlickerAnalyzer* slowAnalyser = slow->flickerDriver.analyzer.get();
  ASSERT_NE(slowAnalyser, nullptr);
  EXPECT_EQ(slowAnalyser->sampleRate, 8192u);

  std::unique_lock busy(slow->taskLock);
  const auto before = pageClock_.elapsed();
  const TSPTankQItem* newest = page_.CaptureOnce();
  EXPECT_GE(pageClock_.elapsed() - before, std::chrono::seconds(60));
  ASSERT_NE(newest, nullptr);
  EXPECT_EQ(newest->serial.text(), QStringLiteral("FAST"));
  EXPECT_EQ(rows(), 3);
  EXPECT_EQ(page_.queue().latestEntries[1], page_.queue().Find(u"0001"))
      << "the slow meter's entry stays the last";
  EXPECT_EQ(boxes_.messages, QStringList{message("M_VIEW_CAPTURE_TIMEOUT") + QStringLiteral(" SLOW")});
  EXPECT_NE(quick->flickerDriver.analyzer.get(), quickAnalyser);
  EXPECT_EQ(slow->flickerDriver.analyzer.get(), slowAnalyser) << "an analyser in use is not replaced";
  EXPECT_EQ(boxes_.beeps, 2);

  // The late thread measures now; the next capture waits for it and takes both meters again.
  busy.unlock();
  boxes_.messages.clear();
  ASSERT_NE(page_.CaptureOnce(), nullptr);
  EXPECT_TRUE(boxes_.messages.isEmpty()) << boxes_.messages.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(rows(), 5);
  EXPECT_EQ(page_.queue().latestEntries[1]->serial.text(), QStringLiteral("SLOW"));
}

TEST_F(ViewCapture, TheExposureListFollowsTheFirstMeterAndManualIsRefusedForMixedUnits) {
  const auto ms = meters_.plug("MS1", kMillisecondModel, SimWhiteLed(5));
  const auto us = meters_.plug("US1", kMicrosecondModel, SimWhiteLed(5));
  const auto us2 = meters_.plug("US2", kMicrosecondModel, SimWhiteLed(5));
  ASSERT_NE(us->microsecondExposure, 0);
  ASSERT_EQ(ms->microsecondExposure, 0);

  hand({ms, us});
  EXPECT_TRUE(page_.mixedUnits());
  EXPECT_EQ(page_.cbExpTime->count(), 23);
  EXPECT_EQ(page_.cbExpTime->currentText(), QStringLiteral("100 ms"));
  page_.sbtnManual->click();
  EXPECT_EQ(boxes_.messages, QStringList{message("M_AUTOMODE_ONLY")});
  EXPECT_TRUE(page_.sbtnAuto->isChecked());
  EXPECT_FALSE(page_.sbtnManual->isChecked());
  EXPECT_FALSE(page_.cbExpTime->isEnabled());
  EXPECT_EQ(page_.GetExposureCode(), 13);

  hand({us, us2, us});
  EXPECT_FALSE(page_.mixedUnits());
  EXPECT_EQ(page_.cbExpTime->count(), 35);
  EXPECT_EQ(page_.cbExpTime->currentIndex(), 7);
  EXPECT_EQ(page_.cbExpTime->currentText(), QStringLiteral("1000 us"));
  page_.sbtnManual->click();
  EXPECT_TRUE(page_.cbExpTime->isEnabled());
  EXPECT_EQ(page_.GetExposureCode(), 1000);

  hand({ms}, 0);
  EXPECT_EQ(page_.cbExpTime->count(), 42);
  EXPECT_EQ(page_.cbExpTime->itemText(41), QStringLiteral("20000 ms"));
  EXPECT_TRUE(page_.sbtnAuto->isChecked()) << "every hand-over returns to automatic mode";
  EXPECT_EQ(page_.GetExposureCode(), 13);
}

TEST_F(ViewCapture, TypedExposureTimesAreTakenOrRefusedByTheMetersUnitAndWording) {
  const auto ms = meters_.plug("MS1", kMillisecondModel, SimWhiteLed(5));
  const auto us = meters_.plug("US1", kMicrosecondModel, SimWhiteLed(5));
  struct Case {
    const char* typed;
    bool microseconds;
    std::uint8_t illuminance;
    const char* shown;
    std::int32_t code;
    bool refused;
  };
  for (const Case c :
       {Case{"1500", false, 0, "1500 ms", 1500, false}, Case{"1500", false, 1, "100 ms", 100, true},
        Case{"5", false, 1, "100 ms", 100, true}, Case{"6", false, 1, "6 ms", 6, false},
        Case{"20000", false, 0, "20000 ms", 20000, false}, Case{"99999999999", false, 0, "100 ms", 100, true},
        Case{"299", true, 1, "1000 us", 1000, true}, Case{"300", true, 1, "300 us", 300, false},
        Case{"1000000", true, 1, "1000000 us", 1000000, false},
        Case{"4294967596", true, 1, "1000 us", 1000, true}}) {
    SCOPED_TRACE(c.typed);
    hand({c.microseconds ? us : ms}, c.illuminance);
    page_.sbtnManual->click();
    boxes_.messages.clear();
    typeAndEnter(page_.cbExpTime, QLatin1String(c.typed));
    EXPECT_EQ(page_.cbExpTime->currentText(), QLatin1String(c.shown));
    EXPECT_EQ(page_.exposureCode(), c.code);
    EXPECT_EQ(page_.GetExposureCode(), c.code);
    EXPECT_EQ(boxes_.messages, c.refused ? QStringList{message("M_VIEW_WRONG_EXPORE_TIME")} : QStringList{});
    if (c.refused && c.microseconds) {
      EXPECT_EQ(page_.cbExpTime->currentIndex(), 7);
    }
  }
  // Enter in a sampling box checks the exposure box too; automatic mode answers 13 whatever it shows.
  hand({ms}, 1);
  page_.cbExpTime->setEditText(QStringLiteral("3"));
  typeAndEnter(page_.cbSampleFreq, page_.cbSampleFreq->currentText());
  EXPECT_EQ(page_.cbExpTime->currentText(), QStringLiteral("100 ms"));
  EXPECT_EQ(page_.GetExposureCode(), 13);
}

TEST_F(ViewCapture, TheHiddenWordsShowAndHideTheAveragedCaptureOfTheFirstMeter) {
  hand({meters_.plug("AV1", kMillisecondModel, SimWhiteLed(5), quiet),
        meters_.plug("AV2", kMillisecondModel, SimWhiteLed(5), quiet)});
  EXPECT_FALSE(page_.sSpeedButton2->isVisible());
  // The box takes typing in manual mode only.
  page_.sbtnManual->click();
  typeAndEnter(page_.cbExpTime, QStringLiteral("sum up"));
  EXPECT_TRUE(page_.sSpeedButton2->isVisible());
  EXPECT_TRUE(page_.sComboBox1->isVisible());
  EXPECT_EQ(page_.sComboBox1->count(), 10);
  EXPECT_EQ(boxes_.messages, QStringList{message("M_VIEW_WRONG_EXPORE_TIME")});
  EXPECT_EQ(page_.cbExpTime->currentText(), QStringLiteral("100 ms"));

  page_.sComboBox1->setCurrentIndex(2);
  page_.sSpeedButton2->click();
  ASSERT_EQ(rows(), 1);
  const TSPTankQItem* entry = page_.queue().Find(u"0000");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->serial.text(), QStringLiteral("AV1"));
  EXPECT_EQ(page_.queue().latestEntries[0], entry);
  EXPECT_EQ(page_.currentEntry(), entry);
  EXPECT_NEAR(highestPoint(*page_.sptm()->FindSeries(QStringLiteral("0000"))), 1.0, 1e-6);
  EXPECT_EQ(boxes_.beeps, 1);

  passSound_ = 0;
  page_.sComboBox1->setEditText(QStringLiteral("99999999999"));
  page_.sSpeedButton2->click();
  EXPECT_EQ(boxes_.messages.last(), message("M_VIEW_INPUT_POSITIVE_INTEGER"));
  page_.sComboBox1->setCurrentIndex(0);
  page_.sSpeedButton2->click();
  EXPECT_EQ(rows(), 2);
  EXPECT_EQ(boxes_.beeps, 1) << "no sound with the flag off";
  EXPECT_FALSE(page_.sptm()->FindSeries(QStringLiteral("0000"))->active);

  typeAndEnter(page_.cbExpTime, QStringLiteral("sum nix"));
  EXPECT_FALSE(page_.sSpeedButton2->isVisible());
  EXPECT_FALSE(page_.sComboBox1->isVisible());
  typeAndEnter(page_.cbExpTime, QStringLiteral("Sum up"));
  EXPECT_FALSE(page_.sSpeedButton2->isVisible()) << "the words are compared exactly";
}

}  // namespace
}  // namespace orva::testing
