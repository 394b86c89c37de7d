// Every simulated model measured on every page that measures, through the main window with clicks
// and keys, under one lamp whose colour temperature each result must give back where the page
// shows it. The device list shows only the brand's meters, so the model's meter follows one of
// them and Select All connects both: the view's single capture and one cycle of its continuous
// capture measure both. The logging, binning, checker and transmittance pages are handed the
// model's meter as the window hands them the first meter of a connection; the averaged capture
// measures the view's first meter, the brand's. Every generation of the command set and both
// units of exposure time go this way.
// The engine first: it names members "slots", which Qt's headers define away.
#include "app/periodic/chk_tank_q.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <string>

#include "binning/frame_bin.h"
#include "binning/frame_checker.h"
#include "connect_support.h"
#include "instrument/device/model_table.h"
#include "instrument/sim/sim_light_source.h"
#include "instrument/sim/sim_sensor_model.h"
#include "lamp_cct.h"
#include "logging/frame_log.h"
#include "modal_answers.h"
#include "shell/dark_form.h"
#include "tests/fixtures/sim_model_names.h"
#include "road_support.h"
#include "typed_box.h"
#include "view/page/frm_view.h"
#include "view/record_table/frm_sp_data.h"
#include "view/record_table/sp_exp_fields.h"
#include "view/transm/fr_transm.h"
#include "view_road_fixture.h"

namespace orva::testing {
namespace {

// The lamp every meter measures (illuminant A), and how far a result may be from its colour
// temperature.
const SimLightSource kLamp = SimPlanckianLamp(2856, 50);
constexpr double kCctTolerance = 0.03;
// The first protocol whose command set asks a meter for its sensor head.
constexpr std::uint16_t kFirstHeadQueryVersion = 262;
const QString kBrandSerial = QStringLiteral("ORVA0001");

// The first number of a shown text ("2856", "2856 K", "99.87%"), with a point or a comma.
double shownNumber(const QString& text) {
  const QRegularExpressionMatch number = QRegularExpression(QStringLiteral("-?\\d+([.,]\\d+)?")).match(text);
  return number.hasMatch() ? number.captured().replace(u',', u'.').toDouble() : -1;
}

int cctField() {
  for (int field = kSpExpFirstValueField; field < kSpExpFieldCount; ++field)
    if (kSpExpFields[static_cast<std::size_t>(field)].name == "CCT") return field;
  return -1;
}

// The value label beside the first name label that reads `name`, of the rows `names` and `values`
// numbered 1 to `rows`.
QString valueBeside(const QWidget& page, const char* names, const char* values, int rows, const QString& name) {
  for (int row = 1; row <= rows; ++row) {
    const auto* label = page.findChild<QLabel*>(QLatin1String(names) + QString::number(row));
    if (label && label->text() == name)
      return widget<QLabel>(page, (QByteArray(values) + QByteArray::number(row)).constData()).text();
  }
  ADD_FAILURE() << "no " << name.toStdString() << " shown";
  return {};
}

class EveryModelRoad : public ViewRoadTest, public ::testing::WithParamInterface<SimModelProfile> {
 protected:
  void SetUp() override {
    ViewRoadTest::SetUp();
    plugProgramMeters(1);
    // The model's meter as the program simulates it: it sees through the sensor its calibration
    // files describe, behind its shutter when it has one.
    const SimMeterConfig config = SimModelMeterConfig(GetParam(), 2);
    SimSensorConfig sensor = SimModelSensorConfig(config);
    sensor.builtInShutter = GetParam().builtInShutter;
    bridge_->plug(config)->withOptics([&](SimOptics& optics) { optics.setSensor(sensor); });
    for (const auto& meter : bridge_->meters()) meter->withOptics([](SimOptics& optics) { optics.setLight(kLamp); });
    modelSerial_ = QString::fromStdString(config.serialNumber);
    // A queue entry keeps the first eight characters of a serial.
    keptSerial_ = modelSerial_.left(8);

    form_ = makeListedForm();
    form_->resize(1280, 720);
    form_->show();
    QApplication::processEvents();
  }
  QTableView& grid() const { return *view().frmSpData1->dbgTank; }

