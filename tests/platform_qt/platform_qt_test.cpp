#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/qt/app_data_folder.h"
#include "platform/qt/single_instance_lock.h"

using orva::platform::SingleInstanceLock;

TEST(AppDataFolder, LiesUnderXdgDataHomeAndIsNamedForTheProgram) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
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
  const QString path = dir.filePath(QStringLiteral("instance.lock"));
  {
    SingleInstanceLock first(path);
    ASSERT_TRUE(first.tryLock());
  }
  SingleInstanceLock next(path);
  EXPECT_TRUE(next.tryLock());
}
