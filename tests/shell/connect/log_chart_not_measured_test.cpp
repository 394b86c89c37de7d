// The LOG page's chart with quantities not measured, on the main window with a meter whose protocol
// has no flicker commands: its results come to the chart from a run (the table's newest row) and
// from a log file the user opens (the log's entries). Neither scale reaches -999, and the line
// leaves a gap where a value is missing.
// The engine first: it names members "slots", which Qt's headers define away.
#include "app/periodic/chk_tank_q.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLocale>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <array>

#include "connect_support.h"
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

void clickOn(QWidget& target) { QTest::mouseClick(&target, Qt::LeftButton); }

// Twelve results: Duv measured, not measured for the middle four; CRI and flicker never measured.
QString mixedLog(const QTemporaryDir& folder) {
  std::vector<std::unique_ptr<TLogTankQItem>> entries;
  for (int i = 0; i < 12; ++i) {
    auto entry = NewQueueEntry<TLogTankQItem>();
    entry->name = QString::number(i + 1).rightJustified(4, u'0');
    entry->measured = 1;
    entry->timeText = QStringLiteral("2024/05/01_12:00:%1").arg(i, 2, 10, QLatin1Char('0'));
    ColourResult& r = *entry->result;
    r.yxy[1] = 0.44F;
    r.cct = 2900;
    r.duv = i >= 4 && i < 8 ? NotMeasured : 0.001F * static_cast<float>(i % 3 + 1);
    r.percentFlicker = NotMeasured;
    r.ra = NotMeasured;
    entries.push_back(std::move(entry));
  }
  const QString path = folder.filePath(QStringLiteral("mixed.xls"));
  EXPECT_TRUE(CreateLogFile(path, entries, 0, NumberSeparatorsOf(QLocale::system())));
  return path;
}

enum class ChartRoad { Run, File };

// Where the results come from, the quantity they never measure (flicker has no field in the log
// table a run extends the chart from, nor a column in the log file, which reads it as 0), and the
// boxes the user unticks to leave only Duv and that quantity shown.
struct Case {
  ChartRoad road;
  const char* never;
  std::array<const char*, 3> untick;
};

class LogChartNotMeasured : public ConnectTest, public ::testing::WithParamInterface<Case> {
 protected:
  // The brand's meter on protocol 259 (as a WQ-840 has it: flicker is not measured) under a lamp,
  // connected, and the LOG page shown with Duv, Pct Flicker, CCT, x and CRI on its first panel.
  void SetUp() override {
    ConnectTest::SetUp();
    writeSettings(
        "[LOG_INFO]\r\nCOLUMN1=Duv\r\nCOLUMN2=Pct Flicker\r\nCOLUMN3=CCT\r\nCOLUMN4=x\r\nCOLUMN5=CRI\r\n");
    versions_.missing = QStringLiteral("0");  // no version list read: no firmware notices
    SimMeterConfig config = brandMeter(1);
    config.protocolVersion = 259;
    meter_ = bridge_->plug(config);
    meter_->withOptics([&](SimOptics& optics) {
      optics.setSensor(SimModelSensorConfig(config));
      optics.setLight(SimPlanckianLamp(3000, 5));
    });
    form_ = makeListedForm();
    form_->resize(1280, 720);
    form_->show();
    QTest::mouseClick(form_->MultiCheck, Qt::LeftButton, {}, QPoint(8, form_->MultiCheck->height() / 2));
    clickOn(*form_->btnConnect);
    ASSERT_EQ(form_->connectedState(), 1);
    clickTab(*form_->pcMain->tabBar(), form_->pcMain->indexOf(form_->fsLOG));
    ASSERT_EQ(form_->pcMain->currentWidget(), form_->fsLOG);
  }

  TframeLog& log() { return *form_->frameLog(); }
  template <class T>
  T& on(const char* name) {
    T* found = log().findChild<T*>(QLatin1String(name));
    if (!found) ADD_FAILURE() << "no " << name;
    return *found;
  }