  void expectLampCct(double cct, const std::string& where) const {
    EXPECT_NEAR(cct, lamp_, lamp_ * kCctTolerance) << where;
  }
  // The entry's CCT as its row in the record table shows it.
  double tableCct(const TSPTankQItem& entry) const {
    const QAbstractItemModel& model = *grid().model();
    for (int row = 0; row < model.rowCount(); ++row)
      if (model.index(row, kSpExpNameField).data().toString() == entry.name.text())
        return shownNumber(model.index(row, cctField()).data().toString());
    ADD_FAILURE() << "no row for " << entry.name.text().toStdString();
    return -1;
  }
  QStringList newestSerials(std::size_t count) const {
    QStringList serials;
    for (std::size_t i = entries().size() - std::min(count, entries().size()); i < entries().size(); ++i)
      serials << entries()[i]->serial.text();
    return serials;
  }
  // The newest record of each meter, from the newest `count` entries, read where the view shows it.
  void expectNewestRows(std::size_t count, const std::string& capture) const {
    ASSERT_GE(entries().size(), count) << capture;
    for (std::size_t i = entries().size() - count; i < entries().size(); ++i) {
      const TSPTankQItem& entry = *entries()[i];
      const std::string where = capture + ", " + entry.serial.text().toStdString();
      expectLampCct(entry.result->cct, where);
      expectLampCct(tableCct(entry), where + " in the record table");
    }
  }
  // The texts of the boxes shown since the last look, which must be `expected`.
  void expectSaid(const std::string& step, const QStringList& expected = {}) {
    QStringList said = boxes_.messages;
    for (const QString& box : answers_.boxes) said << box.section(u'|', 1);
    EXPECT_EQ(said, expected) << step << ": " << said.join(u'|').toStdString();
    EXPECT_EQ(answers_.unexpected, 0) << step;
    boxes_.messages.clear();
    answers_.boxes.clear();
  }
  QString text(const char* key) const { return form_->GetMsg(QLatin1String(key), form_->languageCode()); }

  // A model with a detachable sensor head whose command set cannot ask for it (before protocol
  // 262) is never measured: every capture is refused with the sensor message.
  bool headUnknown() const {
    return DevModelOfType(GetParam().typeCode).sensorHead && GetParam().protocolVersion < kFirstHeadQueryVersion;
  }
  // Nothing more is to be expected of the step's `captures` once they were refused.
  bool refusedAsHeadless(const std::string& step, int captures = 1) {
    if (!headUnknown()) return false;
    expectSaid(step, QStringList(captures, QStringLiteral("Sensor is not connected. Please check it first.")));
    return true;
  }

  // The model's meter as the library keeps it open.
  std::shared_ptr<DeviceContext> modelMeter() const {
    for (const auto& device : DevMgrSnapshot())
      if (DeviceTextView(device->serialNumber) == modelSerial_.toStdString()) return device;
    return nullptr;
  }

  void connectBothAndCalibrate() {
    tick(*form_->MultiCheck);
    click(form_->btnConnect);
    ASSERT_EQ(form_->connectedDevices().size(), 2u) << "the brand's meter and the one that follows it";
    if (form_->darkForm()->isVisible()) {
      EXPECT_EQ(form_->darkForm()->slbCaption->text(), QStringLiteral("Dark calibration finished."));
      click(form_->darkForm()->sbtnCommit);
    }
    // A meter without a shutter is covered at the program's word.
    boxes_.messages.removeAll(
        QStringLiteral("Cover the sensor of the meter so that no light reaches it, then press OK."));
    expectSaid("connect");
  }

  ModalAnswers answers_;
  QString modelSerial_;
  QString keptSerial_;
  const double lamp_ = lampCct(kLamp);
};

TEST_P(EveryModelRoad, EveryPageMeasuresTheLamp) {
  connectBothAndCalibrate();

  // The view measures both meters at once.
  showPage(*form_, form_->fsVIEW);
  click(view().sbtnCapture);
  if (!refusedAsHeadless("single capture")) {
    EXPECT_EQ(newestSerials(entries().size()), (QStringList{kBrandSerial, keptSerial_}));
    expectNewestRows(entries().size(), "single capture");
    expectSaid("single capture");
  }

  // One cycle of the continuous capture after its starting capture.
  QSignalSpy refreshes(grid().model(), &QAbstractItemModel::dataChanged);
  const std::size_t beforeRun = entries().size();
  click(view().sbtnConCapture);
  if (!refusedAsHeadless("continuous capture")) {
    ASSERT_EQ(view().continuousCaptureRunning, 1);
    const std::size_t started = entries().size() - beforeRun;
    EXPECT_EQ(newestSerials(started), (QStringList{kBrandSerial, keptSerial_})) << "the starting capture";
    // A run that ends by itself has failed: no need to wait for its cycle.
    const int wanted = static_cast<int>(refreshes.count() + started);
    const auto drawnOrEnded = [&] { return refreshes.count() >= wanted || view().continuousCaptureRunning == 0; };
    EXPECT_TRUE(QTest::qWaitFor(drawnOrEnded, kMeterWait) && refreshes.count() >= wanted) << "a cycle is drawn";
    if (view().continuousCaptureRunning == 1) click(view().sbtnConCapture);
    expectSaid("continuous capture");
    ASSERT_EQ(view().continuousCaptureRunning, 0);
    expectNewestRows(started, "continuous capture");
  }

  // Another page keeps the first meter alone; the pages that measure one meter are handed the
  // model's, as the window hands them the first meter of a connection.
  showPage(*form_, form_->fsLOG);
  ASSERT_EQ(form_->connectedDevices().size(), 1u);
  ASSERT_NE(modelMeter(), nullptr);
  form_->AttachPages(modelMeter());
  expectSaid("hand-over");

  TframeLog& log = *form_->frameLog();
  click(widget<QRadioButton>(log, "srbCount"));
  typeIntoBox(widget<QComboBox>(log, "cbCount"), QStringLiteral("1"));
  click(widget<QToolButton>(log, "tbtnLogGo"));
  if (!refusedAsHeadless("log")) {
    ASSERT_EQ(log.logRunning, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.finished(); }, kMeterWait)) << "one result logged";
    const TrendSeries* logged = log.chartManager().FindSeries(QStringLiteral("CCT"));
    ASSERT_NE(logged, nullptr);
    ASSERT_EQ(logged->Points().size(), 1u);
    expectLampCct(logged->Points().front().y(), "log, on the trend chart");
    expectSaid("log", {text("M_LOG_RECORD_IS_STOP")});
  }

