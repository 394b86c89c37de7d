/*
 * Checks where the program's data folder lies and that a lock file admits one holder at a time.
 * The lock is tried from two objects in one process, after its owner's destruction, and from a
 * forked child that reports through its exit status.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/qt/app_data_folder.h"
#include "platform/qt/single_instance_lock.h"

using orva::platform::SingleInstanceLock;

TEST(AppDataFolder, LiesUnderXdgDataHomeAndIsNamedForTheProgram) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  // Set before the call, so that the folder is made inside the temporary directory.
  qputenv("XDG_DATA_HOME", home.path().toUtf8());
  const QString folder = orva::platform::appDataFolder();
  EXPECT_TRUE(folder.startsWith(home.path())) << folder.toStdString();
  EXPECT_TRUE(folder.endsWith(QStringLiteral("/orva-one"))) << folder.toStdString();
  EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST(SingleInstanceLock, SecondHolderIsRefusedUntilTheFirstLetsGo) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("instance.lock"));
  SingleInstanceLock first(path);
  SingleInstanceLock second(path);
  ASSERT_TRUE(first.tryLock());
  EXPECT_FALSE(second.tryLock());
  first.unlock();
  EXPECT_TRUE(second.tryLock());
}

TEST(SingleInstanceLock, ReleasedWhenItsOwnerEnds) {
  QTemporaryDir dir;
  // The inner scope destroys the first lock without an unlock() call, leaving the release to its
  // destructor.
  const QString path = dir.filePath(QStringLiteral("instance.lock"));
  {
    SingleInstanceLock first(path);
    ASSERT_TRUE(first.tryLock());
  }
  SingleInstanceLock next(path);
  EXPECT_TRUE(next.tryLock());
}

TEST(SingleInstanceLock, AnotherProcessCannotTakeAHeldLock) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("instance.lock"));
  SingleInstanceLock held(path);
  ASSERT_TRUE(held.tryLock());
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    SingleInstanceLock second(path);
    // Exit status 0 means the lock was refused. _exit skips the exit handlers inherited from the
    // test process.
    _exit(second.tryLock() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the second process got the lock";
}
