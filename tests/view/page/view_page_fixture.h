#pragma once
// The measurement view on simulated meters, driven through its widgets; its boxes are answered
// from a script and its wait for the meters runs on a test clock.
#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <vector>

#include "app/ini/ini_file.h"
#include "app/language/sp_lang.h"
#include "tests/app/support/app_test_support.h"
#include "tests/view/page/files/scripted_view_file_dialogs.h"
#include "tests/view/support/scripted_view_prompts.h"
#include "tests/view/support/simulated_meters.h"
#include "view/record_table/frm_sp_data.h"
#include "view/page/frm_view.h"
#include "view/record_table/sp_exp_fields.h"

namespace orva::testing {

class ViewPageTest : public ::testing::Test {
 protected:
  ViewPageTest()
      : language_(windowPrompts_, shippedLanguageFile()),
        languageFile_(shippedLanguageFile()),
        page_(nullptr, &language_, languageFile_, &modelMask_, &passSound_, &averaging_, setup()) {
    page_.resize(1400, 900);
    page_.show();
    QApplication::processEvents();
  }

  ViewSetup setup() {
    ViewSetup made;
    made.windowPrompts = &windowPrompts_;
    made.prompts = &boxes_;
    made.fileDialogs = &fileDialogs_;
    made.clock = &pageClock_;
    return made;
  }
  QString message(const char* key) const { return language_.GetMsg(QLatin1String(key)); }

  void hand(const TfrmView::DeviceList& devices, std::uint8_t illuminance = 1) {
    page_.SetDevices(&devices, illuminance, 0);
  }
  // Text typed into a box and Enter pressed there.
  static void typeAndEnter(QComboBox* box, const QString& text) {
    box->setEditText(text);
    QTest::keyClick(box, Qt::Key_Return);
  }

  QTableView* grid() const { return page_.frmSpData1->dbgTank; }
  int rows() const { return grid()->model()->rowCount(); }
  QVariant cell(int row, int field) const { return grid()->model()->index(row, field).data(Qt::EditRole); }
  QString rowName(int row) const { return cell(row, kSpExpNameField).toString(); }
  // A left click on a cell of the grid as the user makes it: press, then release.
  void clickCell(int row, int field) {
    QWidget* viewport = grid()->viewport();
    const QModelIndex index = grid()->model()->index(row, field);
    grid()->scrollTo(index);
    const QPoint at = grid()->visualRect(index).center();
    const QPointF global = viewport->mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
  }

  ScratchDataHome home_;
  ScriptedPrompts windowPrompts_;
  ScriptedViewPrompts boxes_;
  ScriptedViewFileDialogs fileDialogs_;
  TSpLang language_;
  IniFile languageFile_;
  platform::ManualClock pageClock_;
  std::uint8_t modelMask_ = 0;
  std::uint8_t passSound_ = 1;
  std::int32_t averaging_ = 1;
  SimulatedMeters meters_;
  TfrmView page_;
};

}  // namespace orva::testing