  showPage(*form_, form_->fsBIN);
  TframeBin& bin = *form_->frameBin();
  click(widget<QToolButton>(bin, "sbtnBinCapture"));
  if (!refusedAsHeadless("bin")) {
    ASSERT_EQ(bin.queue().Entries().size(), 1u);
    expectLampCct(bin.queue().Entries().front()->result->cct, "bin");
    expectLampCct(shownNumber(valueBeside(bin, "slName", "slValue", 5, QStringLiteral("CCT"))), "bin, shown");
    expectSaid("bin");
  }

  showPage(*form_, form_->fsCHECKER);
  TframeChecker& checker = *form_->frameChecker();
  click(widget<QToolButton>(checker, "sbtnChkCapture"));
  if (!refusedAsHeadless("checker")) {
    ASSERT_NE(checker.lastEntry(), nullptr);
    expectLampCct(checker.lastEntry()->result->cct, "checker");
    expectLampCct(shownNumber(valueBeside(checker, "sFea", "sVal", 8, QStringLiteral("CCT"))), "checker, shown");
    expectSaid("checker");
  }

  // The same lamp as template and as sample lets all of it through.
  showPage(*form_, form_->fsTRANSMIT);
  TfrTransm& transmit = *form_->frTransm();
  click(widget<QToolButton>(transmit, "tbtnTemplate"));
  click(widget<QToolButton>(transmit, "tbtnInspection"));
  if (!refusedAsHeadless("transmittance", 2)) {
    ASSERT_EQ(transmit.queue().Entries().size(), 2u);
    for (const auto& entry : transmit.queue().Entries()) expectLampCct(entry->result->cct, "transmittance");
    EXPECT_NEAR(shownNumber(widget<QLabel>(transmit, "transmit_value").text()), 100, 100 * kCctTolerance)
        << "transmittance, shown";
    expectSaid("transmittance");
  }

  // Back on the view, which now has the first meter alone, the averaged capture: its hidden word
  // typed into the exposure box brings it (and the box's wrong-time message, as for any word).
  showPage(*form_, form_->fsVIEW);
  click(view().sbtnManual);
  typeIntoBox(*view().cbExpTime, QStringLiteral("sum up"));
  ASSERT_TRUE(view().sSpeedButton2->isVisible());
  expectSaid("hidden word", {text("M_VIEW_WRONG_EXPORE_TIME")});
  // The box's 1000 us would fill the sensor under this lamp; Auto chose a time below that before.
  typeIntoBox(*view().cbExpTime, QStringLiteral("300"));
  ASSERT_EQ(view().cbExpTime->currentText(), QStringLiteral("300 us"));
  expectSaid("exposure");
  const std::size_t beforeAveraged = entries().size();
  click(view().sSpeedButton2);
  EXPECT_EQ(newestSerials(entries().size() - beforeAveraged), QStringList{kBrandSerial}) << "the first meter";
  expectNewestRows(entries().size() - beforeAveraged, "averaged capture");
  expectSaid("averaged capture");
}

INSTANTIATE_TEST_SUITE_P(SimulatedModels, EveryModelRoad, ::testing::ValuesIn(SimModelProfiles()),
                         test::SimModelCaseName);

}  // namespace
}  // namespace orva::testing