  // Eight results half a second apart, the lamp giving way to a horticultural LED (no colour
  // temperature, so no Duv) after the third.
  void runUnderTwoLights() {
    clickOn(on<QToolButton>("tbtnLogManual"));
    QTest::keyClick(&on<QComboBox>("cbLogunit"), Qt::Key_Up);
    ASSERT_EQ(on<QComboBox>("cbLogunit").currentText(), QStringLiteral(" ms"));
    clickOn(on<QRadioButton>("srbCount"));
    typeIntoBox(on<QComboBox>("cbCount"), QStringLiteral("8"));
    clickOn(on<QToolButton>("tbtnLogGo"));
    ASSERT_EQ(log().logRunning, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log().logQueue().Entries().size() >= 3; }, 60000));
    meter_->withOptics([](SimOptics& optics) { optics.setLight(SimHorticulturalLed(5)); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return log().finished(); }, 60000));
  }

  void openMixedLog() {
    QTemporaryDir folder;
    answers_.then(openFile(mixedLog(folder)));
    clickOn(on<QToolButton>("tbtnLoadLog"));
    ASSERT_EQ(log().logQueue().Entries().size(), 12u);
  }

  const TrendSeries& series(const QString& title) {
    for (const TrendSeries* s : log().chart().Series())
      if (s->title == title) return *s;
    ADD_FAILURE() << "no series " << title.toStdString();
    return *log().chart().Series().front();
  }

  // The plot's pixel column of a sample, as the chart lays its bottom axis out.
  int columnOf(double sample) {
    const TrendChart& chart = log().chart();
    const QRectF inner = QRectF(TrendPlotArea(chart.rect())).adjusted(4, 4, -4, -4);
    double first = 0, last = 0;
    chart.ShownBottomRange(first, last);
    return static_cast<int>(inner.left() + (sample - first) / (last - first) * inner.width());
  }

  static bool hasColour(const QImage& picture, int column, const QColor& colour) {
    for (int y = 0; y < picture.height(); ++y)
      if (picture.pixelColor(column, y) == colour) return true;
    return false;
  }

  ModalAnswers answers_;
  std::shared_ptr<SimMeter> meter_;
  std::unique_ptr<TForm1> form_;
};

TEST_P(LogChartNotMeasured, NoScaleReachesNotMeasuredAndTheLineHasGapsWhereValuesAreMissing) {
  if (GetParam().road == ChartRoad::Run)
    ASSERT_NO_FATAL_FAILURE(runUnderTwoLights());
  else
    ASSERT_NO_FATAL_FAILURE(openMixedLog());
  // Which results have a Duv, read from the log.
  std::vector<bool> measured;
  double lowest = INFINITY, highest = -INFINITY;
  for (const auto& entry : log().logQueue().Entries()) {
    const float duv = entry->result->duv;
    measured.push_back(duv != NotMeasured);
    if (duv != NotMeasured) {
      lowest = std::min(lowest, static_cast<double>(duv));
      highest = std::max(highest, static_cast<double>(duv));
    }
  }
  ASSERT_GE(std::count(measured.begin(), measured.end(), false), 2) << "some results without a Duv";
  ASSERT_GE(std::count(measured.begin(), measured.end(), true), 2) << "and some with one";

  TrendChart& chart = log().chart();
  double low = 0, high = 0;
  chart.ShownLeftRange(low, high);
  EXPECT_GT(low, -1) << "every quantity shown, Pct Flicker and CRI never measured";

  // Only Duv and the quantity never measured left shown, as the user unticks the others; on the
  // box itself: the check box is wider than its caption.
  for (const char* name : GetParam().untick) {
    QCheckBox& box = on<QCheckBox>(name);
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, box.height() / 2));
    ASSERT_FALSE(box.isChecked()) << name;
  }
  chart.ShownLeftRange(low, high);
  EXPECT_LE(low, lowest);
  EXPECT_GE(high, highest);
  EXPECT_LT(high - low, 0.05) << "fitted to the measured Duv values";

  const QImage picture = chart.grab().toImage();
  const QColor duv = series(QStringLiteral("Duv")).color;
  const QColor never = series(QString::fromLatin1(GetParam().never)).color;
  ASSERT_NE(duv, never);
  const QRect plot = TrendPlotArea(chart.rect());
  for (int x = plot.left() + 1; x < plot.right(); ++x) ASSERT_FALSE(hasColour(picture, x, never)) << x;
  // Halfway between two results: the line where both have a Duv, nothing where neither has.
  for (std::size_t i = 0; i + 1 < measured.size(); ++i) {
    if (measured[i] != measured[i + 1]) continue;
    const int column = columnOf(static_cast<double>(i) + 1.5);
    EXPECT_EQ(hasColour(picture, column, duv), measured[i]) << "between results " << i + 1 << " and " << i + 2;
  }
  EXPECT_EQ(answers_.unexpected, 0);
}

INSTANTIATE_TEST_SUITE_P(Roads, LogChartNotMeasured,
                         ::testing::Values(Case{ChartRoad::Run, "Pct Flicker", {"scbLogV3", "scbLogV4", "scbLogV5"}},
                                           Case{ChartRoad::File, "CRI", {"scbLogV2", "scbLogV3", "scbLogV4"}}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.road == ChartRoad::Run ? "ARun" : "AnOpenedLog");
                         });

}  // namespace
}  // namespace orva::testing
