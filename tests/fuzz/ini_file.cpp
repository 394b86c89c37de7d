// An ini file loaded and read, a key written into it, and the file loaded again: a key the
// write accepted must read back.
#include "app/ini/ini_file.h"

#include <QFile>
#include <cstdlib>
#include <span>

#include "tests/fuzz/fuzz_target.h"
#include "tests/fuzz/ini_input.h"
#include "tests/fuzz/scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orva;
  static const fuzz::ScratchFile file("settings.ini");
  const fuzz::IniInput input = fuzz::ReadIniInput(std::span(data, size));
  if (!file.write(std::span(reinterpret_cast<const std::uint8_t*>(input.file.constData()),
                            static_cast<std::size_t>(input.file.size()))))
    return 0;
  const QString path = QString::fromStdString(file.path().string());

  const QString missing = QStringLiteral("\x01missing");
  IniFile ini(path);
  ini.readString(input.section, input.key, missing);
  ini.readString(QStringLiteral("SETTING"), QStringLiteral("FREQ"), missing);
  if (!ini.writeString(input.section, input.key, input.value)) return 0;
  if (IniFile(path).readString(input.section, input.key, missing) == missing) std::abort();
  return 0;
}
