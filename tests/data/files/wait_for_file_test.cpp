/*
 * Tests the wait for a file without real waiting. The clock handed to WaitForFile only adds up the
 * time it is asked to sleep and can create the file at a chosen sleep, so the number of sleeps
 * tells how often and how long the function waited.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>

#include "data/files/wait_for_file.h"
#include "platform/clock.h"

namespace orva {
namespace {

using std::chrono::milliseconds;

// Test time that also creates the awaited file after a number of waits.
class FileAppearingClock final : public platform::Clock {
 public:
  // The count of sleeps starts at 1, so an appearAfter of -1 is never reached and the file is
  // never created.
  FileAppearingClock(QString path, int appearAfter) : path_(std::move(path)), appearAfter_(appearAfter) {}
  platform::TimePoint now() const override { return platform::TimePoint(elapsed_); }
  void sleepFor(platform::Duration d) override {
    elapsed_ += d;
    if (++sleeps_ == appearAfter_) {
      QFile file(path_);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
  }
  platform::Duration beginWait(platform::Duration d) override { return d; }
  int sleeps() const { return sleeps_; }
  platform::Duration elapsed() const { return elapsed_; }

 private:
  QString path_;
  int appearAfter_;
  int sleeps_ = 0;
  platform::Duration elapsed_{};
};

TEST(WaitForFile, ChecksEveryTwentyMillisecondsUntilTheTimeIsOver) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("never.jpg"));
  FileAppearingClock clock(path, -1);
  EXPECT_FALSE(WaitForFile(path, 3000, clock));
  // 3000 ms in steps of 20 ms is 150 sleeps, with a check before the first and after each.
  EXPECT_EQ(clock.sleeps(), 150);  // 151 checks
  EXPECT_EQ(clock.elapsed(), milliseconds(3000));
}

TEST(WaitForFile, ZeroMillisecondsChecksOnce) {
  QTemporaryDir dir;
  FileAppearingClock clock(dir.filePath(QStringLiteral("never.jpg")), -1);
  EXPECT_FALSE(WaitForFile(dir.filePath(QStringLiteral("never.jpg")), 0, clock));
  EXPECT_EQ(clock.sleeps(), 0);
}

TEST(WaitForFile, ReturnsAtTheFirstCheckThatFindsTheFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("page.jpg"));
  FileAppearingClock clock(path, 5);
  EXPECT_TRUE(WaitForFile(path, 3000, clock));
  EXPECT_EQ(clock.sleeps(), 5);

  // The file made by the first clock is still there, so the first check succeeds and no sleep
  // follows.
  FileAppearingClock already(path, -1);
  EXPECT_TRUE(WaitForFile(path, 3000, already));
  EXPECT_EQ(already.sleeps(), 0);
}

}  // namespace
}  // namespace orva
