#pragma once
// Every writer of the program's files, one case each, for the tests of saves that fail or are
// killed.
#include <QDir>
#include <QFile>
#include <QImage>
#include <csignal>
#include <functional>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "app/ini/ini_file.h"
#include "data/bins/bin_file.h"
#include "data/bins/bin_file_io.h"
#include "data/files/file_bytes.h"
#include "data/files/log_table_file.h"
#include "data/files/measure_file.h"
#include "data/files/measure_table_file.h"
#include "data/files/transmit_table_file.h"
#include "reports/page/jpeg_encoder.h"
#include "reports/pdf/jpeg_to_pdf.h"
#include "tests/data/files/table_entries.h"

namespace orva::test {

// What Qt's file devices keep before they write.
inline constexpr qint64 kWriteBuffer = 16384;

enum class Size { Small, Large };

// A writer writes a file of the size asked for at path; dir is a folder for what it reads, made
// there by its first call.
struct WriterCase {
  const char* name;
  std::function<bool(const QString& path, Size size, const QDir& dir)> write;
  std::vector<Size> sizes{Size::Small, Size::Large};
  // An appending writer keeps the old file and adds to it.
  bool appends = false;
};

inline QImage Noise(int side) {
  QImage picture(side, side, QImage::Format_RGB32);
  std::mt19937 random(7);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) picture.setPixel(x, y, random() & 0xFFFFFFu);
  return picture;
}

template <class Entry>
std::vector<std::unique_ptr<Entry>> Entries(Size size) {
  std::vector<std::unique_ptr<Entry>> list;
  for (int i = 0; i < (size == Size::Small ? 1 : 8); ++i) {
    list.push_back(TableEntry<Entry>(u"ORVA ONE", 350, 780));
    // Shown: the measurement table writes only these.
    if constexpr (requires { list.back()->flags; }) list.back()->flags = 1;
  }
  return list;
}

inline const std::vector<WriterCase>& Writers() {
  static const std::vector<WriterCase> writers{
      {"file bytes",
       [](const QString& path, Size size, const QDir&) {
         return SaveFileBytes(path, std::string(size == Size::Small ? 3000 : 60000, 'b'));
       }},
      {"single measurement",
       [](const QString& path, Size, const QDir&) {
         return SaveMeasureFile(path, *TableEntry<TSPTankQItem>(u"ORVA ONE", 350, 780), NumberSeparators{});
       },
       {Size::Small}},
      {"measurement table",
       [](const QString& path, Size size, const QDir&) {
         return SaveMeasureTable(path, Entries<TSPTankQItem>(size), NumberSeparators{});
       }},
      {"log table",
       [](const QString& path, Size size, const QDir&) {
         return CreateLogFile(path, Entries<TLogTankQItem>(size), 1, NumberSeparators{});
       }},
      {"log row appended",
       [](const QString& path, Size, const QDir&) {
         QFile file(path);
         return file.open(QIODevice::ReadWrite | QIODevice::Unbuffered) &&
                AppendLogFile(*TableEntry<TLogTankQItem>(u"ORVA ONE", 350, 780), file, false,
                              NumberSeparators{});
       },
       {Size::Small},
       true},
      {"transmittance",
       [](const QString& path, Size size, const QDir&) {
         const int end = size == Size::Small ? 500 : 780;
         const std::vector<float> row(static_cast<std::size_t>(end - 380 + 1), 0.5f);
         return SaveTransmitFile(path, row, row, row, u"memo", 380, end, NumberSeparators{});
       }},
      {"bin set",
       [](const QString& path, Size size, const QDir&) {
         std::vector<TBinRecord> bins(size == Size::Small ? 20 : 400);
         for (TBinRecord& bin : bins) std::snprintf(bin.name, sizeof bin.name, "bin");
         return WriteBinFileText(path, FormatBinFile("set", bins, {}));
       }},
      {"settings",
       [](const QString& path, Size size, const QDir&) {
         std::vector<IniEntry> entries;
         for (int i = 0; i < (size == Size::Small ? 20 : 800); ++i)
           entries.push_back({QStringLiteral("key%1").arg(i), QStringLiteral("a value of some length %1").arg(i)});
         IniFile ini(path);
         return ini.writeStrings(QStringLiteral("SET"), entries);
       }},
      {"page picture",
       [](const QString& path, Size size, const QDir&) {
         return SaveJpeg(Noise(size == Size::Small ? 40 : 160), path, 90);
       }},
      {"page document",
       [](const QString& path, Size size, const QDir& dir) {
         // The page picture is made once, so that only the document meets a full disk.
         const QString jpeg = dir.filePath(size == Size::Small ? QStringLiteral("small.jpg") : QStringLiteral("large.jpg"));
         return (QFile::exists(jpeg) || SaveJpeg(Noise(size == Size::Small ? 40 : 160), jpeg, 90)) &&
                ConvertJpegToPdf(jpeg.toStdString(), path.toStdString()) == 0;
       }},
  };
  return writers;
}

// What a write past the file-size limit does: fail, or end the process as the signal does.
enum class AtTheLimit { Fail, Kill };
enum class WriterAnswer { False, True, Killed, Other };

// The writer's answer in a child process that may write files up to limit bytes.
inline WriterAnswer WriteLimited(const std::function<bool()>& write, qint64 limit, AtTheLimit atTheLimit) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (atTheLimit == AtTheLimit::Fail) std::signal(SIGXFSZ, SIG_IGN);
    const rlimit fileSize{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
    ::setrlimit(RLIMIT_FSIZE, &fileSize);
    ::_exit(write() ? 1 : 0);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return WriterAnswer::Other;
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) return WriterAnswer::Killed;
  if (!WIFEXITED(status)) return WriterAnswer::Other;
  return WEXITSTATUS(status) == 0 ? WriterAnswer::False : WriterAnswer::True;
}

}  // namespace orva::test
