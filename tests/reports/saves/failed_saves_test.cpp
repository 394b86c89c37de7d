// Every writer of the program's files on a disk that takes only part of the file: the write
// fails in a child process whose file-size limit is half of what the writer writes. The writer
// answers false, the old file keeps its bytes and no temporary file stays beside it. Files
// smaller than a write buffer show the faults where only the buffer was filled.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "tests/reports/saves/writer_cases.h"

namespace orva {
namespace {

using test::Entries;
using test::kWriteBuffer;
using test::Size;
using test::WriterCase;
using test::WriteLimited;
using test::Writers;

std::string OldBytes() {
  std::string old;
  for (int i = 0; i < 40; ++i) old += "[OLD]\r\nkept=the old file's line\r\n";
  return old;
}

TEST(FailedSaves, EveryWriterSaysFalseAndKeepsTheOldFileWithNoTemporaryFileLeft) {
  for (const WriterCase& writer : Writers()) {
    for (const Size size : writer.sizes) {
      SCOPED_TRACE(std::string(writer.name) + (size == Size::Small ? ", small file" : ", large file"));
      QTemporaryDir probeDir;
      QTemporaryDir targetDir;
      const QString target = QDir(targetDir.path()).filePath(QStringLiteral("target.xls"));
      std::string old = OldBytes();
      if (writer.appends) {
        ASSERT_TRUE(CreateLogFile(target, Entries<TLogTankQItem>(Size::Small), 1, NumberSeparators{}));
        old = *ReadFileBytes(target);
      } else {
        ASSERT_TRUE(SaveFileBytes(target, old));
      }
      // The whole file, as the writer makes it with room enough.
      const QString probe = QDir(probeDir.path()).filePath(QStringLiteral("probe.xls"));
      ASSERT_TRUE(SaveFileBytes(probe, writer.appends ? old : std::string()));
      ASSERT_TRUE(writer.write(probe, size, QDir(probeDir.path())));
      const qint64 whole = QFile(probe).size();
      const qint64 written = writer.appends ? whole - static_cast<qint64>(old.size()) : whole;
      if (size == Size::Small)
        EXPECT_LT(written, kWriteBuffer);
      else
        EXPECT_GT(written, kWriteBuffer);

      const qint64 limit = whole - written / 2;
      EXPECT_EQ(WriteLimited([&] { return writer.write(target, size, QDir(probeDir.path())); }, limit,
                             test::AtTheLimit::Fail),
                test::WriterAnswer::False);
      EXPECT_EQ(ReadFileBytes(target), old) << "the old file changed";
      EXPECT_EQ(QDir(targetDir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                QStringList{QStringLiteral("target.xls")});
    }
  }
}

}  // namespace
}  // namespace orva
