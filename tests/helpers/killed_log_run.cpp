// A logging run on a simulated meter that goes on until it is killed; the kill test starts it with
// a folder and kills it at a random moment. The page writes the run's log file <folder>/run.xls row
// by row; after every row the whole log is also saved, with spectra, to <folder>/saved.xls. Once
// both files hold a row, a line "<rows> <CCT of the row>" goes to standard output.
// The engine first: it names members "slots", which Qt's headers define away.
#include "app/periodic/chk_tank_q.h"
#include "logging/frame_log.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLocale>
#include <QRadioButton>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/language/sp_lang.h"
#include "data/files/log_table_file.h"
#include "data/items/number_separators.h"
#include "instrument/device/device_manager.h"
#include "instrument/sim/sim_bridge.h"
#include "instrument/sim/sim_model_profiles.h"
#include "instrument/sim/sim_sensor_model.h"

namespace orva {
namespace {

// Nothing is shown; what the language service would say goes to the error output.
class QuietPrompts final : public UserPrompts {
 public:
  void showMessage(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
  bool inputQuery(const QString&, const QString&, QString&) override { return false; }
  void beep() override {}
};

// Every file asked for is the run's; messages go to the error output.
class RunPrompts final : public LogPagePrompts {
 public:
  explicit RunPrompts(QString file) : file_(std::move(file)) {}
  void box(const QString&, const QString&) override {}
  void message(const QString& text) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
  bool confirm(const QString&, const QString&) override { return false; }
  QString saveFileName(const QString&) override { return file_; }
  QString openFileName(const QString&) override { return {}; }
  std::optional<QColor> chooseColor(const QColor&) override { return std::nullopt; }

 private:
  QString file_;
};

// The run; returns only when it could not start or ended by itself, both failures here.
int LogUntilKilled(const QString& folder) {
  platform::ManualClock clock;
  auto bridge = std::make_shared<SimBridge>(clock);
  if (!DevMgrStart(bridge, 0, 300, clock)) return 3;
  SimMeterConfig config = SimModelMeterConfig(*SimFindModelProfile("PY310A"), 1);
  config.usbSerial = "USB-A";
  config.serialNumber = "A";
  bridge->plug(config)->withOptics([&](SimOptics& optics) {
    optics.setSensor(SimModelSensorConfig(config));
    optics.setLight(SimWhiteLed(5));
  });
  DevMgrPoll();

  QuietPrompts languagePrompts;
  TSpLang language(languagePrompts, QStringLiteral(ORVA_LANGUAGE_FILE));
  RunPrompts prompts(folder + QStringLiteral("/run"));
  std::uint8_t modelMask = 0;
  TframeLog page(nullptr, nullptr, &language, language.languageFile(), &modelMask,
                 LogPageServices{&clock, &prompts, {}});
  page.SetDevice(DevMgrFind("USB-A"), 1, 0);
  // A row every 50 ms of the run's clock: manual exposure offers milliseconds.
  page.tbtnLogManualClick();
  auto* unit = page.findChild<QComboBox*>(QStringLiteral("cbLogunit"));
  unit->setCurrentIndex(unit->findText(QStringLiteral(" ms")));
  page.cbLogunitChange();
  page.findChild<QComboBox*>(QStringLiteral("cbLogInterval"))->setEditText(QStringLiteral("50"));
  page.UpdateCounts();
  page.findChild<QRadioButton*>(QStringLiteral("srbCount"))->setChecked(true);
  page.srbCountClick();
  page.findChild<QComboBox*>(QStringLiteral("cbCount"))->setEditText(QStringLiteral("1000"));
  page.cbCountExit();
  page.findChild<QCheckBox*>(QStringLiteral("sSaveDataInst"))->setChecked(true);
  page.tbtnLogGoClick();

  const QString saved = folder + QStringLiteral("/saved.xls");
  std::size_t rows = 0;
  while (page.logRunning) {
    page.TmrRemainTimer();
    const auto& entries = page.logQueue().Entries();
    if (entries.size() == rows) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    rows = entries.size();
    if (!CreateLogFile(saved, entries, 1, NumberSeparatorsOf(QLocale::system()))) return 4;
    std::printf("%zu %u\n", rows, static_cast<unsigned>(entries.back()->result->cct));
    std::fflush(stdout);
  }
  return 5;
}

}  // namespace
}  // namespace orva

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s folder\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  // The page's settings file goes into the folder too.
  qputenv("XDG_DATA_HOME", argv[1]);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const int code = orva::LogUntilKilled(folder);
  orva::DevMgrStop();
  return code;
}
