// A save killed between writing its temporary file and renaming it leaves that file beside the
// target. The next save of the target removes such files, and only those.
#include "data/files/save_leftovers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "data/files/file_bytes.h"

namespace orva {
namespace {

bool makeFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write("half a save") > 0;
}

TEST(SaveLeftovers, TheNextSaveRemovesWhatAKilledSaveLeftAndNothingElse) {
  // The second name would be a pattern if the folder were searched with wildcards.
  for (const QString& name : {QStringLiteral("target.xls"), QStringLiteral("set [*].xls")}) {
    SCOPED_TRACE(name.toStdString());
    QTemporaryDir dir;
    const QString target = dir.filePath(name);
    // Leftovers as found after kills: six letters of both cases, as Qt draws them.
    const QStringList leftovers{name + QStringLiteral(".QqTRJb"), name + QStringLiteral(".abcdeF"),
                                name + QStringLiteral(".Zyxwvu")};
    // The user's own files: a word in one case is no name Qt made (or one in 32 that stays).
    const QStringList unrelated{
        name + QStringLiteral(".backup"),     name + QStringLiteral(".BEFORE"),
        name + QStringLiteral(".bak"),        name + QStringLiteral(".QqTRJ"),
        name + QStringLiteral(".QqTRJb7"),    name + QStringLiteral(".QqTR1b"),
        name + QStringLiteral(".Qq-RJb"),     name + QStringLiteral("-QqTRJb"),
        name + QStringLiteral(".QqTRJb.txt"), QStringLiteral("x") + name + QStringLiteral(".QqTRJb"),
        QStringLiteral("other.xls.QqTRJb")};
    for (const QString& file : leftovers + unrelated)
      ASSERT_TRUE(makeFile(dir.filePath(file))) << file.toStdString();
    // Of the pattern but no file of a save: a link and a folder.
    const QString link = name + QStringLiteral(".LinkAb");
    const QString folder = name + QStringLiteral(".FoldAb");
    ASSERT_TRUE(QFile::link(dir.filePath(unrelated[0]), dir.filePath(link)));
    ASSERT_TRUE(QDir(dir.path()).mkdir(folder));

    ASSERT_TRUE(SaveFileBytes(target, "whole"));
    EXPECT_EQ(ReadFileBytes(target), "whole");
    for (const QString& file : leftovers)
      EXPECT_FALSE(QFileInfo::exists(dir.filePath(file))) << file.toStdString();
    for (const QString& file : unrelated)
      EXPECT_TRUE(QFileInfo::exists(dir.filePath(file))) << file.toStdString();
    EXPECT_TRUE(QFileInfo(dir.filePath(link)).isSymLink());
    EXPECT_TRUE(QFileInfo(dir.filePath(folder)).isDir());
  }
}

// A folder's path names no file: a hidden file of the pattern's shape stays.
TEST(SaveLeftovers, APathWithoutAFileNameRemovesNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(makeFile(dir.filePath(QStringLiteral(".QqTRJb"))));
  RemoveSaveLeftovers(dir.path() + QStringLiteral("/"));
  EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral(".QqTRJb"))));
}

}  // namespace
}  // namespace orva
