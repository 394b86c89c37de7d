// The brand's meter under a grow light, measured on the measurement view: the evaluation finds no
// colour temperature, so the quick view and the record table read N/A for it and for the
// rendering figures, no CRI bar is drawn, and the photon flux stays a number.
#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QTest>

#include "connect_support.h"
#include "instrument/sim/sim_light_source.h"
#include "road_support.h"
#include "view/page/frm_view.h"
#include "view/quick/frm_basic.h"
#include "view/quick/frm_cri.h"
#include "view/quick/frm_quick_view.h"
#include "view/record_table/frm_sp_data.h"
#include "view/record_table/sp_exp_fields.h"

namespace orva::testing {
namespace {

class UndefinedFigures : public ConnectTest {};

TEST_F(UndefinedFigures, AGrowLightShowsNoTemperatureAndNoRenderingFiguresButItsPhotonFlux) {
  writeSettings(
      "[BASIC_INFO]\r\nCOLUMN1=CCT\r\nCOLUMN2=CRI\r\nCOLUMN3=Rf\r\nCOLUMN4=TLCI\r\nCOLUMN5=PPFD\r\n");
  versions_.missing = QStringLiteral("0");  // no version list read: no firmware notices
  SimMeterConfig config = brandMeter(1);
  bridge_->plug(config)->withOptics([&](SimOptics& optics) {
    optics.setSensor(SimModelSensorConfig(config));
    optics.setLight(SimHorticulturalLed(5));
  });
  auto form = makeListedForm();
  form->show();
  QApplication::processEvents();
  ASSERT_NO_FATAL_FAILURE(connectListedAndShow(*form, 1u, form->fsVIEW));
  boxes_.messages.clear();

  TfrmView& view = *form->frmView();
  QTest::mouseClick(view.sbtnCapture, Qt::LeftButton);
  ASSERT_EQ(view.queue().Entries().size(), 1u);
  const TfrmBasic& quick = *view.frmQuickView1->basic();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(quick.valueLabel(i)->text(), QStringLiteral("N/A")) << i;
  EXPECT_NE(quick.valueLabel(4)->text(), QStringLiteral("N/A")) << "PPFD";

  const QAbstractItemModel& table = *view.frmSpData1->dbgTank->model();
  for (int field = kSpExpFirstValueField; field < kSpExpFieldCount; ++field) {
    const std::string_view name = kSpExpFields[static_cast<std::size_t>(field)].name;
    const QString cell = table.index(0, field).data().toString();
    for (const std::string_view undefined :
         {"CCT", "CRI", "R1", "R9", "R15", "CQS", "TLCI", "GAI", "Rf", "Rg", "Duv"}) {
      if (name == undefined) {
        EXPECT_EQ(cell, QStringLiteral("N/A")) << name;
      }
    }
  }
  QTest::mouseClick(&widget<QWidget>(*view.frmQuickView1, "srbCRI"), Qt::LeftButton);
  const TfrmCRI& cri = *view.frmQuickView1->findChild<TfrmCRI*>();
  for (int i = 0; i < 15; ++i) EXPECT_EQ(cri.barRect(i).width(), 0) << "R" << i + 1;
  form->hide();
}

}  // namespace
}  // namespace orva::testing
