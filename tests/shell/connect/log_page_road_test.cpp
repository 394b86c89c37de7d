// The LOG page as a user works it on the main window with a simulated meter under a lamp: clicks,
// keys typed into the boxes and the real modal boxes answered with a click.
// The engine first: it names members "slots", which Qt's headers define away.
#include "app/periodic/chk_tank_q.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <map>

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

template <class T>
T& widget(const QObject& owner, const char* name) {
  T* found = owner.findChild<T*>(QLatin1String(name));
  if (!found) ADD_FAILURE() << "no " << name;
  return *found;
}

void click(QWidget& target) { QTest::mouseClick(&target, Qt::LeftButton); }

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
}  // namespace
}  // namespace orva::testing
