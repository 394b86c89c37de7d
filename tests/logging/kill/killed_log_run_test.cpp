// A logging run killed at random moments, fifty times: the log file the page writes row by row and
// the log saved whole after every row each read back with every row the run had finished, in order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "data/files/log_table_file.h"
#include "tests/app/support/app_test_support.h"

namespace orva {
namespace {

constexpr int kKills = 50;
// Runs killed side by side; each is a process of its own.
constexpr int kRunsAtOnce = 3;
constexpr int kLongestDelayMs = 120;
constexpr int kGenerousMs = 60000;

// The CCT of every row the run reported finished, from its complete output lines.
std::vector<unsigned> FinishedRows(const QByteArray& output) {
  std::vector<unsigned> ccts;
  for (const QByteArray& line : output.split('\n')) {
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() != 2 || fields[0].toUInt() != ccts.size() + 1) break;
    ccts.push_back(fields[1].toUInt());
  }
  return ccts;
}

// What is wrong with the file, if anything: it must read as a log with every finished row, in
// order, and at most the one more it was writing.
std::string RowFault(const QString& path, const std::vector<unsigned>& ccts) {
  const std::string name = path.toStdString();
  std::vector<std::unique_ptr<TLogTankQItem>> loaded;
  if (LoadLogTableFile(path, loaded) != kLogTableRead) return name + " does not read back";
  if (loaded.size() < ccts.size() || loaded.size() > ccts.size() + 1) {
    return name + " holds " + std::to_string(loaded.size()) + " rows, " + std::to_string(ccts.size()) +
           " were finished";
  }
  for (std::size_t row = 0; row < ccts.size(); ++row) {
    if (std::abs(static_cast<double>(loaded[row]->result->cct) - ccts[row]) > 1) {
      return name + " row " + std::to_string(row + 1) + " has CCT " + std::to_string(loaded[row]->result->cct) +
             ", written " + std::to_string(ccts[row]);
    }
  }
  return {};
}

// One run, killed the delay after its first row; what went wrong, or nothing.
std::string KillOnce(int delayMs) {
  QTemporaryDir folder;
  if (!folder.isValid()) return "no scratch folder";
  QProcess run;
  run.setProgram(QStringLiteral(ORVA_KILLED_LOG_RUN));
  run.setArguments({folder.path()});
  run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  run.start();
  if (!run.waitForStarted(kGenerousMs)) return "the run did not start";
  QByteArray output;
  while (!output.contains('\n') && run.waitForReadyRead(kGenerousMs)) output += run.readAllStandardOutput();
  if (!output.contains('\n')) return "the run wrote no row";
  std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
  run.kill();
  if (!run.waitForFinished(kGenerousMs)) return "the killed run did not end";
  if (run.exitStatus() != QProcess::CrashExit) {
    return "the run ended before its kill, code " + std::to_string(run.exitCode());
  }
  output += run.readAllStandardOutput();
  const std::vector<unsigned> ccts = FinishedRows(output);
  for (const char* file : {"run.xls", "saved.xls"}) {
    std::string fault = RowFault(folder.filePath(QString::fromLatin1(file)), ccts);
    if (!fault.empty()) return fault;
  }
  return {};
}

TEST(KilledLogRun, EveryFileReadsBackWithEveryRowFinishedBeforeTheKill) {
  const unsigned seed = std::random_device{}();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> delayMs(0, kLongestDelayMs);
  std::vector<int> delays(kKills);
  for (int& delay : delays) delay = delayMs(random);

  std::atomic<int> next{0};
  std::mutex faultsLock;
  std::vector<std::string> faults;
  const auto killRuns = [&] {
    for (int k = next++; k < kKills; k = next++) {
      const std::string fault = KillOnce(delays[k]);
      const std::lock_guard hold(faultsLock);
      if (!fault.empty()) faults.push_back("kill " + std::to_string(k + 1) + ": " + fault);
    }
  };
  std::vector<std::thread> runners;
  for (int t = 0; t < kRunsAtOnce; ++t) runners.emplace_back(killRuns);
  for (std::thread& runner : runners) runner.join();
  EXPECT_THAT(faults, ::testing::IsEmpty()) << "seed " << seed;
}

}  // namespace
}  // namespace orva
