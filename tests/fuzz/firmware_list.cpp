// A fetched version list: what the check takes for a list must load as an ini text and answer the
// question the connect asks of it with a whole version, or "100" for a model it lacks.
#include <QByteArray>
#include <QString>
#include <cstdlib>

#include "app/firmware/firmware_list_text.h"
#include "app/firmware/firmware_version.h"
#include "app/ini/ini_file.h"
#include "tests/fuzz/fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orva;
  const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  if (!VersionListFault(text).isEmpty()) return 0;
  IniFile list;
  if (!list.loadText(text)) std::abort();
  const QString latest =
      list.readString(QStringLiteral("FIRMWARE_ORVA"), QStringLiteral("ORVA ONE"), QStringLiteral("100"));
  if (latest != QStringLiteral("100") && !IsWholeVersion(latest.toStdString())) std::abort();
  return 0;
}
