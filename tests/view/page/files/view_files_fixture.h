#pragma once
// The record table of the measurement view with live results of a simulated meter, the file
// commands over it, scripted boxes and dialogs, and a scratch folder for the files.
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

#include "app/language/sp_lang.h"
#include "app/tasks/measure_device.h"
#include "data/queues/sp_tank_q.h"
#include "instrument/device/device_manager.h"
#include "tests/app/support/app_test_support.h"
#include "tests/view/page/files/scripted_view_file_dialogs.h"
#include "tests/view/support/simulated_meter.h"
#include "view/record_table/frm_sp_data.h"
#include "view/record_table/sp_exp_cds.h"
#include "view/page/view_files.h"

namespace orva::testing {

class ViewFilesFixture : public ::testing::Test {
 protected:
  ViewFilesFixture() : language_(prompts_, shippedLanguageFile()) {
    grid_.Init(&queue_, &language_, &language_.languageFile(), NumberSeparators{});
    files_ = std::make_unique<ViewFiles>(grid_, language_, prompts_, dialogs_, NumberSeparators{},
                                         ViewFiles::PageSeams{[this] { ++chartClears_; },
                                                              [this](TSPTankQItem& entry) {
                                                                grid_.AddRecord(entry);
                                                                loaded_.append(entry.name.text());
                                                              }});
  }

  QString message(const char* key) const { return language_.GetMsg(QLatin1String(key)); }
  QString path(const QString& name) const { return dir_.filePath(name); }
  TSpExpCDS& table() const { return *grid_.table(); }
  QString cell(const QString& name, int field) const {
    return table().Value(table().RowOf(name), field).toString();
  }

  // Live results of the simulated meter, each a row of the table, each under a brighter light.
  void measureRows(int count) {
    SimulatedMeter meter;
    meter.plug("VF0001", SimWhiteLed(2), [](SimSensorConfig& sensor) { sensor.noise = 0; });
    for (int i = 0; i < count; ++i) {
      meter.setLight(SimWhiteLed(2.0 + i));
      auto result = ColourResultCreate();
      ASSERT_TRUE(MeasureDevice(DevMgrSlotOfSerial("VF0001"), *result, true, 0, 1, false));
      TSPTankQItem* entry = queue_.AddMeasurement(*result, u"PY310A", u"VF0001");
      ASSERT_NE(entry, nullptr);
      grid_.AddRecord(*entry);
    }
  }
  // Whether two results are of the same light (values read back from a file are rounded).
  static bool SameLight(const TSPTankQItem& a, const TSPTankQItem& b) {
    return std::abs(a.result->illuminance - b.result->illuminance) <= 0.01f * std::abs(b.result->illuminance);
  }
  void tick(const QString& name) {
    table().SetState(name, true);
    queue_.SetShown(name, true);
  }
  void setMemo(const QString& name, const QString& memo) {
    table().setData(table().index(table().RowOf(name), kSpExpMemoField), memo);
  }

  ScratchDataHome home_;
  QTemporaryDir dir_;
  ScriptedPrompts prompts_;
  ScriptedViewFileDialogs dialogs_;
  TSpLang language_;
  TSPTankQMgr queue_;
  TfrmSpData grid_;
  std::unique_ptr<ViewFiles> files_;
  int chartClears_ = 0;
  QStringList loaded_;
};

}  // namespace orva::testing
