// Seeds of the ini target: files as the program and its language file write them, each with a
// key to write.
#include <QFile>
#include <QTemporaryDir>

#include "app/ini/ini_file.h"
#include "tests/fuzz/ini_input.h"
#include "tests/fuzz/seed_folder.h"

namespace {

constexpr char kUtf16File[] = "\xFF\xFE[\0S\0]\0\n\0k\0=\0\xE9\0\n\0";

// The file the program's own writes make from nothing.
QByteArray WrittenByTheProgram() {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("ocon.ini"));
  orva::IniFile ini(path);
  ini.writeString(QStringLiteral("FORM_INFO"), QStringLiteral("WINWIDTH"), QStringLiteral("1100"));
  ini.writeString(QStringLiteral("GLOBAL_INFO"), QStringLiteral("LANG"), QStringLiteral("ENG"));
  ini.writeString(QStringLiteral("SETTING"), QStringLiteral("FREQ"), QStringLiteral("60"));
  ini.writeString(QStringLiteral("SETTING"), QStringLiteral("MAX_TIME"), QStringLiteral("500"));
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray LanguageFileStart() {
  QFile file(QString::fromUtf8(ORVA_SOURCE_DIR "/resources/lang/ORVAlang.ini"));
  return file.open(QIODevice::ReadOnly) ? file.read(4096) : QByteArray();
}

}  // namespace

int main(int argc, char** argv) {
  const orva::fuzz::SeedFolder seeds(argc, argv);
  if (!seeds.valid()) return 2;
  using orva::fuzz::IniInputBytes;
  const QByteArray program = WrittenByTheProgram();
  const QByteArray language = LanguageFileStart();
  struct Seed {
    const char* name;
    QByteArray bytes;
  };
  const Seed list[] = {
      {"settings", IniInputBytes("SETTING", "AVG_TIMES", "5", program)},
      {"settings_replace", IniInputBytes("setting", "freq", "50", program)},
      {"language", IniInputBytes("ENG", "btnConnect.Caption", "Connect", language)},
      {"quoted_bom", IniInputBytes("S", "k", "\"quoted\"", "\xEF\xBB\xBF[S]\r\nk= 'v' \r\n;c\r\n")},
      {"utf16", IniInputBytes("S", "k", "v", QByteArray(kUtf16File, sizeof kUtf16File - 1))},
      {"empty", IniInputBytes("New", "key", "value", QByteArray())},
  };
  bool written = !program.isEmpty() && !language.isEmpty();
  for (const Seed& seed : list)
    written = seeds.write(seed.name, std::string_view(seed.bytes.constData(),
                                                      static_cast<std::size_t>(seed.bytes.size()))) &&
              written;
  return written ? 0 : 1;
}
