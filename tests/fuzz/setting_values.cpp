// The settings file after the ini layer: the settings dialog's three values taken on OK, the
// checker page's quantities and limits loaded, checked and held against a result, and the logging
// page's quantity names as trend keys read from a log entry and a log-table row. What the dialog
// takes must lie in the ranges the meters and the engine work in.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

#include "app/ini/ini_file.h"
#include "app/settings/fm_set.h"
#include "app/settings/setting_info.h"
#include "app/settings/setting_values.h"
#include "app/settings/settings_file.h"
#include "app/ui/user_prompts.h"
#include "binning/frame_checker.h"
#include "data/items/column_name.h"
#include "data/queues/queue_entry.h"
#include "data/queues/sp_tank_q_item.h"
#include "data/queues/log_tank_q_item.h"
#include "instrument/colour/colour_result_evaluate.h"
#include "logging/log_dataset.h"
#include "logging/trend_keys.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

using namespace orva;

class SilentPrompts final : public UserPrompts {
 public:
  void showMessage(const QString&) override {}
  bool inputQuery(const QString&, const QString&, QString&) override { return false; }
  void beep() override {}
};

// A result with a flat main spectrum on a 1 nm grid, evaluated.
std::unique_ptr<ColourResult> FlatResult() {
  std::unique_ptr<ColourResult> result = ColourResultCreate();
  SpectrumRecord& spectrum = *result->mainSpectrum;
  spectrum.start = 380.0f;
  spectrum.end = 780.0f;
  spectrum.count = 401;
  spectrum.scale = 1.0f;
  for (int i = 0; i < spectrum.count; ++i) spectrum.values[i] = 0.5f;
  result->peakValue = 1.0f;
  result->peakWavelength = 550.0f;
  ColourResultEvaluate(*result);
  return result;
}

bool InRange(std::int32_t value, SettingRange range) { return value >= range.lowest && value <= range.highest; }

// The pages, made once for the whole run on a scratch application-data folder.
struct Pages {
  Pages() : application(argc, argv) {
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
    path = settingsFilePath();
    QDir().mkpath(QFileInfo(path).path());
    language.load(QStringLiteral(ORVA_SOURCE_DIR "/resources/lang/ORVAlang.ini"));
    dialog = std::make_unique<TfmSet>(nullptr, language, setting, prompts, FileProblems::LeaveToOwner);
    checker = std::make_unique<TframeChecker>(nullptr, nullptr, language, &modelMask, &passSound, &failSound,
                                              &averaging, &prompts, nullptr);
    const std::unique_ptr<ColourResult> result = FlatResult();
    measured = NewQueueEntry<TSPTankQItem>();
    ColourResultCopy(*measured->result, *result);
    logged = NewQueueEntry<TLogTankQItem>();
    ColourResultCopy(*logged->result, *result);
    logged->name = u"L1";
    table.AppendRecord(*logged, 1);
  }

  int argc = 1;
  char name[16] = "fuzz_settings";
  char* argv[2] = {name, nullptr};
  QTemporaryDir dataHome;
  QApplication application;
  QString path;
  IniFile language;
  SilentPrompts prompts;
  TSettingInfo setting;
  std::uint8_t modelMask = 0, passSound = 0, failSound = 0;
  std::int32_t averaging = 1;
  std::unique_ptr<TfmSet> dialog;
  std::unique_ptr<TframeChecker> checker;
  std::unique_ptr<TSPTankQItem> measured;
  std::unique_ptr<TLogTankQItem> logged;
  TLogCDS table;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Pages pages;
  QFile file(pages.path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
    return 0;
  file.close();

  pages.setting = TSettingInfo();
  pages.dialog->LoadSettings();
  pages.dialog->sButton1Click();
  if (!InRange(pages.setting.averagingCount, kAveragingCountRange) ||
      !InRange(pages.setting.frequency, kFrequencyRange) || !InRange(pages.setting.maximumTime, kMaximumTimeRange))
    std::abort();

  pages.checker->LoadQuantities(0);
  pages.checker->LoadLimits();
  pages.checker->LimitsValid();
  pages.checker->ShowValues(*pages.measured);
  pages.checker->Evaluate();
  pages.checker->ResultFileText();

  const IniFile settings(pages.path);
  for (int n = 0; n < 10; ++n) {
    const QString section = n < 5 ? QStringLiteral("LOG_INFO") : QStringLiteral("PFD_INFO");
    QString name = settings.readString(section, QStringLiteral("COLUMN%1").arg(n % 5 + 1), QStringLiteral("x"));
    if (!name.contains(QStringLiteral("nm"))) name = QString::fromStdString(NormalizeColumnName(name.toStdString()));
    const QString key = TrendSeriesKey(name);
    TrendEntryValue(key, *pages.logged);
    TrendRowValue(key, pages.table, 0);
  }
  return 0;
}
