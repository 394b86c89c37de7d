// A save killed between writing its temporary file and renaming it leaves that file beside the
// target. The next save of the target removes it, and nothing a person may keep there.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "tests/reports/saves/writer_cases.h"

namespace orva {
namespace {

using test::AtTheLimit;
using test::Size;
using test::WriterAnswer;
using test::WriterCase;

bool MakeFile(const QString& path) { return SaveFileBytes(path, "a person's own file"); }

QStringList FolderEntries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

TEST(SaveLeftovers, TheNextSaveRemovesWhatAKilledSaveLeftAndNothingElse) {
  // The second name would be a pattern if the folder were searched with wildcards.
  for (const QString& name : {QStringLiteral("data.xls"), QStringLiteral("set [*].xls")}) {
    for (const WriterCase& writer : test::Writers()) {
      if (writer.appends) continue;
      SCOPED_TRACE(name.toStdString() + ", " + writer.name);
      QTemporaryDir dir;
      QTemporaryDir inputs;
      const QString target = dir.filePath(name);
      // Names a person may choose, some of the shape other programs give their temporary files.
      const QStringList own{name + QStringLiteral(".Backup"),
                            name + QStringLiteral(".OldOne"),
                            name + QStringLiteral(".XyZabc"),
                            name + QStringLiteral(".orva-save."),
                            name + QStringLiteral(".orva-save.AbC12"),
                            name + QStringLiteral(".orva-save.AbC1234"),
                            name + QStringLiteral(".orva-save.AbC12-"),
                            name + QStringLiteral(".orva-save.AbC123.txt"),
                            QStringLiteral("x") + name + QStringLiteral(".orva-save.AbC123"),
                            QStringLiteral("other.xls.orva-save.AbC123")};
      for (const QString& file : own) ASSERT_TRUE(MakeFile(dir.filePath(file))) << file.toStdString();
      // Of the temporary files' shape but no file of a save: a link and a folder.
      const QString link = name + QStringLiteral(".orva-save.LinkAb");
      const QString folder = name + QStringLiteral(".orva-save.FoldAb");
      ASSERT_TRUE(QFile::link(dir.filePath(own[0]), dir.filePath(link)));
      ASSERT_TRUE(QDir(dir.path()).mkdir(folder));
      ASSERT_TRUE(MakeFile(target));
      const QStringList before = FolderEntries(dir.path());

      // Killed half-way through its file: the old file stays, and beside it the temporary file.
      const QString probe = inputs.filePath(QStringLiteral("probe.xls"));
      ASSERT_TRUE(writer.write(probe, Size::Small, QDir(inputs.path())));
      EXPECT_EQ(test::WriteLimited([&] { return writer.write(target, Size::Small, QDir(inputs.path())); },
                                   QFileInfo(probe).size() / 2, AtTheLimit::Kill),
                WriterAnswer::Killed);
      EXPECT_EQ(ReadFileBytes(target), "a person's own file");
      QStringList left = FolderEntries(dir.path());
      for (const QString& entry : before) left.removeOne(entry);
      ASSERT_EQ(left.size(), 1) << left.join(u' ').toStdString();
      EXPECT_TRUE(left[0].startsWith(name + QStringLiteral(".orva-save."))) << left[0].toStdString();

      ASSERT_TRUE(writer.write(target, Size::Small, QDir(inputs.path())));
      EXPECT_EQ(FolderEntries(dir.path()), before);
      for (const QString& file : own) EXPECT_EQ(ReadFileBytes(dir.filePath(file)), "a person's own file");
      EXPECT_TRUE(QFileInfo(dir.filePath(link)).isSymLink());
      EXPECT_TRUE(QFileInfo(dir.filePath(folder)).isDir());
    }
  }
}

}  // namespace
}  // namespace orva
