// Continuous capture on the measurement view of the main window with two simulated meters: the
// same two rows follow the meters cycle after cycle, the VIEW tab cannot be left while the
// capture runs, the capture stops, and a meter pulled mid-run ends it with the connection
// message, the buttons idle and the main window taking the meters away. With ORVA_SHOTS_DIR set
// the view during the run is kept there as view-continuous.png.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QTableView>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <thread>

#include "connect_support.h"
#include "data/queues/sp_tank_q.h"
#include "data/queues/t_color_qcolor.h"
#include "instrument/sim/sim_light_source.h"
#include "view/record_table/frm_sp_data.h"
#include "view/page/frm_view.h"
#include "view/record_table/sp_exp_fields.h"
#include "view/page/view_continuous.h"

namespace orva::testing {
namespace {

class ViewContinuousCapture : public ConnectTest {
 protected:
  // Every meter under the light.
  void light(const SimLightSource& source) {
    for (const auto& meter : bridge_->meters())
      meter->withOptics([&](SimOptics& optics) { optics.setLight(source); });
  }
  // The view's result timer ticked until it shows a cycle or loses the connection (at most a
  // minute of real time: the meters measure in real time).
  ContinuousTick tickUntilShown(TfrmView& view) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      const ContinuousTick tick = view.continuousCapture().Timer1Timer();
      if (tick == ContinuousTick::Refreshed || tick == ContinuousTick::ConnectionLost) return tick;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ContinuousTick::Idle;
  }
};

TEST_F(ViewContinuousCapture, TwoMetersKeepTheirRowsTheTabStaysUntilStoppedAndAPulledMeterEndsTheRun) {
  // Meters that see through the optics their calibration files describe, as the program's
  // simulated meters do, so that they read the lamp's colour back.
  plugProgramMeters(2);
  light(SimWhiteLed(5));
  auto form = makeListedForm();
  connectAll(*form);
  form->resize(1400, 1000);
  form->show();
  form->pcMain->setCurrentWidget(form->fsVIEW);
  TfrmView& view = *form->frmView();
  ASSERT_EQ(view.devices().size(), 2u);
  EXPECT_TRUE(view.Timer1->isActive()) << "the tab starts the result timer";

  view.sbtnConCapture->click();
  ASSERT_EQ(view.continuousCaptureRunning, 1);
  EXPECT_TRUE(view.sbtnConCapture->isChecked());
  EXPECT_FALSE(view.sbtnCapture->isEnabled());
  const auto& entries = view.queue().Entries();
  ASSERT_EQ(entries.size(), 2u);
  const TSPTankQItem* first = entries[0].get();
  const TSPTankQItem* second = entries[1].get();
  ASSERT_EQ(tickUntilShown(view), ContinuousTick::Refreshed);
  const std::uint32_t whiteCct = first->result->cct;

  // A warm lamp: both rows follow it, and no row is added.
  light(SimPlanckianLamp(2700, 5));
  for (int cycle = 0; cycle < 3; ++cycle) ASSERT_EQ(tickUntilShown(view), ContinuousTick::Refreshed);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].get(), first);
  EXPECT_EQ(entries[1].get(), second);
  const std::uint32_t warmCcts[] = {first->result->cct, second->result->cct};
  for (const TSPTankQItem* entry : {first, second}) {
    EXPECT_NEAR(entry->result->cct, 2700, 30) << entry->name.text().toStdString();
    EXPECT_EQ(entry->flags, 0) << "the State reads false after a refresh";
  }
  EXPECT_GT(whiteCct, warmCcts[0] + 1000);
  // What the user sees during the run: both rows, each colour cell in its entry's colour.
  QApplication::processEvents();
  const QImage picture = view.grab().toImage();
  QTableView* grid = view.frmSpData1->dbgTank;
  for (int row = 0; row < 2; ++row) {
    const QRect cell = grid->visualRect(grid->model()->index(row, kSpExpColorField));
    const QPoint at = grid->viewport()->mapTo(&view, cell.center()) * picture.devicePixelRatio();
    EXPECT_EQ(picture.pixelColor(at), QColorOf(entries[static_cast<std::size_t>(row)]->color)) << row;
  }
  if (const QString folder = qEnvironmentVariable("ORVA_SHOTS_DIR"); !folder.isEmpty()) {
    QDir().mkpath(folder);
    EXPECT_TRUE(picture.save(folder + QStringLiteral("/view-continuous.png")));
  }

  // The tab cannot be left while the capture runs.
  clickTab(*form->pcMain->tabBar(), form->pcMain->indexOf(form->tsDEVICE));
  EXPECT_EQ(form->pcMain->currentWidget(), form->fsVIEW);
  EXPECT_EQ(boxes_.messages, QStringList{QStringLiteral("A continuous capture is running. Stop it first.")});

  view.sbtnConCapture->click();
  EXPECT_EQ(view.continuousCaptureRunning, 0);
  EXPECT_FALSE(view.sbtnConCapture->isChecked());
  EXPECT_TRUE(view.sbtnCapture->isEnabled());
  EXPECT_EQ(entries.size(), 2u);
  // A single capture under the same lamp reads what the rows showed.
  view.sbtnCapture->click();
  ASSERT_EQ(entries.size(), 4u);
  for (int meter = 0; meter < 2; ++meter)
    EXPECT_NEAR(entries[2 + static_cast<std::size_t>(meter)]->result->cct, warmCcts[meter], 30) << meter;

  // Started again, then a meter is pulled.
  boxes_.messages.clear();
  view.sbtnConCapture->click();
  ASSERT_EQ(view.continuousCaptureRunning, 1);
  ASSERT_EQ(entries.size(), 6u);
  ASSERT_EQ(tickUntilShown(view), ContinuousTick::Refreshed);
  bridge_->unplug(brandMeter(2).usbSerial);
  ContinuousTick tick = ContinuousTick::Refreshed;
  while (tick == ContinuousTick::Refreshed) tick = tickUntilShown(view);
  ASSERT_EQ(tick, ContinuousTick::ConnectionLost);
  EXPECT_EQ(boxes_.messages, QStringList{QStringLiteral("Connection error! Please connect your devices again.")});
  EXPECT_EQ(view.continuousCaptureRunning, 0);
  EXPECT_EQ(view.connectionLost, 1);
  EXPECT_FALSE(view.sbtnConCapture->isChecked());
  EXPECT_TRUE(view.sbtnCapture->isEnabled());
  EXPECT_FALSE(view.Timer1->isActive());
  EXPECT_EQ(entries.size(), 6u) << "the failed cycle filed nothing";

  // The main window notices the pulled meter and takes the meters away.
  pollAndTick(*form);
  EXPECT_EQ(view.connectionLost, 0);
  EXPECT_TRUE(view.devices().empty());
  EXPECT_EQ(form->connectedState(), 0);
}

}  // namespace
}  // namespace orva::testing
