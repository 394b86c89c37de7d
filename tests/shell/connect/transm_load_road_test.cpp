// The TRANSMIT page on the main window with a simulated meter: a file that is no transmittance
// table, picked with the page's load button, is refused without touching the reference and
// sample on screen.
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "connect_support.h"
#include "instrument/sim/sim_light_source.h"
#include "modal_answers.h"
#include "view/spectrum/spectrum_chart_widget.h"
#include "view/transm/fr_transm.h"

namespace orva::testing {
namespace {

void click(QWidget* target) {
  ASSERT_NE(target, nullptr);
  QTest::mouseClick(target, Qt::LeftButton);
}

class TransmLoadRoad : public ConnectTest {
 protected:
  // One of the brand's meters under a warm lamp, on the shown main window, connected and on
  // the TRANSMIT tab.
  std::unique_ptr<TForm1> transmitPage() {
    const SimMeterConfig config = brandMeter(1);
    meter_ = bridge_->plug(config);
    meter_->withOptics([&](SimOptics& optics) {
      optics.setSensor(SimModelSensorConfig(config));
      optics.setLight(SimPlanckianLamp(3000, 5));
    });
    auto form = makeListedForm();
    form->resize(1280, 720);
    form->show();
    QTest::mouseClick(form->MultiCheck, Qt::LeftButton, {}, QPoint(8, form->MultiCheck->height() / 2));
    click(form->btnConnect);
    EXPECT_EQ(form->connectedState(), 1);
    clickTab(*form->pcMain->tabBar(), form->pcMain->indexOf(form->fsTRANSMIT));
    EXPECT_EQ(form->pcMain->currentWidget(), form->fsTRANSMIT);
    return form;
  }
  static QImage picture(QWidget* chart) { return chart->grab().toImage(); }

  ModalAnswers answers_;
  std::shared_ptr<SimMeter> meter_;
};

TEST_F(TransmLoadRoad, AFileThatIsNoTableLeavesBothSpectraAndThePercent) {
  auto form = transmitPage();
  TfrTransm& page = *form->frTransm();
  click(page.findChild<QToolButton*>(QStringLiteral("tbtnTemplate")));
  meter_->withOptics([](SimOptics& optics) { optics.setLight(SimPlanckianLamp(3000, 2)); });
  click(page.findChild<QToolButton*>(QStringLiteral("tbtnInspection")));
  ASSERT_TRUE(page.computed());
  const QString percent = page.transmit_value->text();
  ASSERT_NE(percent, QStringLiteral("0.00%"));
  const QImage compare = picture(page.Chart_compare);
  const QImage area = picture(page.Chart_area);
  const std::size_t areaPoints = page.areaSeries().points.size();
  ASSERT_GT(areaPoints, 0u);

  QTemporaryDir folder;
  const QString notes = folder.filePath(QStringLiteral("notes.txt"));
  ASSERT_TRUE(writeFile(notes, "a shopping list, not a table\r\n"));
  answers_.boxes.clear();
  answers_.then(openFile(notes));
  click(page.findChild<QToolButton*>(QStringLiteral("sbtnLoadData")));

  const auto text = [&](const char* key) { return form->GetMsg(QLatin1String(key), form->languageCode()); };
  EXPECT_EQ(answers_.boxes, QStringList{text("M_WARNING") + QLatin1Char('|') + text("M_LOG_LOAD_WRONG_FILE")});
  EXPECT_EQ(answers_.unexpected, 0);
  EXPECT_EQ(page.transmit_value->text(), percent);
  EXPECT_NE(page.queue().Find(page.templateName()), nullptr);
  EXPECT_NE(page.queue().Find(page.inspectionName()), nullptr);
  EXPECT_EQ(page.areaSeries().points.size(), areaPoints);
  EXPECT_EQ(picture(page.Chart_compare), compare) << "the reference and sample are still drawn";
  EXPECT_EQ(picture(page.Chart_area), area) << "the transmittance is still drawn";
}

}  // namespace
}  // namespace orva::testing
