// Seeds of the settings-values target: settings files as the program writes them, with the
// settings dialog's values, the checker's quantities and limits and the logging page's names.
#include <QTemporaryDir>

#include "app/ini/ini_file.h"
#include "tests/fuzz/seed_folder.h"

namespace {

QByteArray Written(const std::vector<std::pair<const char*, std::vector<orva::IniEntry>>>& sections) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("ocon.ini"));
  orva::IniFile ini(path);
  for (const auto& [section, entries] : sections) ini.writeStrings(QLatin1String(section), entries);
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

int main(int argc, char** argv) {
  const orva::fuzz::SeedFolder seeds(argc, argv);
  if (!seeds.valid()) return 2;
  const auto entry = [](const char* key, const char* value) {
    return orva::IniEntry{QLatin1String(key), QString::fromUtf8(value)};
  };
  const QByteArray program = Written({
      {"SETTING", {entry("FREQ", "50"), entry("MAX_TIME", "500"), entry("AVG_TIMES", "3")}},
      {"CHK_INFO",
       {entry("CHK1STATE", "1"), entry("CHK1MIN", "100"), entry("CHK1MAX", "1000"), entry("CHK2STATE", "1"),
        entry("CHK2MIN", "2700"), entry("CHK2MAX", "6500"), entry("CHK3STATE", "0"), entry("CHK3MIN", "-0,5"),
        entry("CHK3MAX", "1.5E2"), entry("COLUMN1", "Lv"), entry("COLUMN2", "CCT"), entry("COLUMN3", "Duv"),
        entry("COLUMN4", "555nm")}},
      {"LOG_INFO", {entry("COLUMN1", "x"), entry("COLUMN2", "u'"), entry("COLUMN3", "450nm"), entry("COLUMN4", "LUX")}},
      {"PFD_INFO", {entry("COLUMN1", "PPFD"), entry("COLUMN2", "PFD-FR"), entry("COLUMN5", "S/P")}},
  });
  const QByteArray refused = Written({
      {"SETTING", {entry("FREQ", "0"), entry("MAX_TIME", "+20000"), entry("AVG_TIMES", " 1001 ")}},
      {"CHK_INFO", {entry("CHK1MIN", "5"), entry("CHK1MAX", "1")}},
      {"LOG_INFO", {entry("COLUMN1", "9999nm"), entry("COLUMN2", "Xx")}},
  });
  bool written = !program.isEmpty() && !refused.isEmpty();
  written = seeds.write("program", std::string_view(program.constData(), static_cast<std::size_t>(program.size()))) &&
            written;
  written = seeds.write("refused", std::string_view(refused.constData(), static_cast<std::size_t>(refused.size()))) &&
            written;
  return written ? 0 : 1;
}
